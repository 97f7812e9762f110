#pragma once
// The warehouse building of the yard. A tap opens the stock list with the upgrade; the
// building holds the company's warehouse record, read once when it starts and raised in step
// with the stored level on each upgrade, and the game state's space test reads its capacity
// from that record.
#include "buildings/warehouse/WarehouseAction.h"
#include "core/DataManagerWarehouse.h"
#include "core/model/CurrencyType.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace rm {

class PopupController_Warehouse;

class WarehouseController : public ui::BaseController, public IWarehouseBuilding {
  public:
    struct UpgradeCost {
        int price = 0;
        CurrencyType currency = CurrencyType::DOLLAR;
    };
    // From `level` to the next: the table's entry below its length, 15 diamonds past it.
    static UpgradeCost CostOfUpgradeFrom(int level);

    // The factory the yard loader takes for "WarehouseController".
    static Component* Create(GameObject& object);

    std::shared_ptr<WarehouseModel> warehouseModel;

    // IWarehouseBuilding
    WarehouseModel* GetWarehouse() override { return warehouseModel.get(); }
    void OnClick() override;
    void ShowPopup() override;

    // The popup's answer; only Upgrade does anything here (selling goes through each row).
    void OnAction(WarehouseAction action);

    void InitStart() override;

    // The driver's "warehouse" key: level, capacity, units held and the count of each item;
    // null before the record is read.
    nlohmann::ordered_json DriverState() const;

  private:
    void Upgrade();
    PopupController_Warehouse* popup_ = nullptr;
};

} // namespace rm
