// The delivery operations of the game-state hub on a small catalogue of its own: which vehicle
// the small truck brings (the first delivery, the level and money bounds, a short catalogue),
// the big truck's three offers, and the purchase with its charge, points and stored row.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/dismantling/ScriptedRandom.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace rm;

namespace {

struct VehicleSpec {
    int minPlayerLevel;
    float minPrice;
    float maxPrice;
    int diamondsForOrder;
};

std::shared_ptr<const Vehicle> MakeVehicle(int id, const VehicleSpec& s) {
    auto v = std::make_shared<Vehicle>();
    v->id = id;
    v->name = "Vehicle " + std::to_string(id);
    v->minPlayerLevel = s.minPlayerLevel;
    v->minPrice = s.minPrice;
    v->maxPrice = s.maxPrice;
    v->DiamondsForOrder = s.diamondsForOrder;
    v->minParkingSpotLevel = 0;
    return v;
}

// maxPrice x 0.8 runs 80, 160, ... 560; the levels needed rise from the fourth vehicle on.
const std::vector<VehicleSpec> kSeven = {{1, 50, 100, 2},  {1, 100, 200, 3}, {1, 150, 300, 4},
                                         {2, 200, 400, 5}, {3, 250, 500, 6}, {6, 300, 600, 7},
                                         {8, 350, 700, 8}};

class DataManagerDeliveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(LocalDateTime{2024, 6, 1, 9, 0, 0});
    }
    void TearDown() override {
        scene.reset();
        PlayerData::Release();
        WallClock::useRealClock();
    }

    DataManager& Start(const std::vector<VehicleSpec>& vehicles) {
        scene = std::make_unique<Scene>();
        hub = scene->createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        Catalogue catalogue;
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            catalogue.Vehicles.push_back(MakeVehicle(static_cast<int>(i) + 1, vehicles[i]));
        for (int id = 1; id <= 6; ++id) {
            auto level = std::make_shared<Level>();
            level->id = id;
            level->MinPoints = id == 1 ? 0 : 1000 * id;
            level->MaxEnergy = 100;
            level->CarDeliverySeconds = 60;
            level->CarDeliveryStaySeconds = 120;
            catalogue.levels.push_back(level);
        }
        hub->SetCatalogue(std::move(catalogue));
        hub->randomSource = draws;
        scene->start();
        EXPECT_TRUE(hub->StartupComplete()) << hub->StartupError();
        return *hub;
    }
    // A company that has bought a vehicle already, at this level and money.
    void Veteran(int level, float money) {
        hub->dbManager->BuyVehicle(1, 1, 10, 1);
        hub->company->Level = level;
        hub->company->Money = money;
    }

    test::TempDir dir;
    std::shared_ptr<test::ScriptedRandom> draws = std::make_shared<test::ScriptedRandom>();
    std::unique_ptr<Scene> scene;
    DataManager* hub = nullptr;
};

struct FirstCase {
    float drawn;
    float price;
};

class FirstDelivery : public DataManagerDeliveryTest, public ::testing::WithParamInterface<FirstCase> {};

TEST_P(FirstDelivery, IsTheFirstCatalogueVehicleAndAPriceAbove500Becomes385) {
    // Priced up to 800, so the draw can pass the 500 a new company could never pay.
    Start({{3, 100, 1000, 5}, {1, 10, 20, 1}});
    draws->pushFloat(GetParam().drawn);
    auto offer = hub->GetVehicleToBuy();
    ASSERT_TRUE(offer && offer->vehicle);
    EXPECT_EQ(offer->vehicle->id, 1) << "the level bound does not apply to the first delivery";
    EXPECT_FLOAT_EQ(offer->BuyPrice, GetParam().price);
    ASSERT_EQ(draws->floatRanges.size(), 1u);
    EXPECT_FLOAT_EQ(draws->floatRanges[0].first, 100);
    EXPECT_FLOAT_EQ(draws->floatRanges[0].second, 800);
    EXPECT_TRUE(draws->intRanges.empty());
    EXPECT_EQ(offer->_id, 0) << "an offer is not a record yet";
}

INSTANTIATE_TEST_SUITE_P(Prices, FirstDelivery,
                         ::testing::Values(FirstCase{800, 385}, FirstCase{500.5f, 385}, FirstCase{500, 500},
                                           FirstCase{100, 100}),
                         [](const auto& i) {
                             return test::CaseName("Drawn", i.param.drawn, "Price", i.param.price);
                         });

struct WholeDollarCase {
    float drawn;
    float price; // halves to even
};

class OfferInWholeDollars : public DataManagerDeliveryTest,
                            public ::testing::WithParamInterface<WholeDollarCase> {};

// The price an offer shows is the price charged and the price the save keeps.
TEST_P(OfferInWholeDollars, IsShownChargedAndStoredAlike) {
    Start({{3, 100, 1000, 5}, {1, 10, 20, 1}});
    hub->company->Money = 500;
    draws->pushFloat(GetParam().drawn);
    auto offer = hub->GetVehicleToBuy();
    ASSERT_TRUE(offer && offer->vehicle);
    EXPECT_FLOAT_EQ(offer->BuyPrice, GetParam().price);
    auto vm = hub->BuyVehicle(*offer, 1, false);
    ASSERT_TRUE(vm);
    EXPECT_FLOAT_EQ(hub->company->Money, 500 - GetParam().price);
    EXPECT_FLOAT_EQ(hub->dbManager->GetCompany(1)->Money, 500 - GetParam().price);
    auto stored = hub->dbManager->GetVehicle_By_id(vm->_id, 1);
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->BuyPrice, vm->BuyPrice);
}

INSTANTIATE_TEST_SUITE_P(Sales, OfferInWholeDollars,
                         ::testing::Values(WholeDollarCase{204.35f, 204}, WholeDollarCase{204.65f, 205},
                                           WholeDollarCase{204.5f, 204}, WholeDollarCase{205.5f, 206},
                                           WholeDollarCase{499.5f, 500}),
                         [](const auto& i) {
                             return test::CaseName("Drawn", i.param.drawn, "Price", i.param.price);
                         });

struct BoundCase {
    const char* name;
    int level;
    float money;
    std::optional<int> bound; // the integer draw asked for, none when there is nothing to draw
};

class ChoiceBound : public DataManagerDeliveryTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(ChoiceBound, LimitsTheDrawByLevelAndMoney) {
    const BoundCase& c = GetParam();
    Start(kSeven);
    Veteran(c.level, c.money);
    if (c.bound)
        draws->pushInt(*c.bound - 1);
    draws->pushFloat(42);
    auto offer = hub->GetVehicleToBuy();
    ASSERT_TRUE(offer && offer->vehicle);
    if (c.bound) {
        ASSERT_EQ(draws->intRanges.size(), 1u);
        EXPECT_EQ(draws->intRanges[0], std::make_pair(0, *c.bound));
        EXPECT_EQ(offer->vehicle->id, *c.bound) << "the last index of the range was drawn";
    } else {
        EXPECT_TRUE(draws->intRanges.empty());
        EXPECT_EQ(offer->vehicle->id, 1);
    }
    const Vehicle& v = *offer->vehicle;
    ASSERT_EQ(draws->floatRanges.size(), 1u);
    EXPECT_FLOAT_EQ(draws->floatRanges[0].first, v.minPrice);
    EXPECT_FLOAT_EQ(draws->floatRanges[0].second, v.maxPrice * 0.8f);
    EXPECT_FLOAT_EQ(offer->BuyPrice, 42);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ChoiceBound,
                         ::testing::Values(
                             // The fourth vehicle needs level 2: the choice ends one place before it.
                             BoundCase{"LevelEndsOnePlaceBefore", 1, 10000, 2},
                             BoundCase{"LevelTwo", 2, 10000, 3}, BoundCase{"LevelThree", 3, 10000, 4},
                             // 160 > 150 at the second vehicle: max(1, 5).
                             BoundCase{"MoneyEndsAtFiveAtLeast", 1, 150, 5},
                             // At the third vehicle 240 > 200, but the level test of the fourth comes later.
                             BoundCase{"MoneyBeforeLevel", 2, 200, 5},
                             // Level 5 and up may get anything, even what its level would not allow.
                             BoundCase{"LevelFiveTakesTheWholeList", 5, 0, 7},
                             BoundCase{"LevelSix", 6, 10000, 7}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DataManagerDeliveryTest, ABoundOfOneOrLessDrawsNoIndexAndTakesTheFirstVehicle) {
    // The second vehicle needs level 2: bound 0 for a level-1 company.
    Start({{1, 10, 20, 1}, {2, 10, 20, 1}, {3, 10, 20, 1}});
    Veteran(1, 10000);
    draws->pushFloat(12);
    auto offer = hub->GetVehicleToBuy();
    ASSERT_TRUE(offer && offer->vehicle);
    EXPECT_EQ(offer->vehicle->id, 1);
    EXPECT_TRUE(draws->intRanges.empty());
}

TEST_F(DataManagerDeliveryTest, AShortCatalogueNeverHandsOutAnEntryItDoesNotHave) {
    // Too poor for the second vehicle: the rule's bound is 5, the list holds 3.
    Start({{1, 10, 20, 1}, {1, 100, 200, 1}, {1, 100, 300, 1}});
    Veteran(1, 50);
    draws->pushInt(2);
    draws->pushFloat(150);
    auto offer = hub->GetVehicleToBuy();
    ASSERT_TRUE(offer && offer->vehicle);
    ASSERT_EQ(draws->intRanges.size(), 1u);
    EXPECT_EQ(draws->intRanges[0], std::make_pair(0, 3));
    EXPECT_EQ(offer->vehicle->id, 3);
}

TEST_F(DataManagerDeliveryTest, BigTruckOffersThreeDifferentVehiclesByMoneyAndDiamonds) {
    Start(kSeven);
    hub->company->Level = 3;
    hub->company->Money = 200;            // 0.8 x max: vehicles 1, 2; 0.4 x max: 1 to 5
    PlayerData::instance()->diamonds = 5; // DiamondsForOrder - 1 <= 5: vehicles 1 to 5
    // Offer 0 from {1, 2} takes index 1 (vehicle 2); offer 1 from {1, 3, 4, 5} takes index 0
    // (vehicle 1); offer 2 from {3, 4, 5} takes index 2 (vehicle 5).
    draws->pushInt(1);
    draws->pushInt(0);
    draws->pushInt(2);
    for (float p : {110.f, 60.f, 260.f})
        draws->pushFloat(p);
    auto offers = hub->GetVehiclesForBigTruck();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0]->vehicle->id, 2);
    EXPECT_EQ(offers[1]->vehicle->id, 1);
    EXPECT_EQ(offers[2]->vehicle->id, 5);
    ASSERT_EQ(draws->intRanges.size(), 3u);
    EXPECT_EQ(draws->intRanges[0], std::make_pair(0, 2));
    EXPECT_EQ(draws->intRanges[1], std::make_pair(0, 4));
    EXPECT_EQ(draws->intRanges[2], std::make_pair(0, 3));
    EXPECT_FLOAT_EQ(offers[0]->BuyPrice, 110);
    EXPECT_FLOAT_EQ(offers[1]->BuyPrice, 60);
    EXPECT_FLOAT_EQ(draws->floatRanges[2].second, 500 * 0.8f);
}

TEST_F(DataManagerDeliveryTest, BigTruckFallsBackOnTheFirstThreeCatalogueVehicles) {
    Start(kSeven);
    hub->company->Money = 0;
    PlayerData::instance()->diamonds = 0;
    for (int i = 0; i < 3; ++i)
        draws->pushFloat(70);
    auto offers = hub->GetVehiclesForBigTruck();
    ASSERT_EQ(offers.size(), 3u);
    // Offer 2 could take vehicle 1 (its order costs 2 - 1 = 1 diamond, more than 0): no.
    EXPECT_EQ(offers[0]->vehicle->id, 1);
    EXPECT_EQ(offers[1]->vehicle->id, 2);
    EXPECT_EQ(offers[2]->vehicle->id, 3);
    EXPECT_TRUE(draws->intRanges.empty());
}

struct PurchaseCase {
    const char* name;
    int level;
    bool withDiamonds;
    float price;
    float moneyAfter;
    std::int64_t points;
    int storedPrice; // halves to even
};

class Purchase : public DataManagerDeliveryTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, StoresTheVehicleOnTheSpotChargesAndAwardsPoints) {
    const PurchaseCase& c = GetParam();
    Start(kSeven);
    hub->company->Level = c.level;
    hub->company->Money = 500;
    hub->company->Points = 0;
    float moneyEvent = -1;
    hub->OnMoneyChanged.add([&](float m) { moneyEvent = m; });
    VehicleModel offer;
    offer.vehicle = hub->Vehicles[1];
    offer.BuyPrice = c.price;
    auto vm = hub->BuyVehicle(offer, 1, c.withDiamonds);
    ASSERT_TRUE(vm);
    EXPECT_GT(vm->_id, 0);
    EXPECT_EQ(vm->vehicle, hub->Vehicles[1]);
    EXPECT_FLOAT_EQ(vm->BuyPrice, c.price) << "the record in memory keeps the price unrounded";
    EXPECT_FLOAT_EQ(hub->company->Money, c.moneyAfter);
    EXPECT_EQ(hub->company->Points, c.points);
    if (!c.withDiamonds) {
        EXPECT_FLOAT_EQ(moneyEvent, c.moneyAfter) << "the status bar hears of the new balance";
    }

    auto stored = hub->dbManager->GetVehicle_By_id(vm->_id, 1);
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->BuyPrice, static_cast<float>(c.storedPrice));
    auto spot = hub->dbManager->GetParkingSlot(1, 1);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->Vehicles_id, vm->_id);
    EXPECT_EQ(spot->Vehicle_Catalogue_ID, 2);
    EXPECT_FLOAT_EQ(hub->dbManager->GetCompany(1)->Money,
                    c.withDiamonds ? 500.f : std::nearbyint(c.moneyAfter));
}

INSTANTIATE_TEST_SUITE_P(Sales, Purchase,
                         ::testing::Values(PurchaseCase{"BelowLevelFour", 3, false, 120.5f, 379.5f, 5, 120},
                                           PurchaseCase{"FromLevelFour", 4, false, 121.5f, 378.5f, 11, 122},
                                           PurchaseCase{"WithDiamondsCostsNoMoney", 1, true, 150, 500, 5,
                                                        150}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DataManagerDeliveryTest, AnOfferWithoutACatalogueVehicleIsNotSoldOrCharged) {
    Start(kSeven);
    VehicleModel offer;
    offer.BuyPrice = 100;
    test::LogCapture log;
    EXPECT_EQ(hub->BuyVehicle(offer, 1, false), nullptr);
    EXPECT_FLOAT_EQ(hub->company->Money, 500);
    EXPECT_EQ(hub->dbManager->GetTotalVehiclesBought(1), 0);
    EXPECT_TRUE(log.contains("no catalogue vehicle"));
}

TEST_F(DataManagerDeliveryTest, SaveDeliveryTimeStoresTheCountdownOrTheValueGiven) {
    Start(kSeven);
    hub->company->SecondsToNextUnit = 37;
    hub->SaveDeliveryTime();
    EXPECT_EQ(hub->dbManager->GetCompany(1)->SecondsToNextUnit, 37);
    hub->SaveDeliveryTime(95);
    EXPECT_EQ(hub->dbManager->GetCompany(1)->SecondsToNextUnit, 95);
    EXPECT_EQ(hub->company->SecondsToNextUnit, 37) << "the record in memory keeps its own";
}

} // namespace
