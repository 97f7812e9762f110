#include "buildings/warehouse/WarehouseController.h"

#include "buildings/warehouse/PopupController_Warehouse.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace rm {

WarehouseController::UpgradeCost WarehouseController::CostOfUpgradeFrom(int level) {
    const int last = static_cast<int>(WarehouseModel::prices.size()) - 1;
    const auto i = static_cast<std::size_t>(std::clamp(level, 0, last));
    return {WarehouseModel::prices[i], WarehouseModel::currencies[i]};
}

Component* WarehouseController::Create(GameObject& object) {
    return object.addComponent<WarehouseController>();
}

void WarehouseController::InitStart() {
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene; the warehouse has no record",
                   gameObject().name());
        return;
    }
    warehouseModel = hub->GetWarehouse();
}

nlohmann::ordered_json WarehouseController::DriverState() const {
    DataManager* dm = DataManager::instance();
    if (!warehouseModel || !dm)
        return nullptr;
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& row : dm->GetWarehouseItems())
        items[std::to_string(row->ItemID)] = row->ItemCount;
    return {{"level", warehouseModel->Level},
            {"capacity", warehouseModel->GetStorageLimit()},
            {"used", dm->CountTotalItemsInWarehouse()},
            {"items", std::move(items)}};
}

void WarehouseController::OnClick() {
    // A tap that reaches the building past an open popup (the click path, not the camera)
    // would open a second dialog over the first.
    if (const PopupsManager* popups = PopupsManager::instance(); popups && popups->IsAnyPopupActive())
        return;
    ShowPopup();
}

void WarehouseController::ShowPopup() {
    DataManager* hub = DataManager::instance();
    if (!hub || !warehouseModel) {
        log::error("{}: the warehouse has no record to show", gameObject().name());
        return;
    }
    WeakRef<WarehouseController> self(this);
    popup_ = OpenWarehouse(
        hub->GetWarehouseItems(),
        [self](WarehouseAction action) {
            if (WarehouseController* w = self.get())
                w->OnAction(action);
        },
        warehouseModel);
}

void WarehouseController::OnAction(WarehouseAction action) {
    if (action == WarehouseAction::Upgrade)
        Upgrade();
}

void WarehouseController::Upgrade() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !warehouseModel) {
        log::error("Warehouse upgrade: there is no company or warehouse record");
        return;
    }
    const UpgradeCost cost = CostOfUpgradeFrom(warehouseModel->Level);
    GameAction upgrade = hub->UpgradeWarehouseAction(cost.price, cost.currency);
    // The held record rises only once the save holds the new level.
    upgrade.apply = [self = WeakRef<WarehouseController>(this)] {
        WarehouseController* w = self.get();
        if (!w || !w->warehouseModel)
            return;
        w->warehouseModel->Level += 1;
        PopupsManager* popups = PopupsManager::instance();
        if (w->popup_ && popups && popups->IsPopupActive(PopupType::Warehouse))
            w->popup_->OnUpgradeComplete(*w->warehouseModel);
    };
    hub->Run(upgrade);
}

} // namespace rm
