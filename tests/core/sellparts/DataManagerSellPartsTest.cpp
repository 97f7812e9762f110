// The parts-sales operations of the game-state hub on a real save: which vehicles the building
// holds, its capacity by level and the space check the ramp makes, the upgrade charge, and the
// sale of one part with its stored price, points and money.
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/sellparts/SellPartsFixture.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class DataManagerSellParts : public SellPartsFixture {
  protected:
    void SetUp() override {
        SellPartsFixture::SetUp();
        hub = StartHub(scene);
        ASSERT_NE(hub, nullptr);
    }
    std::vector<int> ListedIds() {
        std::vector<int> ids;
        for (const auto& vm : hub->GetVehiclesForSellParts())
            ids.push_back(vm->_id);
        return ids;
    }

    Scene scene;
    DataManager* hub = nullptr;
};

TEST_F(DataManagerSellParts, ANewCompanyHasTheBuildingAtLevelOne) {
    const auto building = hub->GetSellVehiclePartsBuilding();
    EXPECT_EQ(building->Level, 1);
    EXPECT_EQ(building->GetStockLimit(), 6);
    EXPECT_TRUE(hub->HasSellVehiclePartsBuilding_AvailableSpace());
}

TEST_F(DataManagerSellParts, ListsOnlyVehiclesWithTheirSixSellablePartsCollected) {
    const auto full = Stripped(*hub);
    const auto bodyStillOn = Stripped(*hub, kSellableTypes);
    Stripped(*hub, {1, 2, 3, 4, 5});                    // fluid still on
    Stripped(*hub, kAllSevenTypes, {1, 2, 3, 4, 5, 7}); // no fluid row at all
    Stripped(*hub, {}, {});                             // never dismantled
    const auto sold = Stripped(*hub);
    hub->SetVehiclePartsRemoved(*sold);

    EXPECT_EQ(ListedIds(), (std::vector<int>{full->_id, bodyStillOn->_id}));
    EXPECT_EQ(hub->CountTotalVehiclesForSellParts(), 2);
    EXPECT_EQ(StoredPartsRemoved(sold->_id), 1);

    const auto listed = hub->GetVehiclesForSellParts();
    ASSERT_FALSE(listed.empty());
    for (int type = 1; type <= 7; ++type)
        EXPECT_TRUE(*listed.front()->PartField(type)) << "part type " << type << " not loaded";
}

TEST_F(DataManagerSellParts, CapacityByStoredLevel) {
    struct Case {
        int level;
        int capacity;
    };
    // 13 is the last level of the table; 14 is past the price table and takes the six-per-level
    // rule counted from 15, so it holds no more than 13.
    for (const Case c : {Case{1, 6}, Case{2, 12}, Case{13, 78}, Case{14, 78}, Case{15, 84}, Case{16, 90}}) {
        SetBuildingLevel(c.level);
        const auto building = hub->GetSellVehiclePartsBuilding();
        EXPECT_EQ(building->Level, c.level);
        EXPECT_EQ(building->GetStockLimit(), c.capacity) << "level " << c.level;
    }
}

TEST_F(DataManagerSellParts, SpaceRunsOutWhenTheCountReachesTheCapacity) {
    for (int i = 0; i < 5; ++i)
        Stripped(*hub);
    EXPECT_TRUE(hub->HasSellVehiclePartsBuilding_AvailableSpace()) << "5 of 6";
    const auto sixth = Stripped(*hub);
    EXPECT_FALSE(hub->HasSellVehiclePartsBuilding_AvailableSpace()) << "6 of 6 is full";
    // A vehicle that is not listed takes no room.
    Stripped(*hub, {1, 2, 3});
    EXPECT_EQ(hub->CountTotalVehiclesForSellParts(), 6);

    hub->SetVehiclePartsRemoved(*sixth);
    EXPECT_TRUE(hub->HasSellVehiclePartsBuilding_AvailableSpace()) << "a vehicle left";
    Stripped(*hub);
    EXPECT_FALSE(hub->HasSellVehiclePartsBuilding_AvailableSpace());
    // The check reads the row afresh, so an upgrade counts at once.
    hub->UpgradeSellVehiclePartsBuilding(0, CurrencyType::DOLLAR);
    EXPECT_TRUE(hub->HasSellVehiclePartsBuilding_AvailableSpace()) << "6 of 12";
}

TEST_F(DataManagerSellParts, UpgradeChargesItsCurrencyAndRaisesTheStoredLevel) {
    const float money = hub->company->Money;
    const int diamonds = PlayerData::instance()->GetDiamonds();
    hub->UpgradeSellVehiclePartsBuilding(300, CurrencyType::DOLLAR);
    EXPECT_FLOAT_EQ(hub->company->Money, money - 300);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds);
    EXPECT_FLOAT_EQ(hub->dbManager->GetCompany(1)->Money, money - 300);
    EXPECT_EQ(hub->GetSellVehiclePartsBuilding()->Level, 2);

    hub->UpgradeSellVehiclePartsBuilding(5, CurrencyType::DIAMOND);
    EXPECT_FLOAT_EQ(hub->company->Money, money - 300);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds - 5);
    EXPECT_EQ(hub->GetSellVehiclePartsBuilding()->Level, 3);
}

TEST_F(DataManagerSellParts, SaleStoresWholeDollarsAndPaysTheExactOffer) {
    struct Case {
        float offer;
        double stored;
    };
    // Halves go to the even dollar.
    const std::vector<Case> cases{{87.25f, 87}, {86.5f, 86}, {87.5f, 88}, {120.75f, 121}};
    const auto vm = Stripped(*hub);
    int type = 1;
    for (const Case c : cases) {
        const int partId = (*vm->PartField(type++))->UnitPartId;
        const float before = hub->company->Money;
        ASSERT_TRUE(hub->SellVehiclePart(partId, c.offer));
        EXPECT_DOUBLE_EQ(StoredSellPrice(partId), c.stored) << c.offer;
        EXPECT_FLOAT_EQ(hub->company->Money, before + c.offer) << c.offer;
    }
    EXPECT_FLOAT_EQ(hub->dbManager->GetCompany(1)->Money, std::nearbyint(hub->company->Money));
}

TEST_F(DataManagerSellParts, PointsPerPartByCompanyLevel) {
    struct Case {
        int level;
        int points;
    };
    const auto vm = Stripped(*hub);
    int type = 1;
    for (const Case c : {Case{1, 5}, Case{3, 5}, Case{4, 11}}) {
        hub->company->Level = c.level;
        const auto before = hub->company->Points;
        ASSERT_TRUE(hub->SellVehiclePart((*vm->PartField(type++))->UnitPartId, 50));
        EXPECT_EQ(hub->company->Points - before, c.points) << "level " << c.level;
    }
}

TEST_F(DataManagerSellParts, RefusesAPriceThatWouldReadBackAsUnsold) {
    const auto vm = Stripped(*hub);
    const int partId = vm->engine->UnitPartId;
    const float money = hub->company->Money;
    const auto points = hub->company->Points;
    // 0.5 is stored as 0 (halves to even), so it is refused with the rest.
    for (const float bad : {0.f, 0.3f, 0.5f, -10.f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        LogCapture log;
        EXPECT_FALSE(hub->SellVehiclePart(partId, bad)) << bad;
        EXPECT_TRUE(log.contains("SellVehiclePart")) << bad;
    }
    EXPECT_FLOAT_EQ(hub->company->Money, money);
    EXPECT_EQ(hub->company->Points, points);
    EXPECT_DOUBLE_EQ(StoredSellPrice(partId), 0);
    // The smallest price that is stored as a dollar goes through.
    EXPECT_TRUE(hub->SellVehiclePart(partId, 0.51f));
    EXPECT_DOUBLE_EQ(StoredSellPrice(partId), 1);
}

TEST(DataManagerSellPartsWithoutCompany, AnswersAsAnEmptyBuilding) {
    Scene scene;
    auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
    LogCapture log;
    EXPECT_TRUE(hub->GetVehiclesForSellParts().empty());
    EXPECT_EQ(hub->CountTotalVehiclesForSellParts(), 0);
    EXPECT_FALSE(hub->SellVehiclePart(1, 10));
    EXPECT_TRUE(log.contains("there is no company"));
}

} // namespace
