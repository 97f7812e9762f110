// DataManager: buying and upgrading ramps, clearing a ramp's stored vehicle, the scans running
// on ramps, and the item catalogue looked up by kind. The ramps themselves are reached through
// IRampObject, so nothing here depends on the yard.
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/actions/CurrencyCost.h"
#include "core/model/Company.h"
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

// Both pointers are needed because the callers below go on to read company->CID through dbManager.
// The failure is logged under the caller's operation name, and each caller then returns its own
// fallback.
bool SaveOpen(const DataManager& hub, const char* operation) {
    if (hub.dbManager && hub.company)
        return true;
    log::error("{}: the save is not open", operation);
    return false;
}

} // namespace

// Searches the ramps in the scene, not a separate catalogue list, so an id with no ramp there
// gives null. A ramp without an entry is skipped.
Ramp* DataManager::GetRampById(int id) const {
    for (IRampObject* ramp : GetRamps())
        if (Ramp* entry = ramp->GetRamp(); entry && entry->id == id)
            return entry;
    return nullptr;
}

// With no save open the caller gets a default-made record instead of null, so the result can still
// be dereferenced.
std::shared_ptr<RampModel> DataManager::GetRampModelById(int rampId) {
    if (!SaveOpen(*this, "GetRampModelById"))
        return std::make_shared<RampModel>();
    return dbManager->GetRampById(rampId, company->CID);
}

// The test and the write hold the ramp by reference, so it must outlive the returned action until
// both have run. The apply copies the id and does not depend on it.
GameAction DataManager::BuyRampAction(const Ramp& ramp) {
    GameAction buy("buy ramp " + std::to_string(ramp.id));
    buy.test = [this, &ramp] {
        if (!dbManager || !company)
            return ActionCheck::Invalid("the save is not open");
        // A second row for the same ramp would be read back in its place and charged twice.
        if (dbManager->GetRampById(ramp.id, company->CID)->_id != 0)
            return ActionCheck::Invalid("the ramp is owned already");
        // Slot 0 of the price and currency arrays is the purchase; the upgrades use the slots from
        // 1 up.
        return ActionCheck::Costs(CostIn(ramp.currencies[0], ramp.prices[0]));
    };
    buy.write = [this, &ramp] { return dbManager->BuyRamp(ramp.id, company->CID) >= 0; };
    buy.apply = [id = ramp.id] { Utils::DebugMessage("Bought ramp " + std::to_string(id)); };
    return buy;
}

GameAction DataManager::UpgradeRampAction(const Ramp& ramp, int level) {
    GameAction upgrade("upgrade ramp " + std::to_string(ramp.id) + " to " + std::to_string(level));
    upgrade.test = [this, &ramp, level] {
        if (!dbManager || !company)
            return ActionCheck::Invalid("the save is not open");
        // Must come before the level is used as an index. Level 2, for example, charges prices[2]
        // in currencies[2], while level 0 would pick the purchase price.
        if (level < 1 || level > 3)
            return ActionCheck::Invalid("level " + std::to_string(level) + " is outside 1..3");
        const auto k = static_cast<std::size_t>(level);
        return ActionCheck::Costs(CostIn(ramp.currencies[k], ramp.prices[k]));
    };
    upgrade.write = [this, &ramp, level] {
        return dbManager->UpgradeRamp(level, ramp.id, company->CID) >= 0;
    };
    upgrade.apply = [id = ramp.id, level] {
        Utils::DebugMessage("Ramp " + std::to_string(id) + " upgraded to " + std::to_string(level));
    };
    return upgrade;
}

// True only when the whole action was done; any other outcome gives false.
bool DataManager::BuyRamp(const Ramp& ramp) {
    return Run(BuyRampAction(ramp)) == ActionOutcome::Done;
}

bool DataManager::UpgradeRamp(const Ramp& ramp, int level) {
    return Run(UpgradeRampAction(ramp, level)) == ActionOutcome::Done;
}

// Changes only the stored row. The ramp object in the yard is cleared separately, through
// IRampObject::RemoveVehicle.
void DataManager::RemoveVehicleFromRamp(const Ramp& ramp) {
    if (!SaveOpen(*this, "RemoveVehicleFromRamp"))
        return;
    dbManager->RemoveVehicleFromRamp(ramp.id, company->CID);
}

// Looked up by the ramp's record id, the value StartRepairScanAction puts in the scan's RampID.
// Null when the save is not open.
std::shared_ptr<RunningRepairScannerModel> DataManager::GetRunningRepairScanner(int rampRecordId) {
    if (!SaveOpen(*this, "GetRunningRepairScanner"))
        return nullptr;
    return dbManager->GetRunningRepairScanner(company->CID, rampRecordId);
}

// Takes the scan row's own _id, not the ramp record id used to look the scan up.
void DataManager::RemoveRunningRepairScanner(int id) {
    if (!SaveOpen(*this, "RemoveRunningRepairScanner"))
        return;
    dbManager->RemoveRunningRepairScanner(id);
}

// The first catalogue item with this key wins, and null means there is none, so callers must
// check.
std::shared_ptr<const WarehouseItem_SO>
DataManager::GetWarehouseItem_SO_ByItemType(WarehouseItemsEnum t) const {
    for (const auto& item : WarehouseItem_SOs)
        if (item && item->warehouseItemKey == t)
            return item;
    return nullptr;
}

} // namespace rm
