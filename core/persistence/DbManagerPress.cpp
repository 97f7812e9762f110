// The vehicle press and its jobs ("VehiclePress", "VehiclePressJobs").
#include "core/Utils.h"
#include "core/model/UnitPartModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"
#include "engine/core/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

namespace rm {
using namespace db_columns;

std::string DbManager::BuyVehiclePressBuildingText(int companyId) {
    return fmt::format("INSERT INTO {0} (CID) VALUES({1})", TABLE_VEHICLE_PRESS, companyId);
}

int DbManager::BuyVehiclePressBuilding(int companyId) {
    return CreateCommand(BuyVehiclePressBuildingText(companyId));
}

std::shared_ptr<VehiclePressModel> DbManager::GetVehiclePress(int companyId) {
    auto press = std::make_shared<VehiclePressModel>();
    Read(std::string("SELECT * FROM ") + TABLE_VEHICLE_PRESS + " WHERE CID = " + std::to_string(companyId) +
             " LIMIT 1",
         [&](SQLite::Statement& row) { press = MapReaderToVehiclePress(row); });
    return press;
}

int DbManager::UpgradeVehiclePressStorageLevel(int cid) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET StorageLevel=StorageLevel + 1 WHERE CID={1}", TABLE_VEHICLE_PRESS, cid));
}

int DbManager::UpgradeVehiclePressSpeed(int cid) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET PressSpeed=PressSpeed + 1 WHERE CID={1}", TABLE_VEHICLE_PRESS, cid));
}

std::vector<std::shared_ptr<VehiclePressJob>> DbManager::GetVehiclePressJobs(int vehiclePressId) {
    std::vector<std::shared_ptr<VehiclePressJob>> jobs;
    Read(fmt::format(
             "SELECT {0}.*, {1}._id AS VehicleID, {1}.Modified, {1}.BID from {0} INNER JOIN {2} ON "
             "{0}.VehiclePartID={2}.UnitPartId INNER JOIN {1} ON {2}.UID={1}._id WHERE VehiclePressID={3}",
             TABLE_VEHICLE_PRESS_JOBS, TABLE_VEHICLES, TABLE_UNIT_PARTS, vehiclePressId),
         [&](SQLite::Statement& row) { jobs.push_back(MapReaderToVehiclePressJob(row)); });
    return jobs;
}

std::vector<std::shared_ptr<VehiclePress_Vehicle>> DbManager::GetVehiclePartsForPressJob(int companyId) {
    const std::string query = fmt::format(
        "SELECT {0}.UnitPartId, {0}.CID, {0}.UID, {0}.UnitPartPressStatus FROM {0} INNER JOIN {1} ON "
        "UID={1}._id WHERE UnitParts.CID = {2} AND UnitPartTypeId={3} AND Collected = 1 AND "
        "UnitPartPressStatus=0",
        TABLE_UNIT_PARTS, TABLE_VEHICLES, companyId, Vehicle::BODY_ID);
    Utils::DebugMessage(query);
    std::vector<std::shared_ptr<VehiclePress_Vehicle>> waiting;
    // One connection for the list and every vehicle read after it: a full storage is 60
    // vehicles, and a connection each made the press's body list take a frame and more.
    const Connection db = OpenForRead(query);
    ReadOn(*db, query, [&](SQLite::Statement& row) {
        auto entry = std::make_shared<VehiclePress_Vehicle>();
        entry->unitPartModel = std::make_shared<UnitPartModel>();
        entry->unitPartModel->UnitPartId = Int(row, 0);
        entry->unitPartModel->CID = Int(row, 1);
        entry->unitPartModel->UID = Int(row, 2);
        entry->unitPartModel->UnitPartPressStatus = Float(row, 3);
        waiting.push_back(std::move(entry));
    });
    for (auto& entry : waiting)
        ReadOn(*db,
               std::string("SELECT * from ") + TABLE_VEHICLES +
                   " WHERE _id=" + std::to_string(entry->unitPartModel->UID) +
                   " AND CID = " + std::to_string(companyId) + " LIMIT 1",
               [&](SQLite::Statement& row) { entry->vehicleModel = MapReaderToVehicleModel(row); });
    return waiting;
}

int DbManager::CountVehiclePartsForPressJob(int companyId) {
    return ReadInt(
        fmt::format("SELECT COUNT(*) FROM {0} INNER JOIN {1} ON UID={1}._id WHERE UnitParts.CID = {2} AND "
                    "UnitPartTypeId={3} AND Collected = 1 AND UnitPartPressStatus=0",
                    TABLE_UNIT_PARTS, TABLE_VEHICLES, companyId, Vehicle::BODY_ID));
}

int DbManager::AddPressJob(const VehiclePressModel& press, const VehiclePress_Vehicle& v) {
    if (!v.vehicleModel || !v.unitPartModel) {
        log::error("AddPressJob: the body or its vehicle is missing; no job started");
        return -1;
    }
    // A vehicle the catalogue no longer knows presses with the authored defaults.
    static const Vehicle kDefaults;
    const Vehicle& model = v.vehicleModel->vehicle ? *v.vehicleModel->vehicle : kDefaults;
    const int seconds = press.GetJobSeconds(model.PressDurationSeconds);

    CreateCommand(fmt::format("UPDATE {0} SET Modified = '{1}' WHERE _id={2}", TABLE_VEHICLES,
                              sql::Escape(Utils::GetNow()), v.vehicleModel->_id));
    CreateCommand(fmt::format("UPDATE {0} SET UnitPartPressStatus = 1 WHERE UnitPartId = {1}",
                              TABLE_UNIT_PARTS, v.unitPartModel->UnitPartId));
    return CreateCommand(
        fmt::format("INSERT INTO {0} (VehiclePressID, VehiclePartID, PressStatus, PressDuration, "
                    "PressTimeLeft, OutputCount) VALUES ({1}, {2}, {3}, {4}, {5}, {6})",
                    TABLE_VEHICLE_PRESS_JOBS, press._id, v.unitPartModel->UnitPartId, 100, seconds, seconds,
                    model.PressOutput),
        true);
}

int DbManager::UpdatePressJobTimeLeft(const VehiclePressJob& job) {
    int result = CreateCommand(fmt::format("UPDATE {0} SET PressTimeLeft={1} WHERE _id={2}",
                                           TABLE_VEHICLE_PRESS_JOBS, job.PressTimeLeft, job._id));
    if (!job.vehicleModel)
        return -1;
    if (CreateCommand(fmt::format("UPDATE {0} SET Modified='{1}' WHERE _id={2}", TABLE_VEHICLES,
                                  sql::Escape(Utils::GetNow()), job.vehicleModel->_id)) < 0)
        result = -1;
    return result;
}

int DbManager::FinishPressJob(const VehiclePressJob& job) {
    const int finished =
        CreateCommand(fmt::format("UPDATE {0} SET UnitPartPressStatus = 2 WHERE UnitPartId = {1}",
                                  TABLE_UNIT_PARTS, job.VehiclePartID));
    const int saved = UpdatePressJobTimeLeft(job);
    return finished < 0 || saved < 0 ? -1 : 0;
}

int DbManager::CollectFromPressBuilding(int pressJob_id, int ItemID, int companyId, int quantity) {
    // Stock first, then the job: a failure on the way leaves the job to collect again rather
    // than losing its output.
    if (AddToStock(companyId, ItemID, quantity) < 0)
        return -1;
    return CreateCommand(fmt::format("DELETE FROM {0} WHERE _id={1}", TABLE_VEHICLE_PRESS_JOBS, pressJob_id));
}

} // namespace rm
