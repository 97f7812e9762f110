// The parking-spot and ramp tables ("ParkingSlots", "Ramps").
#include "core/Utils.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"

#include <fmt/format.h>

namespace rm {

std::vector<std::shared_ptr<ParkingSlotModel>> DbManager::GetParkingSlots(int companyId) {
    std::vector<std::shared_ptr<ParkingSlotModel>> slots;
    Read(std::string("SELECT * from ") + TABLE_PARKING_SLOTS + " WHERE CID=" + std::to_string(companyId),
         [&](SQLite::Statement& row) { slots.push_back(MapReaderToParkingSlot(row)); });
    return slots;
}

std::shared_ptr<ParkingSlotModel> DbManager::GetParkingSlot(int parkingSlotId, int companyId) {
    auto slot = std::make_shared<ParkingSlotModel>();
    Read(std::string("SELECT * from ") + TABLE_PARKING_SLOTS + " WHERE CID=" + std::to_string(companyId) +
             " AND PSI = " + std::to_string(parkingSlotId) + " LIMIT 1",
         [&](SQLite::Statement& row) { slot = MapReaderToParkingSlot(row); });
    return slot;
}

std::string DbManager::BuyParkingSlotText(int parkingSpotId, int companyId) {
    return fmt::format("INSERT INTO {0}(PSI, CID, Level) VALUES ({1}, {2}, {3})", TABLE_PARKING_SLOTS,
                       parkingSpotId, companyId, 0);
}

std::shared_ptr<ParkingSlotModel> DbManager::BuyParkingSlot(int parkingSpotId, int companyId) {
    CreateCommand(BuyParkingSlotText(parkingSpotId, companyId));
    return GetParkingSlot(parkingSpotId, companyId);
}

int DbManager::UpgradeParkingSpot(int level, int parkingSpotId, int companyId) {
    return CreateCommand(
        std::string("UPDATE ") + TABLE_PARKING_SLOTS + " SET Level = " + std::to_string(level) +
        " WHERE CID = " + std::to_string(companyId) + " AND PSI = " + std::to_string(parkingSpotId));
}

int DbManager::MoveVehicleToParkingSlot(int Vehicle_SO_ID, int vehicles_id, int parkingSlotId,
                                        int companyId) {
    return CreateCommand(
        std::string("UPDATE ") + TABLE_PARKING_SLOTS + " SET BID=" + std::to_string(Vehicle_SO_ID) +
        ", Vehicles_id = " + std::to_string(vehicles_id) + " WHERE PSI=" + std::to_string(parkingSlotId) +
        " AND CID=" + std::to_string(companyId));
}

int DbManager::MoveVehicleToRamp(const VehicleModel& vehicleModel, int parkingSlotId, int rampId) {
    const int cid = vehicleModel.CompanyId;
    const int catalogueId = vehicleModel.vehicle ? vehicleModel.vehicle->id : vehicleModel.StoredCatalogueId;
    const int emptied =
        CreateCommand(std::string("UPDATE ") + TABLE_PARKING_SLOTS +
                      " SET BID = 0, Vehicles_id=0 WHERE PSI=" + std::to_string(parkingSlotId) +
                      " AND CID=" + std::to_string(cid));
    const int filled =
        CreateCommand(std::string("UPDATE ") + TABLE_RAMPS + " SET BID = " + std::to_string(catalogueId) +
                      ", Vehicles_id =" + std::to_string(vehicleModel._id) +
                      " WHERE CID = " + std::to_string(cid) + " AND RID=" + std::to_string(rampId));
    return emptied < 0 || filled < 0 ? -1 : 0;
}

std::vector<std::shared_ptr<RampModel>> DbManager::GetRamps(int companyId) {
    std::vector<std::shared_ptr<RampModel>> ramps;
    Read(std::string("SELECT * FROM ") + TABLE_RAMPS + " WHERE CID=" + std::to_string(companyId),
         [&](SQLite::Statement& row) { ramps.push_back(MapReaderToRamp(row)); });
    return ramps;
}

std::shared_ptr<RampModel> DbManager::GetRampById(int rampId, int companyId) {
    auto ramp = std::make_shared<RampModel>();
    Read(std::string("SELECT * FROM ") + TABLE_RAMPS + " WHERE CID=" + std::to_string(companyId) +
             " AND RID = " + std::to_string(rampId) + " LIMIT 1",
         [&](SQLite::Statement& row) { ramp = MapReaderToRamp(row); });
    return ramp;
}

std::string DbManager::BuyRampText(int rampId, int companyId, const std::string& now) {
    return fmt::format("INSERT INTO {0}(RID, CID, Level, Created) values ({1}, {2}, {3}, '{4}')", TABLE_RAMPS,
                       rampId, companyId, 0, sql::Escape(now));
}

int DbManager::BuyRamp(int rampId, int companyId) {
    return CreateCommand(BuyRampText(rampId, companyId, Utils::GetNow()));
}

int DbManager::UpgradeRamp(int level, int rampId, int companyId) {
    return CreateCommand(std::string("UPDATE ") + TABLE_RAMPS + " SET Level=" + std::to_string(level) +
                         " WHERE CID=" + std::to_string(companyId) + " AND RID=" + std::to_string(rampId));
}

int DbManager::RemoveVehicleFromRamp(int rampId, int companyId) {
    return CreateCommand(std::string("UPDATE ") + TABLE_RAMPS + " SET BID=0, Vehicles_id=0 WHERE CID=" +
                         std::to_string(companyId) + " AND RID = " + std::to_string(rampId));
}

} // namespace rm
