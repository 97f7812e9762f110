#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"

#include "buildings/press/CarBalerController.h"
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

PopupController_NotEnoughSpaceInVehiclePressBuilding*
PopupController_NotEnoughSpaceInVehiclePressBuilding::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_NotEnoughSpaceInVehiclePressBuilding>(
        parent, "PopupNotEnoughSpaceInVehiclePressBuilding", skin::FrameStyle::sized(980, 560));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle)
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("not_enough_space"));
    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 40)
                          .place(Align::UpperCenter, 860, 220, 0, -20)
                          .with(Localised("press_full_message"))
                          .component<ui::Label>();
    c->ButtonViewVehiclePressBuiling = skin::primaryButton(f.content, "ButtonViewVehiclePressBuiling", "",
                                                           [c] { c->OnClickViewVehiclePressBuiling(); })
                                           .place(Align::LowerCenter, 380, 104, 0, 0)
                                           .with(Localised("go_to_building"))
                                           .component<ui::Button>();
    return c;
}

void PopupController_NotEnoughSpaceInVehiclePressBuilding::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::NotEnoughSpaceInVehiclePressBuilding,
                      &PopupController_NotEnoughSpaceInVehiclePressBuilding::build);
}

void PopupController_NotEnoughSpaceInVehiclePressBuilding::OnClickViewVehiclePressBuiling() {
    OnClickClose();
    DataManager* hub = DataManager::instance();
    CarBalerController* press = hub ? hub->VehiclePressBuilding : nullptr;
    if (!press) {
        log::error("NotEnoughSpaceInVehiclePressBuilding: the yard has no vehicle press to open");
        return;
    }
    press->OnClick();
}

void PopupController_NotEnoughSpaceInVehiclePressBuilding::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenNotEnoughSpaceInVehiclePressBuilding() {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenNotEnoughSpaceInVehiclePressBuilding: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = hub->open<PopupController_NotEnoughSpaceInVehiclePressBuilding>(
        PopupType::NotEnoughSpaceInVehiclePressBuilding,
        [](PopupController_NotEnoughSpaceInVehiclePressBuilding& p) { p.Open(); });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm
