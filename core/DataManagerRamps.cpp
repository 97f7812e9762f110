// DataManager: buying and upgrading ramps, clearing a ramp's stored vehicle, the scans running
// on ramps, and the item catalogue looked up by kind. The ramps themselves are reached through
// IRampObject, so nothing here depends on the yard.
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/model/CurrencyType.h"
#include "core/model/Ramp.h"
#include "core/model/RampModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/model/WarehouseItemsEnum.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <string>

namespace rm {

namespace {

bool SaveOpen(const DataManager& hub, const char* operation) {
    if (hub.dbManager && hub.company)
        return true;
    log::error("{}: the save is not open", operation);
    return false;
}

void ChargeRamp(DataManager& hub, CurrencyType currency, int price) {
    if (currency == CurrencyType::DIAMOND)
        hub.SetDiamonds(-price);
    else
        hub.SetMoney(-static_cast<float>(price));
}

} // namespace

Ramp* DataManager::GetRampById(int id) const {
    for (IRampObject* ramp : GetRamps())
        if (Ramp* entry = ramp->GetRamp(); entry && entry->id == id)
            return entry;
    return nullptr;
}

std::shared_ptr<RampModel> DataManager::GetRampModelById(int rampId) {
    if (!SaveOpen(*this, "GetRampModelById"))
        return std::make_shared<RampModel>();
    return dbManager->GetRampById(rampId, company->CID);
}

bool DataManager::BuyRamp(const Ramp& ramp) {
    if (!SaveOpen(*this, "BuyRamp"))
        return false;
    // A second row for the same ramp would be read back in its place and charged twice.
    if (dbManager->GetRampById(ramp.id, company->CID)->_id != 0) {
        log::error("BuyRamp: ramp {} is owned already; nothing charged", ramp.id);
        return false;
    }
    // Charged only for a row the save took: a ramp paid for but not stored would be gone at
    // the next start.
    if (dbManager->BuyRamp(ramp.id, company->CID) < 0) {
        log::error("BuyRamp: the save did not take ramp {}; nothing charged", ramp.id);
        return false;
    }
    ChargeRamp(*this, ramp.currencies[0], ramp.prices[0]);
    Utils::DebugMessage("Bought ramp " + std::to_string(ramp.id));
    return true;
}

bool DataManager::UpgradeRamp(const Ramp& ramp, int level) {
    if (!SaveOpen(*this, "UpgradeRamp"))
        return false;
    if (level < 1 || level > 3) {
        log::error("UpgradeRamp: level {} of ramp {} is outside 1..3", level, ramp.id);
        return false;
    }
    if (dbManager->UpgradeRamp(level, ramp.id, company->CID) < 0) {
        log::error("UpgradeRamp: the save did not take level {} of ramp {}; nothing charged", level, ramp.id);
        return false;
    }
    const auto k = static_cast<std::size_t>(level);
    ChargeRamp(*this, ramp.currencies[k], ramp.prices[k]);
    Utils::DebugMessage("Ramp " + std::to_string(ramp.id) + " upgraded to " + std::to_string(level));
    return true;
}

void DataManager::RemoveVehicleFromRamp(const Ramp& ramp) {
    if (!SaveOpen(*this, "RemoveVehicleFromRamp"))
        return;
    dbManager->RemoveVehicleFromRamp(ramp.id, company->CID);
}

std::shared_ptr<RunningRepairScannerModel> DataManager::GetRunningRepairScanner(int rampRecordId) {
    if (!SaveOpen(*this, "GetRunningRepairScanner"))
        return nullptr;
    return dbManager->GetRunningRepairScanner(company->CID, rampRecordId);
}

void DataManager::RemoveRunningRepairScanner(int id) {
    if (!SaveOpen(*this, "RemoveRunningRepairScanner"))
        return;
    dbManager->RemoveRunningRepairScanner(id);
}

std::shared_ptr<const WarehouseItem_SO>
DataManager::GetWarehouseItem_SO_ByItemType(WarehouseItemsEnum t) const {
    for (const auto& item : WarehouseItem_SOs)
        if (item && item->warehouseItemKey == t)
            return item;
    return nullptr;
}

} // namespace rm
