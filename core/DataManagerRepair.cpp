// DataManager: diagnosis and repair. A scan takes a scanner from the stock and records the
// nine needs of RepairNeedTable against the vehicle's parts; a repair takes a part's materials
// and energy and marks its needs met. Both are whole actions of the runner.
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairNeedTable.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/model/UnitPartModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <map>
#include <string>

namespace rm {

namespace {

bool SaveOpen(const DataManager& hub, const char* operation) {
    if (hub.company && hub.dbManager)
        return true;
    log::error("{}: there is no company (the start-up did not load it)", operation);
    return false;
}

// The stored stock of a scanner kind; -1 when the company never learned it.
int StoredStock(DbManager& db, int cid, int scannerId) {
    for (const auto& s : db.GetRepairScanners(cid))
        if (s && s->ScannerID == scannerId)
            return s->Total;
    return -1;
}

} // namespace

int DataManager::AddRunningRepairScanner(const RunningRepairScannerModel& m) {
    if (!SaveOpen(*this, "AddRunningRepairScanner"))
        return -1;
    RunningRepairScannerModel scan = m;
    scan.CID = company->CID;
    if (dbManager->AddRunningRepairScanner(scan) < 0)
        return -1;
    const auto stored = dbManager->GetRunningRepairScanner(company->CID, scan.RampID);
    return stored ? stored->_id : -1;
}

bool DataManager::AddScannerResult(const ScannerResult& r) {
    if (!SaveOpen(*this, "AddScannerResult"))
        return false;
    ScannerResult need = r;
    need.CID = company->CID;
    need.Submited = 0;
    return dbManager->AddScannerResult(need) >= 0;
}

bool DataManager::AddScannerResult(int vehicleId, int partId, int scannerId, int materialId, int needed) {
    ScannerResult r;
    r.VehicleID = vehicleId;
    r.PartID = partId;
    r.ScannerID = scannerId;
    r.MaterialID = materialId;
    r.Needed = needed;
    return AddScannerResult(r);
}

std::vector<std::shared_ptr<ScannerResult>> DataManager::GetScannerResults(int vehicleId) {
    if (!SaveOpen(*this, "GetScannerResults"))
        return {};
    return dbManager->GetScannerResults(company->CID, vehicleId);
}

bool DataManager::RepairVehiclePart(int vehicleId, int partId) {
    if (!SaveOpen(*this, "RepairVehiclePart"))
        return false;
    return dbManager->RepairVehiclePart(company->CID, vehicleId, partId) >= 0;
}

bool DataManager::RecordScanNeeds(const std::shared_ptr<VehicleModel>& vehicle, int scannerId) {
    if (!SaveOpen(*this, "RecordScanNeeds") || !vehicle)
        return false;
    // The parts the needs name, made for a vehicle never diagnosed. The record in memory takes
    // them once the caller's unit is committed.
    const auto probe = ReadOrMakeVehicleParts(*vehicle);
    for (const RepairNeed& need : RepairNeedTable::Needs()) {
        const auto& part = *probe->PartField(need.partType);
        if (!part) {
            log::error("Vehicle {} has no part {} to record its repair needs against", vehicle->_id,
                       need.partType);
            return false;
        }
        if (!AddScannerResult(vehicle->_id, part->UnitPartId, scannerId, need.MaterialId(), need.needed))
            return false;
    }
    return true;
}

GameAction DataManager::StartRepairScanAction(const std::shared_ptr<VehicleModel>& vehicle, int rampRecordId,
                                              const std::shared_ptr<RepairScannerModel>& kind,
                                              std::shared_ptr<RunningRepairScannerModel>& started) {
    GameAction a(fmt::format("start a scan with scanner {} on vehicle {}", kind ? kind->ScannerID : 0,
                             vehicle ? vehicle->_id : 0));
    a.test = [this, vehicle, rampRecordId, kind] {
        if (!company || !dbManager)
            return ActionCheck::Invalid("there is no company (the start-up did not load it)");
        const InstituteUpgradeSO* entry = kind ? kind->instituteUpgradeSO.get() : nullptr;
        if (!vehicle || !entry)
            return ActionCheck::Invalid("no vehicle, or a scanner the catalogue lacks");
        if (company->Level < kRepairMinLevel)
            return ActionCheck::Invalid(fmt::format("diagnosis opens at level {}", kRepairMinLevel));
        if (vehicle->DetachStarted != 0)
            return ActionCheck::Invalid("the vehicle is being taken apart");
        // The stock the save holds, not the list's copy: one used up meanwhile must not run
        // below none.
        if (StoredStock(*dbManager, company->CID, kind->ScannerID) <= 0)
            return ActionCheck::Invalid(fmt::format("scanner {} has none in stock", kind->ScannerID));
        if (const auto running = dbManager->GetRunningRepairScanner(company->CID, rampRecordId);
            running && running->VehicleID == vehicle->_id)
            return ActionCheck::Invalid("a scan is running on this vehicle already");
        if (!dbManager->GetScannerResults(company->CID, vehicle->_id).empty())
            return ActionCheck::Invalid("the vehicle is diagnosed already");
        return ActionCheck::Costs({.energy = entry->EnergyToUse});
    };
    // Made in the write, handed over in the apply: nothing in memory changes unless the save
    // kept the whole start.
    auto scanRead = std::make_shared<std::shared_ptr<RunningRepairScannerModel>>();
    auto stockLeft = std::make_shared<int>(0);
    a.write = [this, vehicle, rampRecordId, kind, scanRead, stockLeft] {
        const InstituteUpgradeSO& entry = *kind->instituteUpgradeSO;
        // A scan row left on this ramp by a vehicle that has gone would be read in place of the
        // new one.
        if (const auto stale = dbManager->GetRunningRepairScanner(company->CID, rampRecordId)) {
            log::warn("Ramp record {}: a scan of vehicle {} was left there; it is removed", rampRecordId,
                      stale->VehicleID);
            if (dbManager->RemoveRunningRepairScanner(stale->_id) < 0)
                return false;
        }
        *stockLeft = StoredStock(*dbManager, company->CID, kind->ScannerID) - 1;
        if (dbManager->AddRepairScanner(company->CID, kind->ScannerID, *stockLeft) < 0)
            return false;
        RunningRepairScannerModel scan;
        scan.VehicleID = vehicle->_id;
        scan.RampID = rampRecordId;
        scan.ScannerID = kind->ScannerID;
        scan.Duration = scan.DurationLeft = entry.SecondsToUse;
        if (AddRunningRepairScanner(scan) < 0)
            return false;
        *scanRead = dbManager->GetRunningRepairScanner(company->CID, rampRecordId);
        return *scanRead && RecordScanNeeds(vehicle, kind->ScannerID);
    };
    a.apply = [this, vehicle, kind, scanRead, stockLeft, &started] {
        kind->Total = *stockLeft;
        started = *scanRead;
        // The parts the needs name, as the save now holds them; the ramp reads them again
        // when it hears of the scan.
        try {
            GetVehicleParts(vehicle);
        } catch (const DbError& e) {
            log::error("Vehicle {}: its parts could not be read back after the scan started: {}",
                       vehicle->_id, e.what());
        }
    };
    return a;
}

GameAction DataManager::RepairVehiclePartAction(const std::shared_ptr<VehicleModel>& vehicle, int partType,
                                                const std::vector<std::shared_ptr<ScannerResult>>& results) {
    GameAction a(fmt::format("repair part {} of vehicle {}", partType, vehicle ? vehicle->_id : 0));
    const RepairablePart* repairable = RepairNeedTable::Find(partType);
    a.test = [this, vehicle, partType, repairable, &results] {
        if (!company || !dbManager)
            return ActionCheck::Invalid("there is no company (the start-up did not load it)");
        if (!vehicle || !repairable)
            return ActionCheck::Invalid(fmt::format("part {} is not one a repair mends", partType));
        const auto* field = vehicle->PartField(partType);
        const UnitPartModel* part = field ? field->get() : nullptr;
        if (!part)
            return ActionCheck::Invalid("the vehicle has no stored part of that type");
        // What the part's unmet needs take, by material; a material the catalogue lacks
        // cannot be held or made, so it is not asked for (the panel leaves it out too).
        std::map<int, int> materials;
        bool unmet = false;
        for (const auto& need : results) {
            if (!need || need->PartID != part->UnitPartId || need->Submited >= need->Needed)
                continue;
            unmet = true;
            if (!Warehouse_Key_Items.count(need->MaterialID)) {
                log::warn("Vehicle {}: need {} names item {}, which the catalogue lacks; it is not asked for",
                          vehicle->_id, need->_id, need->MaterialID);
                continue;
            }
            materials[need->MaterialID] += need->Needed - need->Submited;
        }
        if (!unmet)
            return ActionCheck::Invalid("the part has no unmet need; nothing charged");
        ActionCost cost;
        cost.energy = repairable->energy;
        for (const auto& [item, quantity] : materials) {
            // The materials before the energy: a part without them does nothing at all.
            const auto held = GetItemFromWarehouse(item);
            if (!held || held->ItemCount < quantity)
                return ActionCheck::Refuse(Shortfall::Items, fmt::format("item {} short", item));
            cost.items.emplace_back(item, quantity);
        }
        return ActionCheck::Costs(std::move(cost));
    };
    a.write = [this, vehicle, partType] {
        UnitPartModel repaired = **vehicle->PartField(partType);
        repaired.DamagePercent = 0;
        return RepairVehiclePart(vehicle->_id, repaired.UnitPartId) &&
               dbManager->UpdateVehiclePartDamagePercent(company->CID, repaired) >= 0;
    };
    a.apply = [vehicle, partType, &results] {
        UnitPartModel& part = **vehicle->PartField(partType);
        part.DamagePercent = 0;
        for (const auto& need : results)
            if (need && need->PartID == part.UnitPartId)
                need->Submited = need->Needed;
    };
    return a;
}

} // namespace rm
