// The found-items popup in the real game: collecting items one by one, doubling all of them
// for diamonds, throwing them away and closing, against a warehouse with just enough room or
// one unit too little.
#include "yard/founditems/PopupController_ItemsFound.h"

#include "buildings/warehouse/WarehouseFixture.h"
#include "core/PlayerData.h"
#include "core/model/VehicleModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "engine/ui/Button.h"
#include "yard/founditems/Row_ReceivedItem.h"

#include <memory>
#include <optional>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

constexpr int kScrap = 1;
constexpr int kGear = 6;
constexpr int kChain = 8;
constexpr int kBolt = 12;

class ItemsFoundTest : public WarehouseFixture {
  protected:
    void SetUp() override {
        WarehouseFixture::SetUp();
        vehicle->_id = 77;
    }
    // Stores found items of the vehicle: {ItemID, count}...
    void Find(const std::vector<std::pair<int, int>>& items) {
        std::vector<std::shared_ptr<WarehouseItemModel>> rows;
        for (auto [id, count] : items) {
            auto m = std::make_shared<WarehouseItemModel>();
            m->ItemID = id;
            m->ItemCount = count;
            rows.push_back(m);
        }
        hub()->dbManager->AddFoundVehicleWarehouseItems(rows, vehicle->_id);
    }
    std::map<int, int> Found() const {
        std::map<int, int> found;
        for (const auto& item : hub()->GetFoundVehicleWarehouseItems(vehicle->_id))
            found[item->ItemID] += item->ItemCount;
        return found;
    }
    PopupController_ItemsFound* Open() {
        OpenItemsFound(vehicle, hub()->GetFoundVehicleWarehouseItems(vehicle->_id),
                       [this](bool done) { callbacks.push_back(done); });
        return Popup<PopupController_ItemsFound>(PopupType::ItemsFound);
    }
    // Leaves `room` free units in the level-1 warehouse (150) with scrap.
    void LeaveRoom(int room) { Hold(kScrap, 150 - room); }

    std::shared_ptr<VehicleModel> vehicle = std::make_shared<VehicleModel>();
    std::vector<bool> callbacks;
};

TEST_F(ItemsFoundTest, RowsShowEachItemInStoredOrder) {
    Find({{kGear, 2}, {kBolt, 1}});
    PopupController_ItemsFound* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Rows().size(), 2u);
    EXPECT_EQ(Text(p->Rows()[0]->ItemTitle), "Gear");
    EXPECT_EQ(Text(p->Rows()[0]->ItemQuantity), "2");
    EXPECT_EQ(Text(p->Rows()[1]->ItemTitle), "Bolt");
    EXPECT_EQ(p->ListSize(), 2);
    const ui::Label* doubleCaption = p->ButtonDouble->gameObject().find("Label")->getComponent<ui::Label>();
    EXPECT_EQ(Text(doubleCaption), "Collect x2  <sprite name=diamond> 5");
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana);
    EXPECT_EQ(Text(doubleCaption), "Colectează x2  <sprite name=diamond> 5");
}

TEST_F(ItemsFoundTest, CollectingOneRemovesOnlyItsRowAndTheLastClosesWithTrue) {
    Find({{kGear, 2}, {kBolt, 1}});
    PopupController_ItemsFound* p = Open();
    ASSERT_NE(p, nullptr);
    Row_ReceivedItem* bolt = p->Rows()[1];
    bolt->CollectButton->onClick.invoke();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBolt, 1}}));
    EXPECT_EQ(Found(), (std::map<int, int>{{kGear, 2}}));
    ASSERT_EQ(p->Rows().size(), 1u);
    EXPECT_EQ(Text(p->Rows()[0]->ItemTitle), "Gear");
    EXPECT_EQ(p->ListSize(), 1);
    EXPECT_TRUE(IsOpen(PopupType::ItemsFound));
    EXPECT_TRUE(callbacks.empty());

    p->Rows()[0]->CollectButton->onClick.invoke();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kGear, 2}, {kBolt, 1}}));
    EXPECT_TRUE(Found().empty());
    EXPECT_FALSE(IsOpen(PopupType::ItemsFound));
    EXPECT_EQ(callbacks, (std::vector<bool>{true}));
}

TEST_F(ItemsFoundTest, CollectingIntoAFullWarehouseOpensTheNoticeAndKeepsTheItem) {
    Find({{kGear, 3}});
    LeaveRoom(2);
    PopupController_ItemsFound* p = Open();
    ASSERT_NE(p, nullptr);
    p->Rows()[0]->CollectButton->onClick.invoke();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughSpaceInWarehouse));
    EXPECT_TRUE(IsOpen(PopupType::ItemsFound));
    EXPECT_EQ(Found(), (std::map<int, int>{{kGear, 3}}));
    EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, 148}}));
    EXPECT_EQ(p->Rows().size(), 1u);
}

// Doubling 2, 1 and 3 units: the room left, the diamonds held, and what follows.
struct DoubleCase {
    const char* name;
    int room;
    int diamonds;
    std::optional<PopupType> prompt; // none: doubled and closed
};

class ItemsFoundDouble : public ItemsFoundTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(ItemsFoundDouble, NeedsFiveDiamondsAndRoomForTwiceEverything) {
    const DoubleCase& c = GetParam();
    Find({{kGear, 2}, {kBolt, 1}, {kChain, 3}});
    LeaveRoom(c.room);
    SetDiamonds(c.diamonds);
    PopupController_ItemsFound* p = Open();
    ASSERT_NE(p, nullptr);

    p->ButtonDouble->onClick.invoke();

    for (PopupType prompt : {PopupType::NotEnoughDiamonds, PopupType::NotEnoughSpaceInWarehouse})
        EXPECT_EQ(IsOpen(prompt), c.prompt == prompt) << popupTypeName(prompt);
    const int scrap = 150 - c.room;
    if (c.prompt) {
        EXPECT_EQ(Diamonds(), c.diamonds);
        EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, scrap}}));
        EXPECT_EQ(Found(), (std::map<int, int>{{kGear, 2}, {kChain, 3}, {kBolt, 1}}));
        EXPECT_TRUE(IsOpen(PopupType::ItemsFound));
        EXPECT_TRUE(callbacks.empty());
    } else {
        EXPECT_EQ(Diamonds(), c.diamonds - 5);
        EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, scrap}, {kGear, 4}, {kChain, 6}, {kBolt, 2}}));
        EXPECT_TRUE(Found().empty());
        EXPECT_FALSE(IsOpen(PopupType::ItemsFound));
        EXPECT_EQ(callbacks, (std::vector<bool>{true}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemsFoundDouble,
                         ::testing::Values(DoubleCase{"roomForTwelve", 12, 5, std::nullopt},
                                           DoubleCase{"roomForEleven", 11, 50,
                                                      PopupType::NotEnoughSpaceInWarehouse},
                                           DoubleCase{"fourDiamonds", 100, 4, PopupType::NotEnoughDiamonds}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ItemsFoundTest, WithRoomForElevenEachItemCanStillBeCollectedAlone) {
    Find({{kGear, 2}, {kBolt, 1}, {kChain, 3}});
    LeaveRoom(11);
    PopupController_ItemsFound* p = Open();
    ASSERT_NE(p, nullptr);
    while (!p->Rows().empty() && IsOpen(PopupType::ItemsFound))
        p->Rows()[0]->CollectButton->onClick.invoke();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, 139}, {kGear, 2}, {kChain, 3}, {kBolt, 1}}));
    EXPECT_EQ(callbacks, (std::vector<bool>{true}));
}

TEST_F(ItemsFoundTest, ThrowingAwayDeletesForGoodWhileClosingKeepsThem) {
    Find({{kGear, 2}, {kBolt, 1}});
    PopupController_ItemsFound* p = Open();
    ASSERT_NE(p, nullptr);
    p->OnClickClose();
    EXPECT_FALSE(IsOpen(PopupType::ItemsFound));
    EXPECT_EQ(Found(), (std::map<int, int>{{kGear, 2}, {kBolt, 1}}));

    p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Rows().size(), 2u);
    p->ButtonSkipAll->onClick.invoke();
    EXPECT_FALSE(IsOpen(PopupType::ItemsFound));
    EXPECT_TRUE(Found().empty());
    EXPECT_TRUE(Stock().empty());
    EXPECT_TRUE(callbacks.empty());
}

// Doubling stores every item twice over with the diamonds, or nothing: with the save refusing
// the stock's first row or the found rows' deletion, nothing is stored, the diamonds stay in
// memory and in the file, the popup keeps its rows, and the same button works once the save
// takes writes again.
TEST_F(ItemsFoundTest, ADoublingTheSaveRefusesStoresAndChargesNothing) {
    for (const char* refused : {"INSERT ON WarehouseItems", "DELETE ON VehicleWarehouseItems"}) {
        SCOPED_TRACE(refused);
        hub()->dbManager->CreateCommand("DELETE FROM WarehouseItems");
        Find({{kGear, 2}, {kBolt, 1}});
        SetDiamonds(10);
        callbacks.clear();
        PopupController_ItemsFound* p = Open();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(hub()->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse BEFORE ") + refused +
                                                  " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
        p->ButtonDouble->onClick.invoke();
        EXPECT_TRUE(Stock().empty());
        EXPECT_EQ(Found(), (std::map<int, int>{{kGear, 2}, {kBolt, 1}}));
        EXPECT_EQ(Diamonds(), 10);
        PlayerData fromFile;
        fromFile.saveFile = PlayerData::instance()->saveFile;
        fromFile.Read();
        EXPECT_EQ(fromFile.GetDiamonds(), 10);
        EXPECT_TRUE(IsOpen(PopupType::ItemsFound));
        EXPECT_EQ(p->Rows().size(), 2u);
        EXPECT_EQ(p->ListSize(), 2);
        EXPECT_TRUE(callbacks.empty());

        ASSERT_EQ(hub()->dbManager->CreateCommand("DROP TRIGGER refuse"), 0);
        p->ButtonDouble->onClick.invoke();
        EXPECT_EQ(Stock(), (std::map<int, int>{{kGear, 4}, {kBolt, 2}}));
        EXPECT_TRUE(Found().empty());
        EXPECT_EQ(Diamonds(), 5);
        EXPECT_FALSE(IsOpen(PopupType::ItemsFound));
        EXPECT_EQ(callbacks, (std::vector<bool>{true}));
    }
}

} // namespace
