// The showroom and the vehicles on display ("ShowRoom", "ShowRoom_Vehicles").
#include "core/Utils.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"

#include <fmt/format.h>

namespace rm {
using namespace db_columns;

int DbManager::BuyShowroom(int cid) {
    return CreateCommand(fmt::format("INSERT INTO {0} (CID, Level, Status) VALUES ({1}, {2}, {3})",
                                     TABLE_SHOWROOM, cid, 1, 100));
}

std::shared_ptr<ShowroomModel> DbManager::GetShowroom(int cid) {
    auto m = std::make_shared<ShowroomModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_SHOWROOM, cid),
         [&](SQLite::Statement& row) { FillOwnedBuilding(row, *m, TABLE_SHOWROOM); });
    return m;
}

int DbManager::UpgradeShowroom(int cid) {
    return CreateCommand(fmt::format("UPDATE {0} SET Level=Level + 1 WHERE CID={1}", TABLE_SHOWROOM, cid));
}

int DbManager::AddVehicleToShowroom(const ShowroomVehicle& sh) {
    return CreateCommand(
        fmt::format("INSERT INTO {0} (ShowRoomID, UID, SellPrice, SecondsToSell, SecondsToSellLeft, "
                    "Created) VALUES ({1}, {2}, {3}, {4}, {5}, '{6}')",
                    TABLE_SHOWROOM_VEHICLES, sh.ShowroomID, sh.UID, sh.SellPrice, sh.SecondsToSell,
                    sh.SecondsToSellLeft, sql::Escape(Utils::GetNow())));
}

int DbManager::UpdateShowroomVehicleTime(const ShowroomVehicle& sv) {
    return CreateCommand(fmt::format("UPDATE {0} SET SecondsToSellLeft={1} WHERE _id={2}",
                                     TABLE_SHOWROOM_VEHICLES, sv.SecondsToSellLeft, sv._id));
}

int DbManager::StartSellShowroomVehicle(const ShowroomVehicle& sv) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET SecondsToSell={1}, SecondsToSellLeft={2}, SellPrice={3} WHERE _id={4}",
                    TABLE_SHOWROOM_VEHICLES, sv.SecondsToSell, sv.SecondsToSellLeft, sv.SellPrice, sv._id));
}

std::vector<std::shared_ptr<ShowroomVehicle>> DbManager::GetShowroomVehicles(int ShowRoomID, int cid) {
    std::vector<std::shared_ptr<ShowroomVehicle>> vehicles;
    const std::string query =
        fmt::format("SELECT * FROM {0} WHERE ShowRoomID = {1}", TABLE_SHOWROOM_VEHICLES, ShowRoomID);
    // The rows and every vehicle on one connection: a full showroom at level 15 holds 84, and a
    // connection each (the schema parsed again on each) made its popup and its room test slow.
    const Connection db = OpenForRead(query);
    ReadOn(*db, query, [&](SQLite::Statement& row) {
        auto v = std::make_shared<ShowroomVehicle>();
        v->_id = Int(row, 0);
        v->ShowroomID = Int(row, 1);
        v->UID = Int(row, 2);
        v->SellPrice = CountColumn(row, 3, TABLE_SHOWROOM_VEHICLES);
        v->SecondsToSell = CountColumn(row, 4, TABLE_SHOWROOM_VEHICLES);
        v->SecondsToSellLeft = LeftWithinWhole(CountColumn(row, 5, TABLE_SHOWROOM_VEHICLES), v->SecondsToSell,
                                               TABLE_SHOWROOM_VEHICLES, "SecondsToSellLeft");
        v->Created = Text(row, 6);
        vehicles.push_back(std::move(v));
    });
    for (auto& v : vehicles)
        ReadOn(*db,
               std::string("SELECT * from ") + TABLE_VEHICLES + " WHERE _id=" + std::to_string(v->UID) +
                   " AND CID = " + std::to_string(cid) + " LIMIT 1",
               [&](SQLite::Statement& row) { v->vehicleModel = MapReaderToVehicleModel(row); });
    return vehicles;
}

int DbManager::CollectVehicleFromShowroom(const ShowroomVehicle& showroomVehicle) {
    return CreateCommand(
        fmt::format("DELETE FROM {0} WHERE _id = {1}", TABLE_SHOWROOM_VEHICLES, showroomVehicle._id));
}

} // namespace rm
