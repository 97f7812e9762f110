// The seven row mappers. Columns are taken by position in the order of each table, so they
// must follow the schema exactly; integers are read as 32 bits, REAL columns as floats.
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/RampModel.h"
#include "core/model/UnitPartModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/persistence/ColumnCheck.h"
#include "core/persistence/DamagedValues.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

namespace rm {
using namespace db_columns;

std::shared_ptr<Company> DbManager::MapReaderToObject(SQLite::Statement& r) const {
    // Column 0 is not kept: a company read back carries _id 0.
    // The balances and the level are what the bar shows; a damaged value is brought in range.
    constexpr const char* table = TABLE_COMPANIES;
    return std::make_shared<Company>(
        0, Int(r, 1), Text(r, 2), CountColumn(r, 3, table), LevelColumn(r, 4, table),
        CountColumn(r, 6, table), CountColumn(r, 7, table), MoneyColumn(r, 5, table), Text(r, 8), Text(r, 9));
}

std::shared_ptr<VehicleModel> DbManager::MapReaderToVehicleModel(SQLite::Statement& r) const {
    auto v = std::make_shared<VehicleModel>();
    v->_id = Int(r, 0);
    v->StoredCatalogueId = Int(r, 1);
    v->vehicle = catalogue_.VehicleById(v->StoredCatalogueId);
    v->CompanyId = Int(r, 2);
    v->BuyPrice = Float(r, 3);
    v->DetachStarted = Int(r, 4);
    v->PartsRemoved = Int(r, 5);
    v->Created = Text(r, 6);
    v->Modified = Text(r, 7);
    return v;
}

std::shared_ptr<UnitPartModel> DbManager::MapReaderToUnitPart(SQLite::Statement& r) const {
    auto p = std::make_shared<UnitPartModel>();
    p->UnitPartId = Int(r, 0);
    p->CID = Int(r, 1);
    p->UID = Int(r, 2);
    p->UnitPartPrice = Float(r, 3);
    p->UnitPartSellPrice = Float(r, 4);
    p->DamagePercent = Float(r, 5);
    p->UnitPartPressStatus = Float(r, 6);
    p->UnitPartTypeId = Int(r, 7);
    p->Collected = Int(r, 8);
    p->SecondsToDetach = CountColumn(r, 9, TABLE_UNIT_PARTS);
    return p;
}

std::shared_ptr<ParkingSlotModel> DbManager::MapReaderToParkingSlot(SQLite::Statement& r) const {
    auto m = std::make_shared<ParkingSlotModel>(Int(r, 1), Int(r, 2), Int(r, 3), Int(r, 4), Int(r, 5));
    m->_id = Int(r, 0);
    return m;
}

std::shared_ptr<RampModel> DbManager::MapReaderToRamp(SQLite::Statement& r) const {
    auto m = std::make_shared<RampModel>();
    m->_id = Int(r, 0);
    m->RampId = Int(r, 1);
    m->VehicleId = Int(r, 2);
    m->Vehicles_id = Int(r, 3);
    m->CompanyId = Int(r, 4);
    m->Level = Int(r, 5);
    m->Created = Text(r, 6);
    return m;
}

std::shared_ptr<VehiclePressModel> DbManager::MapReaderToVehiclePress(SQLite::Statement& r) const {
    auto m = std::make_shared<VehiclePressModel>();
    m->_id = Int(r, 0);
    m->CID = Int(r, 1);
    m->StorageLevel = LevelColumn(r, 2, TABLE_VEHICLE_PRESS);
    m->StorageLevelUpdateSeconds = Float(r, 3);
    m->PressSpeed = LevelColumn(r, 4, TABLE_VEHICLE_PRESS);
    m->PressSpeedUpdateSeconds = Float(r, 5);
    return m;
}

std::shared_ptr<VehiclePressJob> DbManager::MapReaderToVehiclePressJob(SQLite::Statement& r) const {
    auto job = std::make_shared<VehiclePressJob>();
    job->_id = Int(r, 0);
    job->VehiclePressID = Int(r, 1);
    job->VehiclePartID = Int(r, 2);
    job->PressStatus = Float(r, 3);
    job->PressDuration = Int(r, 4);
    job->PressTimeLeft = CountColumn(r, 5, TABLE_VEHICLE_PRESS_JOBS);
    // A job is stored with its whole duration left and only counts down from there.
    job->PressTimeLeft =
        LeftWithinWhole(job->PressTimeLeft, job->PressDuration, TABLE_VEHICLE_PRESS_JOBS, "PressTimeLeft");
    job->OutputCount = CountColumn(r, 6, TABLE_VEHICLE_PRESS_JOBS);
    // The three joined columns of the job query: the vehicle's _id, Modified and BID.
    job->vehicleModel = std::make_shared<VehicleModel>();
    job->vehicleModel->_id = Int(r, 7);
    job->vehicleModel->Modified = Text(r, 8);
    job->vehicleModel->vehicle = catalogue_.VehicleById(Int(r, 9));
    return job;
}

} // namespace rm
