// The operations: value formatting, the statement runner, the mappers' column order, and the
// rules of the reads and writes that the rest of the game leans on.
#include "core/model/CementFactoryModel.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/ManufactureFactoryModel.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/RampModel.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/ShowroomModel.h"
#include "core/model/SolarPanelsModel.h"
#include "core/model/UnitPartModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/SqlValue.h"
#include "tests/core/persistence/DbFixture.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

using namespace rm;
using namespace rm::test;

namespace {

class OperationsTest : public DbFixture {
  protected:
    // A bought vehicle with its seven parts: Collected and seconds per type as given.
    int VehicleWithParts(int catalogueId, const std::vector<int>& collected, int seconds = 30) {
        Exec("INSERT INTO Vehicles (BID, CID, BuyPrice, Created, Modified) VALUES (" +
             std::to_string(catalogueId) + ", 1, 100, 'c', 'm')");
        const int id = std::stoi(Scalar("SELECT MAX(_id) FROM Vehicles"));
        for (int type = 1; type <= 7; ++type)
            Exec("INSERT INTO UnitParts (CID, UID, UnitPartTypeId, Collected, SecondsToDetach) VALUES (1, " +
                 std::to_string(id) + ", " + std::to_string(type) + ", " +
                 std::to_string(collected[static_cast<size_t>(type - 1)]) + ", " + std::to_string(seconds) +
                 ")");
        return id;
    }
};

// ---- Values in statements -------------------------------------------------------------------

TEST(SqlValueTest, MoneyRoundsHalvesToEvenAndRefusesWhatIsNotANumber) {
    const std::pair<float, const char*> cases[] = {
        {1234.5f, "1234"}, {1235.5f, "1236"}, {-0.5f, "0"}, {2.5f, "2"},    {3.5f, "4"},
        {87.5f, "88"},     {-1.5f, "-2"},     {0.49f, "0"}, {-2.51f, "-3"}, {16777216.f, "16777216"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(sql::Money(value).value_or("?"), text) << value;
    EXPECT_FALSE(sql::Money(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(sql::Money(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(sql::Money(3e38f)); // beyond 64 bits
    EXPECT_EQ(sql::Real(0.5f).value_or("?"), "0.5");
    EXPECT_EQ(sql::Real(0.2f).value_or("?"), "0.2");
    EXPECT_EQ(sql::Real(0.81f).value_or("?"), "0.81");
    EXPECT_EQ(sql::Escape("O'Neill''s"), "O''Neill''''s");
}

TEST_F(OperationsTest, UpdateMoneyStoresRoundedWholeDollars) {
    const std::pair<float, const char*> cases[] = {{1234.5f, "1234"}, {1235.5f, "1236"}, {-0.5f, "0"}};
    for (auto [money, stored] : cases) {
        EXPECT_EQ(db->UpdateMoney(money, 1), 0);
        EXPECT_EQ(Scalar("SELECT CAST(Money AS INTEGER) FROM Companies"), stored) << money;
        EXPECT_EQ(Scalar("SELECT Money = CAST(Money AS INTEGER) FROM Companies"), "1") << money;
    }
    db->UpdateMoney(777.f, 1);
    EXPECT_EQ(db->UpdateMoney(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    EXPECT_EQ(Scalar("SELECT CAST(Money AS INTEGER) FROM Companies"), "777"); // the last good value stays
}

// A locale whose decimal point is a comma, as on a German phone.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(OperationsTest, RealValuesUseADotWhateverTheLocale) {
    std::locale previous;
    try {
        previous = std::locale::global(std::locale("de_DE.UTF-8")); // sets the C locale too
    } catch (const std::runtime_error&) {
        previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    }
    const int vid = VehicleWithParts(3, {0, 0, 0, 0, 0, 0, 0});
    const int added = db->AddPartToDetach(1, vid, 87.5f, 0.5f, 8, 1234567);
    UnitPartModel part;
    part.UID = vid;
    part.UnitPartTypeId = 1;
    part.DamagePercent = 0.25f;
    const int updated = db->UpdateVehiclePartDamagePercent(1, part);
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(added, 0);
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(Scalar("SELECT UnitPartPrice || '|' || DamagePercent || '|' || SecondsToDetach FROM UnitParts "
                     "WHERE UnitPartTypeId = 8"),
              "88.0|0.5|1234567");
    EXPECT_EQ(Scalar("SELECT DamagePercent FROM UnitParts WHERE UID = " + std::to_string(vid) +
                     " AND UnitPartTypeId = 1"),
              "0.25");
}

// ---- The statement runner ----------------------------------------------------------------------

TEST_F(OperationsTest, CreateCommandGivesRowIdsAndMinusOneOnFailure) {
    EXPECT_EQ(db->CreateCommand("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (9, 1, 2)", true),
              1);
    EXPECT_EQ(db->CreateCommand("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (9, 1, 3)", true),
              2);
    EXPECT_EQ(db->CreateCommand("UPDATE WarehouseItems SET ItemCount = 4"), 0);
    LogCapture log;
    EXPECT_EQ(db->CreateCommand("UPDATE NoSuchTable SET x = 1"), -1);
    EXPECT_EQ(db->CreateCommand("INSERT INTO NoSuchTable VALUES (1)", true), -1);
    EXPECT_EQ(db->CreateCommand("not even SQL"), -1);
    EXPECT_EQ(log.count("write failed"), 3u);
}

TEST_F(OperationsTest, OnlyTheFirstStatementOfATextEverRuns) {
    db->CreateCommand("UPDATE Companies SET Energy = 1; DROP TABLE Companies");
    EXPECT_EQ(Scalar("SELECT Energy FROM Companies"), "1");
}

TEST_F(OperationsTest, WritesFailQuietlyAndReadsThrowWhenTheFileIsGone) {
    std::filesystem::remove(File());
    EXPECT_EQ(db->UpdateEnergy(10, 1), -1);
    EXPECT_EQ(db->BuyRamp(2, 1), -1);
    EXPECT_FALSE(std::filesystem::exists(File())); // no empty database made in its place
    EXPECT_THROW(db->GetCompany(1), DbError);
    EXPECT_THROW(db->GetParkingSlots(1), DbError);
    try {
        db->GetRamps(1);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.file(), File().string());
        EXPECT_EQ(e.statement(), "SELECT * FROM Ramps WHERE CID=1");
    }
}

TEST_F(OperationsTest, AnUnprovidedDatabaseNeverBecomesATemporaryOne) {
    DbManager fresh(dir.path().string(), kPackagedDb); // CreateDatabase not run
    EXPECT_EQ(fresh.UpdateEnergy(1, 1), -1);
    EXPECT_THROW(fresh.GetCompany(1), DbError);
}

// ---- Mappers: every column, in order ----------------------------------------------------------

TEST_F(OperationsTest, MappersReadEveryColumnInOrder) {
    Exec("UPDATE Companies SET CID = 1, Name = 'N', Points = 123456, Level = 7, Money = 4321, Energy = 88, "
         "SecondsToNextUnit = 42, LastLogin = 'L', Created = 'C'");
    auto c = db->GetCompany(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(std::tuple(c->_id, c->CID, c->Name, c->Points, c->Level, c->Money, c->Energy,
                         c->SecondsToNextUnit, c->LastLogin, c->Created),
              std::tuple(0, 1, std::string("N"), std::int64_t{123456}, 7, 4321.f, 88, 42, std::string("L"),
                         std::string("C")));

    Exec("INSERT INTO Vehicles VALUES (40, 3, 1, 250, 1, 1, 'cr', 'mo')");
    auto v = db->GetVehicle_By_id(40, 1);
    ASSERT_TRUE(v);
    EXPECT_EQ(std::tuple(v->_id, v->vehicle, v->CompanyId, v->BuyPrice, v->DetachStarted, v->PartsRemoved,
                         v->Created, v->Modified),
              std::tuple(40, vehicles[0], 1, 250.f, 1, 1, std::string("cr"), std::string("mo")));

    Exec("INSERT INTO UnitParts VALUES (70, 1, 40, 11, 12, 0.75, 2, 7, 1, 99)");
    db->GetVehicleParts(v);
    ASSERT_TRUE(v->body);
    const UnitPartModel& p = *v->body;
    EXPECT_EQ(std::tuple(p.UnitPartId, p.CID, p.UID, p.UnitPartPrice, p.UnitPartSellPrice, p.DamagePercent,
                         p.UnitPartPressStatus, p.UnitPartTypeId, p.Collected, p.SecondsToDetach),
              std::tuple(70, 1, 40, 11.f, 12.f, 0.75f, 2.f, 7, 1, 99));

    Exec("INSERT INTO ParkingSlots VALUES (50, 4, 1, 3, 40, 2)");
    auto s = db->GetParkingSlot(4, 1);
    EXPECT_EQ(
        std::tuple(s->_id, s->ParkingSlotId, s->CompanyId, s->Vehicle_Catalogue_ID, s->Vehicles_id, s->Level),
        std::tuple(50, 4, 1, 3, 40, 2));

    Exec("INSERT INTO Ramps VALUES (60, 5, 3, 40, 1, 3, 'rc')");
    auto r = db->GetRampById(5, 1);
    EXPECT_EQ(std::tuple(r->_id, r->RampId, r->VehicleId, r->Vehicles_id, r->CompanyId, r->Level, r->Created),
              std::tuple(60, 5, 3, 40, 1, 3, std::string("rc")));
    EXPECT_FALSE(r->vehicleModel);

    Exec("UPDATE VehiclePress SET StorageLevel = 4, StorageLevelUpdateSeconds = 1.5, PressSpeed = 6, "
         "PressSpeedUpdateSeconds = 2.5");
    auto press = db->GetVehiclePress(1);
    EXPECT_EQ(std::tuple(press->_id, press->CID, press->StorageLevel, press->StorageLevelUpdateSeconds,
                         press->PressSpeed, press->PressSpeedUpdateSeconds),
              std::tuple(1, 1, 4, 1.5f, 6, 2.5f));

    Exec("INSERT INTO VehiclePressJobs VALUES (80, 1, 70, 100, 300, 120, 4)");
    auto jobs = db->GetVehiclePressJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const VehiclePressJob& j = *jobs[0];
    EXPECT_EQ(std::tuple(j._id, j.VehiclePressID, j.VehiclePartID, j.PressStatus, j.PressDuration,
                         j.PressTimeLeft, j.OutputCount, j.vehicleModel->_id, j.vehicleModel->Modified,
                         j.vehicleModel->vehicle),
              std::tuple(80, 1, 70, 100.f, 300, 120, 4, 40, std::string("mo"), vehicles[0]));
    EXPECT_EQ(j.BonusItem, WarehouseItemsEnum::ScrapMaterial);
    EXPECT_EQ(j.QueryDate, kStartStamp);

    Exec("INSERT INTO CementFactory VALUES (9, 1, 3, 11, 12, 13, 2, 5, 40, 600, 300, 7, 100)");
    auto cf = db->GetCementFactory(1);
    EXPECT_EQ(std::tuple(cf->_id, cf->CID, cf->Level, cf->M1, cf->M2, cf->M3, cf->ManagerID, cf->ToolID,
                         cf->ProductionCount, cf->ProductionDuration, cf->ProductionDurationLeft,
                         cf->Collected, cf->Status),
              std::tuple(9, 1, 3, 11, 12, 13, 2, 5, 40, 600, 300, 7, 100));
}

TEST_F(OperationsTest, AVehicleOutsideTheCatalogueHasNoEntry) {
    Exec("INSERT INTO Vehicles (BID, CID) VALUES (999, 1)");
    auto v = db->GetVehicle(999, 1, 1);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->vehicle);
    EXPECT_FALSE(db->GetVehicle(3, 1, 1)); // wrong catalogue id: no row
}

// ---- Vehicles and parts ------------------------------------------------------------------------

TEST_F(OperationsTest, BuyVehicleStoresTheRoundedPriceAndParksIt) {
    auto v = db->BuyVehicle(3, 1, 150.5f, 1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->_id, 1);
    EXPECT_EQ(v->BuyPrice, 150.5f);
    EXPECT_EQ(v->vehicle, vehicles[0]);
    EXPECT_EQ(v->Created, kStartStamp);
    EXPECT_TRUE(v->Modified.empty());
    EXPECT_EQ(Scalar("SELECT BID || '|' || BuyPrice || '|' || Created || '|' || Modified FROM Vehicles"),
              "3|150.0|" + kStartStamp + "|" + kStartStamp);
    EXPECT_EQ(Scalar("SELECT BID || '|' || Vehicles_id FROM ParkingSlots WHERE PSI = 1"), "3|1");
    EXPECT_EQ(db->GetTotalVehiclesBought(1), 1);
}

TEST_F(OperationsTest, AFailedPurchaseParksNoOtherVehicle) {
    db->BuyVehicle(3, 1, 100, 1);
    Exec("UPDATE ParkingSlots SET BID = 0, Vehicles_id = 0");
    Exec("DROP TABLE Vehicles");
    Exec("CREATE TABLE Vehicles(_id INTEGER PRIMARY KEY ASC)"); // the insert cannot land
    Exec("INSERT INTO Vehicles VALUES (7)");
    auto v = db->BuyVehicle(3, 1, 100, 1);
    EXPECT_EQ(v->_id, -1);
    EXPECT_EQ(Scalar("SELECT BID || '|' || Vehicles_id FROM ParkingSlots WHERE PSI = 1"), "0|0");
}

TEST_F(OperationsTest, APurchaseWhoseSpotCannotBeWrittenIsTakenBack) {
    // The vehicle row lands, the spot's does not: a vehicle on no spot would be paid for and lost.
    Exec("CREATE TRIGGER no_parking BEFORE UPDATE ON ParkingSlots BEGIN SELECT RAISE(ABORT, 'locked'); END");
    auto v = db->BuyVehicle(3, 1, 100, 1);
    EXPECT_EQ(v->_id, -1);
    EXPECT_EQ(Count("Vehicles"), 0);
}

TEST_F(OperationsTest, AMoveKeepsTheCatalogueIdOfAVehicleTheCatalogueLost) {
    Exec("INSERT INTO Vehicles (BID, CID) VALUES (77, 1)");
    Exec("UPDATE ParkingSlots SET BID = 77, Vehicles_id = 1 WHERE PSI = 1");
    db->BuyRamp(1, 1);
    auto v = db->GetVehicle_By_id(1, 1);
    ASSERT_TRUE(v);
    ASSERT_FALSE(v->vehicle);
    EXPECT_EQ(db->MoveVehicleToRamp(*v, 1, 1), 0);
    EXPECT_EQ(Scalar("SELECT BID || '|' || Vehicles_id FROM Ramps WHERE RID = 1"), "77|1");
}

TEST_F(OperationsTest, GetVehiclePartsAttachesByTypeLaterRowWinsUnknownTypeIgnored) {
    Exec("INSERT INTO Vehicles (BID, CID) VALUES (3, 1)");
    auto v = db->GetVehicle_By_id(1, 1);
    db->GetVehicleParts(v);
    for (int type = 1; type <= 7; ++type)
        EXPECT_FALSE(*v->PartField(type)) << type;

    Exec("INSERT INTO UnitParts (CID, UID, UnitPartTypeId, SecondsToDetach) VALUES (1, 1, 3, 10), (1, 1, 3, "
         "20), "
         "(1, 1, 8, 30), (1, 1, 1, 40)");
    db->GetVehicleParts(v);
    ASSERT_TRUE(v->rims);
    EXPECT_EQ(v->rims->SecondsToDetach, 20);
    EXPECT_EQ(v->engine->SecondsToDetach, 40);
    for (int type : {2, 4, 5, 6, 7})
        EXPECT_FALSE(*v->PartField(type)) << type;
}

TEST_F(OperationsTest, VehiclesForSellPartsNeedTheSixPartsBeforeTheBodyCollected) {
    const int allButBody = VehicleWithParts(3, {1, 1, 1, 1, 1, 1, 0});
    VehicleWithParts(3, {1, 1, 1, 1, 0, 1, 1}); // windows still on the ramp
    const int soldOff = VehicleWithParts(5, {1, 1, 1, 1, 1, 1, 1});
    Exec("UPDATE Vehicles SET PartsRemoved = 1 WHERE _id = " + std::to_string(soldOff));
    Exec("INSERT INTO Vehicles (BID, CID) VALUES (3, 1)"); // no parts at all
    const int alsoKept = VehicleWithParts(5, {1, 1, 1, 1, 1, 1, 1});

    auto kept = db->GetVehiclesForSellParts(1);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->_id, allButBody);
    EXPECT_EQ(kept[1]->_id, alsoKept);
    EXPECT_TRUE(kept[0]->engine && kept[0]->body); // read with their parts
}

TEST_F(OperationsTest, PartWritesTargetOneTypeOfOneVehicle) {
    const int a = VehicleWithParts(3, {0, 0, 0, 0, 0, 0, 0});
    const int b = VehicleWithParts(3, {0, 0, 0, 0, 0, 0, 0});
    UnitPartModel battery;
    battery.UID = a;
    battery.UnitPartTypeId = 2;
    db->VehiclePartDetachFinished(1, battery);
    db->CollectVehiclePart(1, battery);
    EXPECT_EQ(Scalar("SELECT group_concat(SecondsToDetach || ':' || Collected) FROM UnitParts WHERE UID = " +
                     std::to_string(a)),
              "30:0,0:1,30:0,30:0,30:0,30:0,30:0");
    EXPECT_EQ(Scalar("SELECT SUM(SecondsToDetach) FROM UnitParts WHERE UID = " + std::to_string(b)), "210");
    db->SellVehiclePart(2, 40.5f, 1);
    EXPECT_EQ(Scalar("SELECT UnitPartSellPrice FROM UnitParts WHERE UnitPartId = 2"), "40.0");
}

// ---- Parking spots and ramps -------------------------------------------------------------------

TEST_F(OperationsTest, SpotsAndRampsNotOwnedReadAsEmptyRecords) {
    auto spot = db->GetParkingSlot(4, 1);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->_id, 0);
    EXPECT_EQ(spot->ParkingSlotId, 0);
    auto ramp = db->GetRampById(3, 1);
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->_id, 0);

    auto bought = db->BuyParkingSlot(4, 1);
    EXPECT_EQ(std::tuple(bought->_id, bought->ParkingSlotId, bought->Level), std::tuple(2, 4, 0));
    EXPECT_EQ(db->GetParkingSlots(1).size(), 2u);
}

TEST_F(OperationsTest, MovingAVehicleEmptiesTheSpotAndFillsTheRamp) {
    auto v = db->BuyVehicle(5, 1, 100, 1);
    db->MoveVehicleToRamp(*v, 1, 1);
    EXPECT_EQ(Scalar("SELECT BID || '|' || Vehicles_id FROM ParkingSlots WHERE PSI = 1"), "0|0");
    EXPECT_EQ(Scalar("SELECT BID || '|' || Vehicles_id FROM Ramps WHERE RID = 1"), "5|1");
    db->RemoveVehicleFromRamp(1, 1);
    EXPECT_EQ(Scalar("SELECT BID || '|' || Vehicles_id FROM Ramps WHERE RID = 1"), "0|0");
}

// ---- Found items and the warehouse -------------------------------------------------------------

TEST_F(OperationsTest, CollectingAFoundItemAddsToTheStock) {
    auto found = std::make_shared<WarehouseItemModel>();
    found->ItemID = 9;
    found->ItemCount = 2;
    auto other = std::make_shared<WarehouseItemModel>();
    other->ItemID = 33;
    other->ItemCount = 5;
    db->AddFoundVehicleWarehouseItems({found, other}, 40);
    auto items40 = db->GetFoundVehicleWarehouseItems(40);
    ASSERT_EQ(items40.size(), 2u);
    EXPECT_EQ(std::tuple(items40[0]->ItemID, items40[0]->VehicleID, items40[0]->ItemCount),
              std::tuple(9, 40, 2));
    EXPECT_EQ(items40[0]->warehouseItem_SO, items[1]);

    db->CollectFromDetachReceivedItems(*items40[0], 1); // a kind never held: a new row
    EXPECT_EQ(Scalar("SELECT ItemID || ':' || ItemCount FROM WarehouseItems"), "9:2");
    db->AddFoundVehicleWarehouseItems({found}, 41);
    db->CollectFromDetachReceivedItems(*db->GetFoundVehicleWarehouseItems(41)[0], 1); // a held kind: added
    EXPECT_EQ(Scalar("SELECT group_concat(ItemID || ':' || ItemCount) FROM WarehouseItems"), "9:4");
    EXPECT_EQ(db->GetFoundVehicleWarehouseItems(40).size(), 1u);
    EXPECT_EQ(db->CountTotalQuantityFromWarehouse(1), 4);

    db->SkipAllDetachReceivedItems(40);
    EXPECT_TRUE(db->GetFoundVehicleWarehouseItems(40).empty());
}

TEST_F(OperationsTest, AFoundItemStaysFoundWhenTheStockCannotTakeIt) {
    Exec("INSERT INTO VehicleWarehouseItems (ItemID, UID, ItemCount) VALUES (9, 40, 2)");
    Exec("DROP TABLE WarehouseItems");
    auto found = db->GetFoundVehicleWarehouseItems(40);
    EXPECT_THROW(db->CollectFromDetachReceivedItems(*found[0], 1), DbError);
    EXPECT_EQ(Count("VehicleWarehouseItems"), 1);
}

TEST_F(OperationsTest, StockReadsLinkTheirCatalogueEntries) {
    EXPECT_EQ(db->CountTotalQuantityFromWarehouse(1), 0);
    EXPECT_FALSE(db->GetItemFromWarehouse(1, 9));
    Exec("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (9, 1, 3), (9, 1, 6), (77, 1, 1)");
    auto last = db->GetItemFromWarehouse(1, 9);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->ItemCount, 6); // the last matching row
    EXPECT_EQ(last->warehouseItem_SO, items[1]);

    LogCapture log;
    auto unknown = db->GetItemFromWarehouse(1, 77); // the catalogue lost this item
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->warehouseItem_SO);
    EXPECT_TRUE(log.contains("item 77"));
    auto all = db->GetItemsFromWarehouse(1);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[2]->warehouseItem_SO);
}

// ---- Buildings ----------------------------------------------------------------------------------

TEST_F(OperationsTest, BuildingsReadAsNotOwnedUntilBought) {
    auto before = db->GetWaterTower(1);
    EXPECT_EQ(std::tuple(before->_id, before->Status), std::tuple(0, 0));
    auto tower = db->BuyWaterTower(1);
    EXPECT_EQ(std::tuple(tower->Status, tower->Level, tower->M1, tower->ProductionCount,
                         tower->ProductionDurationLeft),
              std::tuple(100, 1, 0, 0, 0));
    tower->M1 = 5;
    tower->ProductionCount = 10;
    tower->ProductionDurationLeft = 99;
    tower->Level = 7; // the run state is written, the level is not
    db->SetWaterTowerProduction(*tower, 1);
    auto again = db->GetWaterTower(1);
    EXPECT_EQ(std::tuple(again->M1, again->ProductionCount, again->ProductionDurationLeft, again->Level),
              std::tuple(5, 10, 99, 1));

    EXPECT_EQ(db->GetSolarPanels(1)->Status, 0);
    EXPECT_EQ(db->BuySolarPanels(1)->Status, 100);
    EXPECT_EQ(db->BuyManufactureFactory(1)->Status, 100);
    EXPECT_EQ(db->BuyRepairInstitute(1)->Status, 100);
    EXPECT_EQ(db->BuyCementFactory(1)->Level, 1);
    db->BuyShowroom(1);
    EXPECT_EQ(std::tuple(db->GetShowroom(1)->Level, db->GetShowroom(1)->Status), std::tuple(1, 100));
}

TEST_F(OperationsTest, UpgradesRaiseTheStoredLevelWhateverTheRecordSays) {
    db->UpgradeVehiclePressStorageLevel(1);
    db->UpgradeVehiclePressStorageLevel(1);
    db->UpgradeVehiclePressSpeed(1);
    db->UpgradeWarehouse(1);
    db->UpgradeSellVehiclePartsBuilding(1);
    EXPECT_EQ(db->GetVehiclePress(1)->StorageLevel, 3);
    EXPECT_EQ(db->GetVehiclePress(1)->PressSpeed, 2);
    EXPECT_EQ(db->GetWarehouse(1)->Level, 2);
    EXPECT_EQ(db->GetSellVehiclePartsBuilding(1)->Level, 2);
}

TEST_F(OperationsTest, LearningEndsInExactlyOneScannerRow) {
    InstituteUpgrade u;
    u.UpgradeID = 2;
    u.UpgradeLevel = 2;
    u.UpgradeDuration = 100;
    u.UpgradeDurationLeft = 100;
    db->AddRepairInstituteUpgrade(1, u);
    auto learning = db->GetInstituteUpgrades(1);
    ASSERT_EQ(learning.size(), 1u);
    EXPECT_EQ(std::tuple(learning[0]->CID, learning[0]->UpgradeID, learning[0]->UpgradeDurationLeft,
                         learning[0]->Created),
              std::tuple(1, 2, 100, kStartStamp));

    learning[0]->UpgradeDurationLeft = 40;
    db->SetRepairInstituteUpgradeTime(*learning[0]);
    EXPECT_EQ(db->GetInstituteUpgrades(1)[0]->UpgradeDurationLeft, 40);
    learning[0]->UpgradeDurationLeft = 0;
    db->SetRepairInstituteUpgradeTime(*learning[0]);
    EXPECT_TRUE(db->GetInstituteUpgrades(1).empty());
    auto scanners = db->GetRepairScanners(1);
    ASSERT_EQ(scanners.size(), 1u);
    EXPECT_EQ(std::tuple(scanners[0]->ScannerID, scanners[0]->Total), std::tuple(2, 0));

    db->AddRepairScanner(1, 2, 3);
    db->AddRepairScanner(1, 2, 5); // the new stock, not an amount to add
    scanners = db->GetRepairScanners(1);
    ASSERT_EQ(scanners.size(), 1u);
    EXPECT_EQ(scanners[0]->Total, 5);
}

TEST_F(OperationsTest, TheFirstRunningScanOfARampIsTheOne) {
    RunningRepairScannerModel scan;
    scan.CID = 1;
    scan.RampID = 1;
    scan.ScannerID = 2;
    scan.DurationLeft = 50;
    db->AddRunningRepairScanner(scan);
    scan.DurationLeft = 70;
    db->AddRunningRepairScanner(scan);
    auto first = db->GetRunningRepairScanner(1, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(std::tuple(first->_id, first->DurationLeft, first->Created), std::tuple(1, 50, kStartStamp));
    EXPECT_FALSE(db->GetRunningRepairScanner(1, 2));
    db->RemoveRunningRepairScanner(first->_id);
    EXPECT_EQ(db->GetRunningRepairScanner(1, 1)->DurationLeft, 70);
}

TEST_F(OperationsTest, PressJobsRunAtTheCurrentSpeedAndPayIntoTheStock) {
    const int vid = VehicleWithParts(3, {1, 1, 1, 1, 1, 1, 1}); // press time 600 s, output 4
    auto waiting = db->GetVehiclePartsForPressJob(1);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0]->unitPartModel->UID, vid);
    EXPECT_EQ(waiting[0]->vehicleModel->_id, vid);

    VehiclePressModel press = *db->GetVehiclePress(1);
    press.PressSpeed = 2; // 10 %
    WallClock::advance(60);
    const int jobId = db->AddPressJob(press, *waiting[0]);
    EXPECT_EQ(jobId, 1);
    EXPECT_TRUE(db->GetVehiclePartsForPressJob(1).empty());
    auto jobs = db->GetVehiclePressJobs(press._id);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(std::tuple(jobs[0]->PressDuration, jobs[0]->PressTimeLeft, jobs[0]->OutputCount),
              std::tuple(540, 540, 4));
    EXPECT_EQ(jobs[0]->vehicleModel->Modified, "2024/05/06 07:09:09");

    jobs[0]->PressTimeLeft = 0;
    db->FinishPressJob(*jobs[0]);
    EXPECT_EQ(Scalar("SELECT UnitPartPressStatus FROM UnitParts WHERE UnitPartTypeId = 7"), "2.0");
    db->CollectFromPressBuilding(jobId, 1, 1, jobs[0]->OutputCount);
    EXPECT_TRUE(db->GetVehiclePressJobs(press._id).empty());
    EXPECT_EQ(db->GetItemFromWarehouse(1, 1)->ItemCount, 4);
}

} // namespace
