// The warehouse operations of the game-state hub on a real save: the capacity of each level,
// the upgrade charge, the three stock writes with their deletions and money, and the space
// test at its boundary, with and without the building in the scene.
#include "core/DataManagerWarehouse.h"

#include "core/actions/ShortfallPrompts.h"
#include "core/economy/EconomyFixture.h"
#include "core/model/VehicleModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "support/CaseName.h"
#include "support/SaveRefusal.h"

#include <climits>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

constexpr int kBolts = 7;
constexpr int kCement = 9;

class FakeWarehouse : public Component, public IWarehouseBuilding {
  public:
    WarehouseModel model;
    WarehouseModel* GetWarehouse() override { return &model; }
    void OnClick() override {}
    void ShowPopup() override {}
};

class WarehouseStockTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        hub = StartHub(scene);
        ASSERT_TRUE(hub->company);
    }
    // ItemID -> count as the save holds it now.
    std::map<int, int> Stock() {
        std::map<int, int> out;
        for (const auto& row : hub->GetWarehouseItems())
            out[row->ItemID] += row->ItemCount;
        return out;
    }
    void Hold(int itemId, int count) { hub->UpdateWarehouseItemQuantity(itemId, count); }
    WarehouseItemModel WithCount(int itemId, int count) {
        WarehouseItemModel m;
        m.ItemID = itemId;
        m.ItemCount = count;
        return m;
    }
    void RaiseStoredLevelTo(int level) {
        while (hub->GetWarehouse()->Level < level)
            hub->dbManager->UpgradeWarehouse(hub->company->CID);
    }

    Scene scene;
    DataManager* hub = nullptr;
};

struct CapacityCase {
    int level;
    int capacity;
};

class WarehouseCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(WarehouseCapacity, FollowsTheTableThen250PerLevel) {
    WarehouseModel m;
    m.Level = GetParam().level;
    EXPECT_EQ(m.GetStorageLimit(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Levels, WarehouseCapacity,
                         ::testing::Values(CapacityCase{1, 150}, CapacityCase{9, 1500},
                                           CapacityCase{10, 1750}, CapacityCase{12, 2250},
                                           CapacityCase{13, 2500}, CapacityCase{14, 2500},
                                           CapacityCase{15, 2750}, CapacityCase{16, 3000},
                                           CapacityCase{40, 9000}),
                         [](const auto& i) { return test::CaseName("Level", i.param.level); });

TEST_F(WarehouseStockTest, ANewCompanyHasAnEmptyLevelOneWarehouse) {
    const auto warehouse = hub->GetWarehouse();
    EXPECT_EQ(warehouse->Level, 1);
    EXPECT_EQ(warehouse->GetStorageLimit(), 150);
    EXPECT_TRUE(hub->GetWarehouseItems().empty());
    EXPECT_EQ(hub->CountTotalItemsInWarehouse(), 0);
    EXPECT_EQ(hub->GetItemFromWarehouse(kBolts), nullptr);
}

TEST_F(WarehouseStockTest, UpgradeChargesItsCurrencyAndRaisesTheStoredLevel) {
    const int diamonds = PlayerData::instance()->GetDiamonds();
    hub->UpgradeWarehouse(300, CurrencyType::DOLLAR);
    EXPECT_FLOAT_EQ(hub->company->Money, 200.f);
    EXPECT_FLOAT_EQ(Stored(*hub)->Money, 200.f);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds);
    EXPECT_EQ(hub->GetWarehouse()->Level, 2);

    hub->UpgradeWarehouse(diamonds, CurrencyType::DIAMOND);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 0);
    EXPECT_FLOAT_EQ(hub->company->Money, 200.f);
    EXPECT_EQ(hub->GetWarehouse()->Level, 3);
}

TEST_F(WarehouseStockTest, AddingByIdCreatesThenAddsAndNeverDeletes) {
    Hold(kBolts, 4);
    Hold(kBolts, 3);
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBolts, 7}}));
    Hold(kBolts, -7);
    ASSERT_NE(hub->GetItemFromWarehouse(kBolts), nullptr);
    EXPECT_EQ(hub->GetItemFromWarehouse(kBolts)->ItemCount, 0);
    EXPECT_EQ(hub->GetWarehouseItems().size(), 1u);
}

TEST_F(WarehouseStockTest, AddWarehouseItemInsertsARowForTheCompany) {
    hub->AddWarehouseItem(WithCount(kCement, 12));
    const auto row = hub->GetItemFromWarehouse(kCement);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ItemCount, 12);
    EXPECT_EQ(row->CID, hub->company->CID);
    EXPECT_EQ(hub->CountTotalItemsInWarehouse(), 12);
}

// The count-only write: what is held before, the count the caller sets, what is held after
// (nullopt: no row).
struct CountOnlyCase {
    const char* name;
    std::optional<int> before;
    int newCount;
    std::optional<int> after;
};

class CountOnlyWrite : public WarehouseStockTest, public ::testing::WithParamInterface<CountOnlyCase> {};

TEST_P(CountOnlyWrite, StoresDeletesOrInsertsByTheStoredRow) {
    const CountOnlyCase& c = GetParam();
    Hold(kCement, 5); // another kind, which must stay as it is
    if (c.before)
        Hold(kBolts, *c.before);
    // A record made before its row existed: _id 0 must still reach the stored row.
    hub->UpdateWarehouseItemQuantity(WithCount(kBolts, c.newCount));
    const auto row = hub->GetItemFromWarehouse(kBolts);
    ASSERT_EQ(row != nullptr, c.after.has_value());
    if (row) {
        EXPECT_EQ(row->ItemCount, *c.after);
    }
    EXPECT_EQ(hub->GetItemFromWarehouse(kCement)->ItemCount, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, CountOnlyWrite,
                         ::testing::Values(CountOnlyCase{"lowered", 10, 4, 4},
                                           CountOnlyCase{"raised", 10, 25, 25},
                                           CountOnlyCase{"toZero", 10, 0, std::nullopt},
                                           CountOnlyCase{"belowZero", 10, -3, std::nullopt},
                                           CountOnlyCase{"newRow", std::nullopt, 6, 6},
                                           CountOnlyCase{"noRowZero", std::nullopt, 0, std::nullopt},
                                           CountOnlyCase{"noRowNegative", std::nullopt, -2, std::nullopt}),
                         [](const auto& p) { return std::string(p.param.name); });

// The priced write: held before, the new count, the price, the result, held after and the
// money after (the company starts with 500).
struct PricedCase {
    const char* name;
    std::optional<int> before;
    int newCount;
    float price;
    bool result;
    std::optional<int> after;
    float money;
};

class PricedWrite : public WarehouseStockTest, public ::testing::WithParamInterface<PricedCase> {};

TEST_P(PricedWrite, SettlesStockAndMoneyTogether) {
    const PricedCase& c = GetParam();
    if (c.before)
        Hold(kBolts, *c.before);
    std::optional<WarehouseItemModel> m;
    if (auto stored = hub->GetItemFromWarehouse(kBolts))
        m = *stored;
    else
        m = WithCount(kBolts, 0);
    m->ItemCount = c.newCount;

    EXPECT_EQ(hub->UpdateWarehouseItemQuantity(*m, c.price), c.result);
    const auto row = hub->GetItemFromWarehouse(kBolts);
    ASSERT_EQ(row != nullptr, c.after.has_value());
    if (row) {
        EXPECT_EQ(row->ItemCount, *c.after);
    }
    EXPECT_FLOAT_EQ(hub->company->Money, c.money);
    EXPECT_FLOAT_EQ(Stored(*hub)->Money, c.money);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PricedWrite,
    ::testing::Values(
        PricedCase{"saleOfSome", 10, 6, 120.f, true, 6, 620.f},
        PricedCase{"saleOfAllDeletes", 10, 0, 300.f, true, std::nullopt, 800.f},
        PricedCase{"saleBelowZeroRefused", 3, -1, 80.f, false, 3, 500.f},
        PricedCase{"saleOfNothingHeldRefused", std::nullopt, 0, 80.f, false, std::nullopt, 500.f},
        PricedCase{"paidForNoUnitRefused", 3, 3, 80.f, false, 3, 500.f},
        PricedCase{"paidForMoreRefused", 3, 7, 80.f, false, 3, 500.f},
        PricedCase{"chargedForFewerRefused", 4, 2, -20.f, false, 4, 500.f},
        PricedCase{"chargedForNothingNewRefused", std::nullopt, 0, -20.f, false, std::nullopt, 500.f},
        PricedCase{"purchaseAddsToRow", 4, 9, -200.f, true, 9, 300.f},
        PricedCase{"purchaseMakesRow", std::nullopt, 5, -150.f, true, 5, 350.f},
        PricedCase{"purchaseOfExactlyTheMoney", std::nullopt, 5, -500.f, true, 5, 0.f},
        PricedCase{"purchaseShortOfMoney", 4, 9, -500.01f, false, 4, 500.f},
        PricedCase{"freeKeepsRowAtZero", 4, 0, 0.f, true, 0, 500.f},
        PricedCase{"freeMakesRow", std::nullopt, 8, 0.f, true, 8, 500.f},
        PricedCase{"nonFiniteRefused", 4, 9, std::numeric_limits<float>::quiet_NaN(), false, 4, 500.f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WarehouseStockTest, CountSumsEveryKind) {
    Hold(kBolts, 40);
    Hold(kCement, 2);
    Hold(3, 8);
    EXPECT_EQ(hub->CountTotalItemsInWarehouse(), 50);
}

// Space at level 1 (150): stock held, quantity asked, fits.
struct SpaceCase {
    int held;
    int qty;
    bool fits;
};

class SpaceTest : public WarehouseStockTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceTest, EqualToTheCapacityFitsOneMoreDoesNot) {
    if (GetParam().held > 0)
        Hold(kBolts, GetParam().held);
    EXPECT_EQ(hub->HasWarehouse_AvailableSpace(GetParam().qty), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(Level1, SpaceTest,
                         ::testing::Values(SpaceCase{0, 150, true}, SpaceCase{0, 151, false},
                                           SpaceCase{149, 1, true}, SpaceCase{149, 2, false},
                                           SpaceCase{150, 0, true}, SpaceCase{150, 1, false},
                                           SpaceCase{100, INT_MAX, false}),
                         [](const auto& i) {
                             return test::CaseName("Held", i.param.held, "Adding", i.param.qty);
                         });

TEST_F(WarehouseStockTest, SpaceFollowsTheBuildingsRecordOverTheStoredOne) {
    auto* building = scene.createObject("WarehouseController")->addComponent<FakeWarehouse>();
    building->model.Level = 15; // 2750, while the save still says level 1
    EXPECT_EQ(hub->WarehouseBuilding(), building);
    Hold(kBolts, 2700);
    EXPECT_TRUE(hub->HasWarehouse_AvailableSpace(50));
    EXPECT_FALSE(hub->HasWarehouse_AvailableSpace(51));
}

TEST_F(WarehouseStockTest, WithoutABuildingTheStoredLevelCounts) {
    EXPECT_EQ(hub->WarehouseBuilding(), nullptr);
    RaiseStoredLevelTo(14);
    Hold(kBolts, 2500);
    EXPECT_TRUE(hub->HasWarehouse_AvailableSpace(0));
    EXPECT_FALSE(hub->HasWarehouse_AvailableSpace(1));
    RaiseStoredLevelTo(15);
    EXPECT_TRUE(hub->HasWarehouse_AvailableSpace(250));
}

TEST_F(WarehouseStockTest, WithoutACompanyNothingIsWrittenOrAllowed) {
    Hold(kBolts, 5);
    auto company = hub->company;
    hub->company.reset();
    LogCapture log;
    hub->UpdateWarehouseItemQuantity(kBolts, 5);
    EXPECT_FALSE(hub->UpdateWarehouseItemQuantity(WithCount(kBolts, 1), -1.f));
    EXPECT_FALSE(hub->HasWarehouse_AvailableSpace(1));
    EXPECT_EQ(hub->CountTotalItemsInWarehouse(), 0);
    EXPECT_TRUE(hub->GetWarehouseItems().empty());
    EXPECT_TRUE(log.contains("there is no company"));
    hub->company = company;
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBolts, 5}}));
}

// ---- Found items into the stock ----------------------------------------------------------------
// The collection is the stock and the found row's delete in one unit: whichever of them the save
// refuses, the item stays found with nothing added, and it is collected whole once the save
// takes writes again.

struct FoundCase {
    const char* name;
    int held; // of the found kind before
    const char* table;
    const char* event;
};

class FoundItemCollection : public WarehouseStockTest, public ::testing::WithParamInterface<FoundCase> {
  protected:
    std::shared_ptr<Vehicle_Warehouse_Item> Found(int itemId, int count, int vehicleId = 40) {
        auto item = std::make_shared<WarehouseItemModel>();
        item->ItemID = itemId;
        item->ItemCount = count;
        hub->dbManager->AddFoundVehicleWarehouseItems({item}, vehicleId);
        auto found = hub->dbManager->GetFoundVehicleWarehouseItems(vehicleId);
        return found.empty() ? nullptr : found.back();
    }
};

TEST_P(FoundItemCollection, ARefusedWriteLeavesTheItemFoundAndNothingAdded) {
    const FoundCase& c = GetParam();
    if (c.held > 0)
        Hold(kCement, c.held);
    const auto found = Found(kCement, 4);
    ASSERT_NE(found, nullptr);
    const std::map<int, int> before = Stock();
    {
        SaveRefusal refusal(*hub->dbManager, c.table, c.event);
        EXPECT_FALSE(hub->CollectFromDetachReceivedItems(*found));
        EXPECT_EQ(Stock(), before);
        EXPECT_EQ(hub->dbManager->GetFoundVehicleWarehouseItems(40).size(), 1u);
    }
    EXPECT_TRUE(hub->CollectFromDetachReceivedItems(*found));
    EXPECT_EQ(Stock(), (std::map<int, int>{{kCement, c.held + 4}}));
    EXPECT_TRUE(hub->dbManager->GetFoundVehicleWarehouseItems(40).empty());
}

INSTANTIATE_TEST_SUITE_P(Save, FoundItemCollection,
                         ::testing::Values(FoundCase{"TheFoundRowsDelete", 0, "VehicleWarehouseItems",
                                                     "DELETE"},
                                           FoundCase{"ANewStockRow", 0, "WarehouseItems", "INSERT"},
                                           FoundCase{"AHeldStockRow", 3, "WarehouseItems", "UPDATE"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FoundItemCollection, WithoutRoomTheWarehousePromptOpensAndTheItemStaysFound) {
    std::vector<Shortfall> prompts;
    SetShortfallPrompt(Shortfall::Space, [&](const ActionCheck& c) { prompts.push_back(c.shortfall); });
    Hold(kBolts, 148); // of 150
    const auto found = Found(kCement, 3);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(hub->CollectFromDetachReceivedItems(*found));
    SetShortfallPrompt(Shortfall::Space, {});
    EXPECT_EQ(prompts, std::vector<Shortfall>{Shortfall::Space});
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBolts, 148}}));
    EXPECT_EQ(hub->dbManager->GetFoundVehicleWarehouseItems(40).size(), 1u);
    found->ItemCount = 2; // exactly the room left
    hub->dbManager->CreateCommand(
        fmt::format("UPDATE VehicleWarehouseItems SET ItemCount = 2 WHERE _id = {}", found->_id));
    EXPECT_TRUE(hub->CollectFromDetachReceivedItems(*found));
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBolts, 148}, {kCement, 2}}));
}

TEST_F(FoundItemCollection, SkippingDropsEveryFoundItemOfTheVehicleOnly) {
    Found(kCement, 3, 40);
    Found(kBolts, 1, 40);
    Found(kBolts, 2, 41);
    VehicleModel vehicle;
    vehicle._id = 40;
    {
        SaveRefusal refusal(*hub->dbManager, "VehicleWarehouseItems", "DELETE");
        hub->SkipAllDetachReceivedItems(vehicle);
        EXPECT_EQ(hub->dbManager->GetFoundVehicleWarehouseItems(40).size(), 2u);
    }
    hub->SkipAllDetachReceivedItems(vehicle);
    EXPECT_TRUE(hub->dbManager->GetFoundVehicleWarehouseItems(40).empty());
    EXPECT_EQ(hub->dbManager->GetFoundVehicleWarehouseItems(41).size(), 1u);
    EXPECT_TRUE(Stock().empty());
}

} // namespace
