#include "buildings/warehouse/PopupController_NotEnoughSpaceInWarehouse.h"

#include "core/DataManager.h"
#include "core/DataManagerWarehouse.h"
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

PopupController_NotEnoughSpaceInWarehouse*
PopupController_NotEnoughSpaceInWarehouse::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_NotEnoughSpaceInWarehouse>(
        parent, "PopupNotEnoughSpaceInWarehouse", skin::FrameStyle::sized(980, 560));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        // Set at once too: the localiser first writes it when the popup runs its first frame.
        f.LabelTitle->setText(Loc("not_enough_space"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("not_enough_space"));
    }
    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 40)
                          .place(Align::UpperCenter, 860, 220, 0, -20)
                          .with(Localised("warehouse_full_message"))
                          .component<ui::Label>();
    c->ButtonViewWarehouseBuiling = skin::primaryButton(f.content, "ButtonViewWarehouseBuiling", "",
                                                        [c] { c->OnClickViewWarehouseBuiling(); })
                                        .place(Align::LowerCenter, 380, 104)
                                        .with(Localised("go_to_building"))
                                        .component<ui::Button>();
    return c;
}

void PopupController_NotEnoughSpaceInWarehouse::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::NotEnoughSpaceInWarehouse,
                      &PopupController_NotEnoughSpaceInWarehouse::build);
}

void PopupController_NotEnoughSpaceInWarehouse::OnClickViewWarehouseBuiling() {
    OnClickClose();
    DataManager* hub = DataManager::instance();
    IWarehouseBuilding* warehouse = hub ? hub->WarehouseBuilding() : nullptr;
    if (!warehouse) {
        log::error("NotEnoughSpaceInWarehouse: the yard has no warehouse to open");
        return;
    }
    warehouse->ShowPopup();
}

void PopupController_NotEnoughSpaceInWarehouse::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenNotEnoughSpaceInWarehouse() {
    return OpenPopup<PopupController_NotEnoughSpaceInWarehouse>(
        "OpenNotEnoughSpaceInWarehouse", PopupType::NotEnoughSpaceInWarehouse,
        [](PopupController_NotEnoughSpaceInWarehouse& p) { p.Open(); });
}

} // namespace rm
