// The vehicle and part tables ("Vehicles", "UnitParts").
#include "core/Utils.h"
#include "core/model/UnitPartModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>

namespace rm {

std::shared_ptr<VehicleModel> DbManager::BuyVehicle(int productID, int companyId, float buyPrice,
                                                    int parkingSlotId) {
    const std::string now = Utils::GetNow();
    auto vehicle = std::make_shared<VehicleModel>();
    vehicle->vehicle = catalogue_.VehicleById(productID);
    vehicle->BuyPrice = buyPrice;
    vehicle->CompanyId = companyId;
    vehicle->Created = now;
    vehicle->_id = -1;

    auto price = sql::Money(buyPrice);
    if (!price) {
        RefuseWrite("BuyVehicle", buyPrice);
        return vehicle;
    }
    const int inserted = CreateCommand(std::string("INSERT INTO ") + TABLE_VEHICLES +
                                       "(BID, CID, BuyPrice, Created, Modified) VALUES(" +
                                       std::to_string(productID) + ", " + std::to_string(companyId) + ", " +
                                       *price + ", '" + sql::Escape(now) + "', '" + sql::Escape(now) + "')");
    // Without the row, the largest id would be some older vehicle, and the spot would get it.
    if (inserted < 0)
        return vehicle;

    Read(fmt::format("SELECT _id FROM {0} ORDER BY _id DESC LIMIT 1", TABLE_VEHICLES),
         [&](SQLite::Statement& row) { vehicle->_id = db_columns::Int(row, 0); });
    vehicle->StoredCatalogueId = productID;
    // A vehicle on no spot would be paid for and never seen again: without the spot's row the
    // purchase is taken back and reported as not stored (id -1).
    if (vehicle->_id > 0 && MoveVehicleToParkingSlot(productID, vehicle->_id, parkingSlotId, companyId) < 0) {
        CreateCommand(fmt::format("DELETE FROM {0} WHERE _id = {1}", TABLE_VEHICLES, vehicle->_id));
        vehicle->_id = -1;
    }
    return vehicle;
}

std::shared_ptr<VehicleModel> DbManager::GetVehicle(int BikeId, int Bikes_id, int CompanyId) {
    std::shared_ptr<VehicleModel> vehicle;
    Read(std::string("SELECT * from ") + TABLE_VEHICLES + " WHERE _id=" + std::to_string(Bikes_id) +
             " AND BID =" + std::to_string(BikeId) + " AND CID = " + std::to_string(CompanyId) + " LIMIT 1",
         [&](SQLite::Statement& row) { vehicle = MapReaderToVehicleModel(row); });
    return vehicle;
}

std::shared_ptr<VehicleModel> DbManager::GetVehicle_By_id(int id, int CompanyId) {
    std::shared_ptr<VehicleModel> vehicle;
    Read(std::string("SELECT * from ") + TABLE_VEHICLES + " WHERE _id=" + std::to_string(id) +
             " AND CID = " + std::to_string(CompanyId) + " LIMIT 1",
         [&](SQLite::Statement& row) { vehicle = MapReaderToVehicleModel(row); });
    return vehicle;
}

int DbManager::GetTotalVehiclesBought(int CompanyId) {
    return ReadInt(fmt::format("SELECT COUNT(_id) from {0} WHERE CID = {1}", TABLE_VEHICLES, CompanyId));
}

int DbManager::StartDetaching(int Vehicle_id) {
    return CreateCommand(std::string("UPDATE ") + TABLE_VEHICLES + " SET DetachStarted=1, Modified='" +
                         sql::Escape(Utils::GetNow()) + "' WHERE _id=" + std::to_string(Vehicle_id));
}

int DbManager::SetVehiclePartsRemoved(const VehicleModel& vehicleModel) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET PartsRemoved=1 WHERE _id={1}", TABLE_VEHICLES, vehicleModel._id));
}

std::vector<std::shared_ptr<VehicleModel>> DbManager::GetVehiclesForSellParts(int companyId) {
    const std::string query =
        fmt::format("SELECT * FROM {0} WHERE {0}.CID={1} AND {0}.PartsRemoved=0", TABLE_VEHICLES, companyId);
    std::vector<std::shared_ptr<VehicleModel>> candidates;
    Read(query, [&](SQLite::Statement& row) { candidates.push_back(MapReaderToVehicleModel(row)); });
    if (candidates.empty())
        return candidates;

    // Every vehicle's parts on one connection: a connection per vehicle costs far more than
    // the read itself (the schema is parsed again on each), and the building lists every
    // stripped vehicle of the yard each time it is tapped.
    const Connection db = OpenForRead(query);
    std::vector<std::shared_ptr<VehicleModel>> kept;
    for (auto& vehicle : candidates) {
        AttachParts(*db, *vehicle);
        bool allCollected = true;
        // Engine to fluid; the body goes to the press, not to the parts sale.
        for (const VehiclePart& type : VehiclePartTable::All())
            if (type.SoldAsPart()) {
                const auto& part = type.Of(*vehicle);
                allCollected = allCollected && part && part->Collected == 1;
            }
        if (allCollected)
            kept.push_back(std::move(vehicle));
    }
    return kept;
}

int DbManager::AddPartToDetach(int companyId, int unitId, float unitPartPrice, float damagePercent,
                               int unitPartTypeId, int secondsToDetach) {
    auto price = sql::Money(unitPartPrice);
    if (!price)
        return RefuseWrite("AddPartToDetach", unitPartPrice);
    auto damage = sql::Real(damagePercent);
    if (!damage)
        return RefuseWrite("AddPartToDetach", damagePercent);
    // Two blanks before VALUES, as the game has always written it.
    return CreateCommand(fmt::format(
        "INSERT INTO {0}(CID, UID, UnitPartPrice, DamagePercent, UnitPartPressStatus, "
        "UnitPartTypeId, Collected, SecondsToDetach)  VALUES ({1}, {2}, {3}, {4}, {5}, "
        "{6}, {7}, {8})",
        TABLE_UNIT_PARTS, companyId, unitId, *price, *damage, 0, unitPartTypeId, 0, secondsToDetach));
}

std::shared_ptr<VehicleModel> DbManager::GetVehicleParts(const std::shared_ptr<VehicleModel>& vehicleModel) {
    if (!vehicleModel)
        return vehicleModel;
    const Connection db = OpenForRead({});
    AttachParts(*db, *vehicleModel);
    return vehicleModel;
}

void DbManager::AttachParts(SQLite::Database& db, VehicleModel& vehicleModel) const {
    std::vector<std::shared_ptr<UnitPartModel>> parts;
    ReadOn(db,
           fmt::format(
               "SELECT UnitPartId, CID, UID, UnitPartPrice, UnitPartSellPrice, DamagePercent, "
               "UnitPartPressStatus, UnitPartTypeId, Collected, SecondsToDetach FROM {0} WHERE UID = {1}",
               TABLE_UNIT_PARTS, vehicleModel._id),
           [&](SQLite::Statement& row) { parts.push_back(MapReaderToUnitPart(row)); });
    // Attached once all rows are in, in row order: of two rows of one type the later one wins.
    for (auto& part : parts) {
        // A part's time left only counts down from its catalogue duration.
        if (const VehiclePart* type = VehiclePartTable::Find(part->UnitPartTypeId);
            type && vehicleModel.vehicle)
            part->SecondsToDetach = db_columns::LeftWithinWhole(part->SecondsToDetach,
                                                                type->SecondsToDetach(*vehicleModel.vehicle),
                                                                TABLE_UNIT_PARTS, "SecondsToDetach");
        vehicleModel.AttachPart(std::move(part));
    }
}

int DbManager::VehiclePartDetachFinished(int companyId, const UnitPartModel& unitPartModel) {
    return CreateCommand(fmt::format(
        "UPDATE {0} SET SecondsToDetach = 0 WHERE CID = {1} AND UID = {2} AND UnitPartTypeId = {3}",
        TABLE_UNIT_PARTS, companyId, unitPartModel.UID, unitPartModel.UnitPartTypeId));
}

int DbManager::CollectVehiclePart(int companyId, const UnitPartModel& unitPartModel) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Collected = 1 WHERE CID = {1} AND UID = {2} AND UnitPartTypeId = {3}",
                    TABLE_UNIT_PARTS, companyId, unitPartModel.UID, unitPartModel.UnitPartTypeId));
}

int DbManager::SellVehiclePart(int unitPartId, float price, int companyId) {
    auto rounded = sql::Money(price);
    if (!rounded)
        return RefuseWrite("SellVehiclePart", price);
    return CreateCommand(fmt::format("UPDATE {0} SET UnitPartSellPrice={1} WHERE UnitPartId={2} AND CID={3}",
                                     TABLE_UNIT_PARTS, *rounded, unitPartId, companyId));
}

int DbManager::UpdateVehiclePartDamagePercent(int companyId, const UnitPartModel& unitPartModel) {
    auto damage = sql::Real(unitPartModel.DamagePercent);
    if (!damage)
        return RefuseWrite("UpdateVehiclePartDamagePercent", unitPartModel.DamagePercent);
    return CreateCommand(fmt::format(
        "UPDATE {0} SET DamagePercent = {1} WHERE CID = {2} AND UID = {3} AND UnitPartTypeId = {4}",
        TABLE_UNIT_PARTS, *damage, companyId, unitPartModel.UID, unitPartModel.UnitPartTypeId));
}

} // namespace rm
