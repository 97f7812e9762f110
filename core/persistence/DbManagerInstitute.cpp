// The repair institute, its learning rows, scanners, running scans and scan results.
#include "core/Utils.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"

#include <fmt/format.h>

namespace rm {
using namespace db_columns;

std::shared_ptr<RepairInstituteModel> DbManager::BuyRepairInstitute(int cid) {
    CreateCommand(
        fmt::format("INSERT INTO {0}(CID, Status) VALUES({1}, {2})", TABLE_REPAIR_INSTITUTE, cid, 100));
    return GetRepairInstitute(cid);
}

std::shared_ptr<RepairInstituteModel> DbManager::GetRepairInstitute(int cid) {
    auto m = std::make_shared<RepairInstituteModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_REPAIR_INSTITUTE, cid),
         [&](SQLite::Statement& row) { FillOwnedBuilding(row, *m, TABLE_REPAIR_INSTITUTE); });
    return m;
}

int DbManager::AddRepairInstituteUpgrade(int cid, const InstituteUpgrade& u) {
    return CreateCommand(fmt::format("INSERT INTO {0}(CID, UpgradeID, UpgradeLevel, UpgradeDuration, "
                                     "UpgradeDurationLeft, Created) VALUES({1}, {2}, {3}, {4}, {5}, '{6}')",
                                     TABLE_REPAIR_INSTITUTE_UPGRADES, cid, u.UpgradeID, u.UpgradeLevel,
                                     u.UpgradeDuration, u.UpgradeDurationLeft, sql::Escape(Utils::GetNow())));
}

std::vector<std::shared_ptr<InstituteUpgrade>> DbManager::GetInstituteUpgrades(int cid) {
    std::vector<std::shared_ptr<InstituteUpgrade>> upgrades;
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1}", TABLE_REPAIR_INSTITUTE_UPGRADES, cid),
         [&](SQLite::Statement& row) {
             auto u = std::make_shared<InstituteUpgrade>();
             u->_id = Int(row, 0);
             u->CID = Int(row, 1);
             u->UpgradeID = Int(row, 2);
             u->UpgradeLevel = Int(row, 3);
             u->UpgradeDuration = CountColumn(row, 4, TABLE_REPAIR_INSTITUTE_UPGRADES);
             u->UpgradeDurationLeft =
                 LeftWithinWhole(CountColumn(row, 5, TABLE_REPAIR_INSTITUTE_UPGRADES), u->UpgradeDuration,
                                 TABLE_REPAIR_INSTITUTE_UPGRADES, "UpgradeDurationLeft");
             u->Created = Text(row, 6);
             upgrades.push_back(std::move(u));
         });
    return upgrades;
}

int DbManager::SetRepairInstituteUpgradeTime(const InstituteUpgrade& u) {
    if (u.UpgradeDurationLeft <= 0) {
        const int removed = CreateCommand(
            fmt::format("DELETE FROM {0} WHERE _id = {1}", TABLE_REPAIR_INSTITUTE_UPGRADES, u._id));
        const int stocked = AddRepairScanner(u.CID, u.UpgradeID, 0);
        return removed < 0 || stocked < 0 ? -1 : 0;
    }
    return CreateCommand(fmt::format("UPDATE {0} SET UpgradeDurationLeft={1} WHERE CID={2} AND _id={3}",
                                     TABLE_REPAIR_INSTITUTE_UPGRADES, u.UpgradeDurationLeft, u.CID, u._id));
}

int DbManager::AddRepairScanner(int cid, int scannerId, int total) {
    bool held = false;
    for (const auto& scanner : GetRepairScanners(cid))
        held = held || scanner->ScannerID == scannerId;
    if (held)
        return CreateCommand(fmt::format("UPDATE {0} SET Total={1} WHERE CID={2} AND ScannerID={3}",
                                         TABLE_REPAIR_SCANNERS, total, cid, scannerId));
    return CreateCommand(
        fmt::format("INSERT INTO {0}(CID, ScannerID, Total, Created) VALUES({1}, {2}, {3}, '{4}')",
                    TABLE_REPAIR_SCANNERS, cid, scannerId, total, sql::Escape(Utils::GetNow())));
}

std::vector<std::shared_ptr<RepairScannerModel>> DbManager::GetRepairScanners(int cid) {
    std::vector<std::shared_ptr<RepairScannerModel>> scanners;
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1}", TABLE_REPAIR_SCANNERS, cid),
         [&](SQLite::Statement& row) {
             auto s = std::make_shared<RepairScannerModel>();
             s->_id = Int(row, 0);
             s->CID = Int(row, 1);
             s->ScannerID = Int(row, 2);
             s->Total = CountColumn(row, 3, TABLE_REPAIR_SCANNERS);
             s->Created = Text(row, 4);
             scanners.push_back(std::move(s));
         });
    return scanners;
}

int DbManager::AddRunningRepairScanner(const RunningRepairScannerModel& m) {
    return CreateCommand(
        fmt::format("INSERT INTO {0}(CID, VehicleID, RampID, ScannerID, Duration, DurationLeft, "
                    "Created) VALUES({1}, {2}, {3}, {4}, {5}, {6}, '{7}')",
                    TABLE_RUNNING_REPAIR_SCANNERS, m.CID, m.VehicleID, m.RampID, m.ScannerID, m.Duration,
                    m.DurationLeft, sql::Escape(Utils::GetNow())));
}

int DbManager::RemoveRunningRepairScanner(int id) {
    return CreateCommand(fmt::format("DELETE FROM {0} WHERE _id = {1}", TABLE_RUNNING_REPAIR_SCANNERS, id));
}

std::shared_ptr<RunningRepairScannerModel> DbManager::GetRunningRepairScanner(int cid, int rampID) {
    std::shared_ptr<RunningRepairScannerModel> scan;
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} AND RampID = {2}", TABLE_RUNNING_REPAIR_SCANNERS, cid,
                     rampID),
         [&](SQLite::Statement& row) {
             if (scan)
                 return; // the first row only
             scan = std::make_shared<RunningRepairScannerModel>();
             scan->_id = Int(row, 0);
             scan->CID = Int(row, 1);
             scan->VehicleID = Int(row, 2);
             scan->RampID = Int(row, 3);
             scan->ScannerID = Int(row, 4);
             scan->Duration = CountColumn(row, 5, TABLE_RUNNING_REPAIR_SCANNERS);
             scan->DurationLeft =
                 LeftWithinWhole(CountColumn(row, 6, TABLE_RUNNING_REPAIR_SCANNERS), scan->Duration,
                                 TABLE_RUNNING_REPAIR_SCANNERS, "DurationLeft");
             scan->Created = Text(row, 7);
         });
    return scan;
}

int DbManager::AddScannerResult(const ScannerResult& m) {
    return CreateCommand(
        fmt::format("INSERT INTO {0}(CID, VehicleID, PartID, ScannerID, MaterialID, Needed, Submited, "
                    "Created) VALUES({1}, {2}, {3}, {4}, {5}, {6}, {7}, '{8}')",
                    TABLE_SCANNER_RESULTS, m.CID, m.VehicleID, m.PartID, m.ScannerID, m.MaterialID, m.Needed,
                    m.Submited, sql::Escape(Utils::GetNow())));
}

int DbManager::RepairVehiclePart(int cid, int vehicleId, int partId) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Submited=Needed WHERE CID={1} AND VehicleID={2} AND PartID={3}",
                    TABLE_SCANNER_RESULTS, cid, vehicleId, partId));
}

std::vector<std::shared_ptr<ScannerResult>> DbManager::GetScannerResults(int cid, int vehicleID) {
    std::vector<std::shared_ptr<ScannerResult>> results;
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} AND VehicleID={2}", TABLE_SCANNER_RESULTS, cid,
                     vehicleID),
         [&](SQLite::Statement& row) {
             auto r = std::make_shared<ScannerResult>();
             r->_id = Int(row, 0);
             r->CID = Int(row, 1);
             r->VehicleID = Int(row, 2);
             r->PartID = Int(row, 3);
             r->ScannerID = Int(row, 4);
             r->MaterialID = Int(row, 5);
             r->Needed = CountColumn(row, 6, TABLE_SCANNER_RESULTS);
             // Met needs hold Submited = Needed; more was never taken from the warehouse.
             r->Submited = LeftWithinWhole(CountColumn(row, 7, TABLE_SCANNER_RESULTS), r->Needed,
                                           TABLE_SCANNER_RESULTS, "Submited");
             r->Created = Text(row, 8);
             results.push_back(std::move(r));
         });
    return results;
}

} // namespace rm
