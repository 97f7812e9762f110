// The warehouse's actions when the save refuses their last write: the upgrade in either
// currency and the market's trades (a unit sold, the whole stock sold, units bought into a new
// row and onto a held one). Nothing is stored, nothing is charged or paid, the popup stays as
// it was, and the same press once the save takes writes again goes through.
#include "buildings/market/PopupController_BuySell_Item.h"
#include "buildings/warehouse/PopupController_Warehouse.h"
#include "buildings/warehouse/WarehouseFixture.h"
#include "core/dismantling/RandomSource.h"
#include "engine/io/DurableWrite.h"
#include "engine/ui/Button.h"
#include "support/SaveRefusal.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>

using namespace rm;
using namespace rm::test;

namespace {

using Type = PopupController_BuySell_Item::TransactionType;

constexpr int kScrap = 1;
constexpr int kGear = 6; // MinPrice 7.36, MaxPrice 8

// Every draw at the middle of its band: a sale of gears at 0.2..0.9 x 8 pays 4.40 a unit, a
// purchase at 7.36..13.248 costs 10.30.
class MiddleRandom final : public RandomSource {
  public:
    float range(float a, float b) override { return a + 0.5f * (b - a); }
    int range(int a, int) override { return a; }
};

class WarehouseRefusedWrites;

struct RefusedCase {
    const char* name;
    // The balances, the stock and the level before the press.
    std::function<void(WarehouseRefusedWrites&)> setUp;
    // The table and the kind of write the save refuses: the action's last statement.
    const char* table;
    const char* event;
    // Opens the popup and presses its button; the same press once more after the refusal.
    std::function<void(WarehouseRefusedWrites&)> press;
    // What the press leaves once the save takes it.
    float moneyAfter;
    int diamondsAfter;
    std::map<int, int> stockAfter;
    int levelAfter;
    // Durable writes of that press: the save's one commit, and the preferences when diamonds go.
    long durableWrites;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class WarehouseRefusedWrites : public WarehouseFixture, public ::testing::WithParamInterface<RefusedCase> {
  public:
    // For the table's steps.
    using WarehouseFixture::Hold;
    using WarehouseFixture::SetDiamonds;
    using WarehouseFixture::SetMoney;
    using WarehouseFixture::SetWarehouseLevel;

    void SetUp() override {
        WarehouseFixture::SetUp();
        hub()->randomSource = std::make_shared<MiddleRandom>();
    }

    PopupController_Warehouse* WarehousePopup() {
        if (auto* p = Popup<PopupController_Warehouse>(PopupType::Warehouse))
            return p;
        Require(warehouse(), "the warehouse controller")->OnClick();
        return Popup<PopupController_Warehouse>(PopupType::Warehouse);
    }
    void PressUpgrade() {
        PopupController_Warehouse* p = WarehousePopup();
        ASSERT_NE(p, nullptr);
        p->ButtonUpgrade->onClick.invoke();
    }
    // The market for `itemId` in that mode, opened once and kept for the second press.
    PopupController_BuySell_Item* Market(int itemId, Type type) {
        if (auto* m = Popup<PopupController_BuySell_Item>(PopupType::BuySellItem))
            return m;
        auto row = hub()->GetItemFromWarehouse(itemId);
        if (!row) {
            row = std::make_shared<WarehouseItemModel>();
            row->ItemID = itemId;
            row->warehouseItem_SO = hub()->Warehouse_Key_Items.at(itemId);
        }
        OpenBuySellItem(row, type, {});
        return Popup<PopupController_BuySell_Item>(PopupType::BuySellItem);
    }
    void Trade(int itemId, Type type, int quantity, bool all = false) {
        PopupController_BuySell_Item* m = Market(itemId, type);
        ASSERT_NE(m, nullptr);
        if (all)
            m->OnClick_pAll();
        else
            m->SetQuantity(quantity);
        m->ButtonTransaction->onClick.invoke();
    }
    int StoredLevel() { return hub()->GetWarehouse()->Level; }
};

TEST_P(WarehouseRefusedWrites, NothingIsStoredOrChargedAndThePopupStillWorks) {
    const RefusedCase& c = GetParam();
    c.setUp(*this);
    const Balances before = Balances::Of(*hub(), data.path());
    const std::map<int, int> stockBefore = Stock();
    const int levelBefore = StoredLevel();
    {
        SaveRefusal refusal(*hub()->dbManager, c.table, c.event);
        c.press(*this);
        EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
        EXPECT_EQ(Stock(), stockBefore);
        EXPECT_EQ(StoredLevel(), levelBefore);
        EXPECT_EQ(
            Require(Require(warehouse(), "the warehouse controller")->GetWarehouse(), "the held warehouse")
                ->Level,
            levelBefore)
            << "the held record rose";
        for (PopupType prompt :
             {PopupType::NotEnoughMoney, PopupType::NotEnoughDiamonds, PopupType::NotEnoughSpaceInWarehouse})
            EXPECT_FALSE(IsOpen(prompt)) << popupTypeName(prompt);
        if (auto* m = Popup<PopupController_BuySell_Item>(PopupType::BuySellItem)) {
            const auto held = stockBefore.find(m->warehouseItemModel->ItemID);
            EXPECT_EQ(m->warehouseItemModel->ItemCount, held == stockBefore.end() ? 0 : held->second)
                << "the market's record left the save's count";
        }
    }
    const long writesBefore = durable::WriteCount();
    c.press(*this);
    EXPECT_EQ(durable::WriteCount() - writesBefore, c.durableWrites);
    const Balances after = Balances::Of(*hub(), data.path());
    EXPECT_NEAR(after.money, c.moneyAfter, 1e-3f);
    EXPECT_EQ(after.diamonds, c.diamondsAfter);
    EXPECT_EQ(after.fileDiamonds, c.diamondsAfter);
    EXPECT_EQ(Stock(), c.stockAfter);
    EXPECT_EQ(StoredLevel(), c.levelAfter);
    EXPECT_EQ(Require(Require(warehouse(), "the warehouse controller")->GetWarehouse(), "the held warehouse")
                  ->Level,
              c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WarehouseRefusedWrites,
    ::testing::Values(RefusedCase{"upgradeForDollars",
                                  [](WarehouseRefusedWrites& f) { f.SetMoney(1500); },
                                  "Warehouse",
                                  "UPDATE",
                                  [](WarehouseRefusedWrites& f) { f.PressUpgrade(); },
                                  500.f,
                                  50,
                                  {},
                                  2,
                                  1},
                      RefusedCase{"upgradeForDiamonds",
                                  [](WarehouseRefusedWrites& f) {
                                      f.SetWarehouseLevel(10);
                                      f.SetDiamonds(7);
                                  },
                                  "Warehouse",
                                  "UPDATE",
                                  [](WarehouseRefusedWrites& f) { f.PressUpgrade(); },
                                  500.f,
                                  2,
                                  {},
                                  11,
                                  2},
                      // A sale's last write is its money.
                      RefusedCase{"sellOneUnit",
                                  [](WarehouseRefusedWrites& f) {
                                      f.SetMoney(100);
                                      f.Hold(kGear, 10);
                                  },
                                  "Companies",
                                  "UPDATE",
                                  [](WarehouseRefusedWrites& f) { f.Trade(kGear, Type::Sell, 1); },
                                  104.40f,
                                  50,
                                  {{kGear, 9}},
                                  1,
                                  1},
                      RefusedCase{"sellTheWholeStock",
                                  [](WarehouseRefusedWrites& f) {
                                      f.SetMoney(100);
                                      f.Hold(kGear, 10);
                                      f.Hold(kScrap, 2);
                                  },
                                  "Companies",
                                  "UPDATE",
                                  [](WarehouseRefusedWrites& f) { f.Trade(kGear, Type::Sell, 0, true); },
                                  144.f,
                                  50,
                                  {{kScrap, 2}},
                                  1,
                                  1},
                      // A purchase's last write is its stock (the charge comes first).
                      RefusedCase{"buyIntoANewRow",
                                  [](WarehouseRefusedWrites& f) { f.SetMoney(100); },
                                  "WarehouseItems",
                                  "INSERT",
                                  [](WarehouseRefusedWrites& f) { f.Trade(kGear, Type::Buy, 3); },
                                  100 - 3 * 10.30f,
                                  50,
                                  {{kGear, 3}},
                                  1,
                                  1},
                      RefusedCase{"buyOntoAHeldRow",
                                  [](WarehouseRefusedWrites& f) {
                                      f.SetMoney(100);
                                      f.Hold(kGear, 4);
                                  },
                                  "WarehouseItems",
                                  "UPDATE",
                                  [](WarehouseRefusedWrites& f) { f.Trade(kGear, Type::Buy, 5); },
                                  100 - 5 * 10.30f,
                                  50,
                                  {{kGear, 9}},
                                  1,
                                  1}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
