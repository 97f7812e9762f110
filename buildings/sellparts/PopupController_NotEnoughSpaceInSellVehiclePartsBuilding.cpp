#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"

#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

using ui::Align;

PopupController_NotEnoughSpaceInSellVehiclePartsBuilding*
PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::build(GameObject* parent,
                                                                std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_NotEnoughSpaceInSellVehiclePartsBuilding>(
        parent, "PopupNotEnoughSpaceInSellVehicleParts", skin::FrameStyle::sized(900, 520));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    LocaliseLabel(&f.LabelTitle->gameObject(), "not_enough_space");
    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 40)
                          .place(Align::UpperCenter, 780, 200, 0, -20)
                          .with(Localised("parts_shop_full_message"))
                          .component<ui::Label>();
    c->ButtonViewSellVehicleParts = skin::primaryButton(f.content, "ButtonViewSellVehicleParts", "",
                                                        [c] { c->OnClickViewSellVehiclePartsBuiling(); })
                                        .place(Align::LowerCenter, 420, 104)
                                        .with(Localised("go_to_building"))
                                        .component<ui::Button>();
    return c;
}

void PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::NotEnoughSpaceInSellVehiclePartsBuilding,
                      &PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::build);
}

void PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::OnClickViewSellVehiclePartsBuiling() {
    OnClickClose();
    DataManager* hub = DataManager::instance();
    if (SellVehiclePartsController* building = hub ? hub->SellVehiclePartsBuilding : nullptr)
        building->OnClick();
    else
        log::warn("There is no parts-sales building in the scene to go to");
}

void PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenNotEnoughSpaceInSellVehiclePartsBuilding() {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenNotEnoughSpaceInSellVehiclePartsBuilding: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = hub->open<PopupController_NotEnoughSpaceInSellVehiclePartsBuilding>(
        PopupType::NotEnoughSpaceInSellVehiclePartsBuilding,
        [](PopupController_NotEnoughSpaceInSellVehiclePartsBuilding& p) { p.Open(); });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm
