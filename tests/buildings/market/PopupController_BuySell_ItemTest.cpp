// The item market in the real game: the price bands and their cents, the quantity buttons in
// both modes, sales of part and of all the stock through the warehouse popup, purchases
// against the capacity and the money, the routes to the buildings that make what is not
// sold here, and the price drawn again while the popup stays open.
#include "buildings/market/PopupController_BuySell_Item.h"

#include "buildings/production/ProductionController.h"
#include "buildings/warehouse/PopupController_Warehouse.h"
#include "buildings/warehouse/Row_WarehouseItem.h"
#include "buildings/warehouse/WarehouseFixture.h"
#include "core/dismantling/RandomSource.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/production/ProductionActions.h"
#include "core/production/ProductionRun.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGeometry.h"
#include "support/Require.h"
#include "ui/skin/Palette.h"
#include "ui/world/BaseController.h"

#include <cmath>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

using Type = PopupController_BuySell_Item::TransactionType;

constexpr int kScrap = 1;
constexpr int kGear = 6;      // MinPrice 7.36, MaxPrice 8
constexpr int kConcrete = 10; // MinPrice 11.04, MaxPrice 12

// Draws at a set fraction of the range asked for, and counts the draws in `counted` (the
// game draws from the same source for other things, the deliveries among them).
class FractionRandom final : public RandomSource {
  public:
    float fraction = 0.5f;
    std::pair<float, float> counted{-1, -1};
    int draws = 0;
    float range(float a, float b) override {
        if (a == counted.first && b == counted.second)
            ++draws;
        return a + fraction * (b - a);
    }
    int range(int a, int) override { return a; }
};

// ---- The band and its cents, without the game ------------------------------------------

struct BandCase {
    const char* name;
    float minPrice;
    float maxPrice;
    Type type;
    float fraction;
    float price;
};

class MarketBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(MarketBand, DrawsWithinTheBandInWholeCents) {
    const BandCase& c = GetParam();
    WarehouseItem_SO item;
    item.MinPrice = c.minPrice;
    item.MaxPrice = c.maxPrice;
    FractionRandom source;
    source.fraction = c.fraction;
    EXPECT_FLOAT_EQ(
        PopupController_BuySell_Item::DrawPrice(PopupController_BuySell_Item::BandFor(item, c.type), source),
        c.price);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarketBand,
    ::testing::Values(BandCase{"sellLowest", 10, 10, Type::Sell, 0.f, 2.00f},
                      BandCase{"sellHighest", 10, 10, Type::Sell, 1.f, 9.00f},
                      BandCase{"sellMiddle", 10, 10, Type::Sell, 0.5f, 5.50f},
                      BandCase{"buyLowest", 10, 10, Type::Buy, 0.f, 10.00f},
                      BandCase{"buyHighest", 10, 10, Type::Buy, 1.f, 18.00f},
                      // 0.2 x 5.52 = 1.104: the lowest whole cent inside is 1.11
                      BandCase{"sellLowestRoundsInwards", 5, 5.52f, Type::Sell, 0.f, 1.11f},
                      // 0.9 x 5.52 = 4.968: the highest whole cent inside is 4.96
                      BandCase{"sellHighestRoundsInwards", 5, 5.52f, Type::Sell, 1.f, 4.96f},
                      BandCase{"nothingPriced", 0, 0, Type::Sell, 0.7f, 0.f}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- In the game --------------------------------------------------------------------------

class MarketTest : public WarehouseFixture {
  protected:
    void SetUp() override {
        WarehouseFixture::SetUp();
        hub()->randomSource = random_;
    }
    PopupController_BuySell_Item* Market() const {
        return Popup<PopupController_BuySell_Item>(PopupType::BuySellItem);
    }
    // The market for the warehouse row of `itemId`, as the row's sell button opens it.
    PopupController_BuySell_Item* SellFromWarehouse(int itemId) {
        Require(warehouse(), "the warehouse controller")->OnClick();
        auto* w = Popup<PopupController_Warehouse>(PopupType::Warehouse);
        if (!w)
            return nullptr;
        for (Row_WarehouseItem* row : w->Rows())
            if (row->warehouseItemModel->ItemID == itemId)
                row->BuySellButtonInner->onClick.invoke();
        return Market();
    }
    // The market in buy mode for a row read from the save (or a new record when none).
    PopupController_BuySell_Item* Buy(int itemId) {
        auto row = hub()->GetItemFromWarehouse(itemId);
        if (!row) {
            row = std::make_shared<WarehouseItemModel>();
            row->ItemID = itemId;
            row->warehouseItem_SO = hub()->Warehouse_Key_Items.at(itemId);
        }
        OpenBuySellItem(row, Type::Buy,
                        [this](std::shared_ptr<WarehouseItemModel> m) { answers.push_back(m); });
        return Market();
    }

    std::shared_ptr<FractionRandom> random_ = std::make_shared<FractionRandom>();
    std::vector<std::shared_ptr<WarehouseItemModel>> answers;
};

TEST_F(MarketTest, SellModeShowsTheItemAndItsMaximum) {
    Hold(kGear, 10);
    PopupController_BuySell_Item* m = SellFromWarehouse(kGear);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Text(m->ItemTitle), "Gear");
    EXPECT_EQ(Text(m->ItemStock), "<sprite name=warehouse>10");
    EXPECT_EQ(Text(m->MaxPrice), "Max. price $8");
    EXPECT_EQ(Text(m->TransactionButtonLabel), "Sell");
    EXPECT_EQ(Text(m->LabelButtonAll), "All");
    EXPECT_EQ(Text(m->Qty), "1");
    // 0.2 x 8 + 0.5 x (0.9 x 8 - 0.2 x 8) = 4.40
    EXPECT_EQ(Text(m->PricePerUnit), "$4.40");
    EXPECT_EQ(Text(m->TotalPrice), "Total $4.40");
}

// The quantity buttons from 1, in order, and the quantity after each.
struct QuantityCase {
    const char* name;
    Type type;
    std::vector<void (PopupController_BuySell_Item::*)()> presses;
    std::vector<int> after;
};

class MarketQuantity : public MarketTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(MarketQuantity, StepsWithinTheStockWhenSellingAndByFiveWhenBuying) {
    const QuantityCase& c = GetParam();
    Hold(kGear, 7);
    PopupController_BuySell_Item* m = c.type == Type::Sell ? SellFromWarehouse(kGear) : Buy(kGear);
    ASSERT_NE(m, nullptr);
    std::vector<int> seen;
    for (auto press : c.presses) {
        (m->*press)();
        seen.push_back(m->selectedQty);
        EXPECT_EQ(Text(m->Qty), std::to_string(m->selectedQty));
    }
    EXPECT_EQ(seen, c.after);
}

using P = PopupController_BuySell_Item;
INSTANTIATE_TEST_SUITE_P(
    Table, MarketQuantity,
    ::testing::Values(
        QuantityCase{
            "sellAllThenPastIt", Type::Sell, {&P::OnClick_pAll, &P::OnClick_p1, &P::OnClick_m1}, {7, 7, 6}},
        QuantityCase{
            "sellNotBelowOne", Type::Sell, {&P::OnClick_m1, &P::OnClick_p1, &P::OnClick_mAll}, {1, 2, 1}},
        QuantityCase{
            "buyAddsFive", Type::Buy, {&P::OnClick_pAll, &P::OnClick_pAll, &P::OnClick_p1}, {6, 11, 12}},
        QuantityCase{"buyPastTheStock",
                     Type::Buy,
                     {&P::OnClick_pAll, &P::OnClick_pAll, &P::OnClick_mAll},
                     {6, 11, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MarketTest, SellingPartKeepsTheMarketOpenAndTheWarehouseRowInStep) {
    Hold(kGear, 10);
    Hold(kScrap, 5);
    SetMoney(100);
    PopupController_BuySell_Item* m = SellFromWarehouse(kGear);
    ASSERT_NE(m, nullptr);
    m->SetQuantity(4);
    m->OnClickTransaction();
    EXPECT_FLOAT_EQ(Money(), 100 + 4 * 4.40f);
    EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, 5}, {kGear, 6}}));
    EXPECT_TRUE(IsOpen(PopupType::BuySellItem));
    EXPECT_EQ(Text(m->ItemStock), "<sprite name=warehouse>6");

    auto* w = Popup<PopupController_Warehouse>(PopupType::Warehouse);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Rows().size(), 2u);
    EXPECT_EQ(Text(w->Rows()[0]->ItemQuantity), "6");
    EXPECT_EQ(Text(w->LabelStock), "<sprite name=warehouse> 11/150");
}

// A sale whose stock read fails stops with nothing changed, and the record keeps the stored
// count: the next sale, once the save reads again, stores what is really left.
TEST_F(MarketTest, ASaleTheSaveCannotReadChangesNothing) {
    Hold(kGear, 10);
    SetMoney(100);
    PopupController_BuySell_Item* m = SellFromWarehouse(kGear);
    ASSERT_NE(m, nullptr);
    m->SetQuantity(4);
    ASSERT_EQ(hub()->dbManager->CreateCommand("ALTER TABLE WarehouseItems RENAME TO WarehouseItemsAway"), 0);
    EXPECT_NO_THROW(m->OnClickTransaction());
    EXPECT_FLOAT_EQ(Money(), 100);
    EXPECT_EQ(m->warehouseItemModel->ItemCount, 10);
    EXPECT_EQ(Text(m->ItemStock), "<sprite name=warehouse>10");
    EXPECT_TRUE(IsOpen(PopupType::BuySellItem));

    ASSERT_EQ(hub()->dbManager->CreateCommand("ALTER TABLE WarehouseItemsAway RENAME TO WarehouseItems"), 0);
    m->OnClickTransaction();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kGear, 6}}));
    EXPECT_FLOAT_EQ(Money(), 100 + 4 * 4.40f);
}

TEST_F(MarketTest, SellingTheWholeStockDeletesTheRowClosesTheMarketAndDropsTheWarehouseRow) {
    Hold(kGear, 10);
    Hold(kScrap, 5);
    PopupController_BuySell_Item* m = SellFromWarehouse(kGear);
    ASSERT_NE(m, nullptr);
    m->OnClick_pAll();
    m->OnClickTransaction();
    EXPECT_EQ(hub()->GetItemFromWarehouse(kGear), nullptr);
    EXPECT_FALSE(IsOpen(PopupType::BuySellItem));
    auto* w = Popup<PopupController_Warehouse>(PopupType::Warehouse);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Rows().size(), 1u);
    EXPECT_EQ(w->Rows()[0]->warehouseItemModel->ItemID, kScrap);
    EXPECT_EQ(Text(w->LabelStock), "<sprite name=warehouse> 5/150");
    EXPECT_EQ(Text(w->LabelLevel), "<sprite name=level>level 1 |  <sprite name=warehouse> 5/150");
}

TEST_F(MarketTest, TheTradeUsesThePriceShownAtTheTap) {
    Hold(kGear, 10);
    SetMoney(0);
    random_->fraction = 1.f; // the draw at the opening: 0.9 x 8 = 7.20
    PopupController_BuySell_Item* m = SellFromWarehouse(kGear);
    ASSERT_NE(m, nullptr);
    Frame();
    EXPECT_EQ(Text(m->PricePerUnit), "$7.20");
    m->SetQuantity(3);
    random_->fraction = 0.f; // a draw now would change the price; none comes before the tap
    m->OnClickTransaction();
    EXPECT_FLOAT_EQ(Money(), 21.60f);
}

TEST_F(MarketTest, ThePriceIsDrawnAgainEveryFiveSecondsWhileOpen) {
    Hold(kGear, 10);
    random_->counted = {0.2f * 8, 0.9f * 8}; // the gear's selling band
    PopupController_BuySell_Item* m = SellFromWarehouse(kGear);
    ASSERT_NE(m, nullptr);
    Frame(3); // the first frames after opening draw afresh
    const int drawn = random_->draws;
    const int due = m->nextUpdate;
    random_->fraction = 0.f;
    while (scene->clock().time() + 0.1 < due)
        Frame();
    EXPECT_EQ(random_->draws, drawn) << "drawn before " << due << " s";
    Frame(12);
    EXPECT_EQ(random_->draws, drawn + 1);
    EXPECT_EQ(m->nextUpdate, due + m->stepPriceChange);
    EXPECT_EQ(Text(m->PricePerUnit), "$1.60");

    m->OnClickCancel();
    Frame(60 * 6);
    EXPECT_EQ(random_->draws, drawn + 1) << "a hidden market drew prices";
}

// Buying gears at 13.24 (1.8 x 7.36 = 13.248, the highest whole cent inside the band) into a
// level-1 warehouse (150). `money` is added to the purchase's total when `onTopOfTotal` is set.
struct BuyCase {
    const char* name;
    int held; // scrap already stored
    int qty;
    float money;
    bool onTopOfTotal;
    std::optional<PopupType> refusal;
};

class MarketBuy : public MarketTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(MarketBuy, ChecksTheCapacityThenTheMoney) {
    const BuyCase& c = GetParam();
    random_->fraction = 1.f;
    Hold(kScrap, c.held);
    const float money = c.onTopOfTotal ? 13.24f * static_cast<float>(c.qty) + c.money : c.money;
    SetMoney(money);
    PopupController_BuySell_Item* m = Buy(kGear);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Text(m->MaxPrice), "Min. price $7.36");
    EXPECT_EQ(Text(m->LabelButtonAll), "+5");
    EXPECT_EQ(Text(m->PricePerUnit), "$13.24");
    m->SetQuantity(c.qty);
    m->OnClickTransaction();

    for (PopupType prompt : {PopupType::NotEnoughSpaceInWarehouse, PopupType::NotEnoughMoney})
        EXPECT_EQ(IsOpen(prompt), c.refusal == prompt) << popupTypeName(prompt);
    if (c.refusal) {
        EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, c.held}}));
        EXPECT_FLOAT_EQ(Money(), money);
        EXPECT_EQ(m->warehouseItemModel->ItemCount, 0);
        EXPECT_TRUE(answers.empty());
    } else {
        EXPECT_EQ(Stock(), (std::map<int, int>{{kScrap, c.held}, {kGear, c.qty}}));
        EXPECT_NEAR(Money(), money - 13.24f * static_cast<float>(c.qty), 1e-3f);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]->ItemCount, c.qty);
        EXPECT_EQ(Text(m->ItemStock), "<sprite name=warehouse>" + std::to_string(c.qty));
        EXPECT_TRUE(IsOpen(PopupType::BuySellItem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarketBuy,
    ::testing::Values(BuyCase{"fillsExactly", 140, 10, 1000.f, false, std::nullopt},
                      BuyCase{"oneUnitOver", 141, 10, 1000.f, false, PopupType::NotEnoughSpaceInWarehouse},
                      BuyCase{"exactMoney", 0, 4, 0.f, true, std::nullopt},
                      BuyCase{"aCentShort", 0, 4, -0.01f, true, PopupType::NotEnoughMoney}),
    [](const auto& p) { return std::string(p.param.name); });

// A buyer's record that lags the save (it says none are held, the save holds 5): storing its
// count would write 1 over the 5. The purchase is refused without a money prompt, the record
// takes the stored count, and the next purchase adds to it.
TEST_F(MarketTest, APurchaseFromARecordOutOfStepTakesTheStoredCountFirst) {
    random_->fraction = 1.f;
    Hold(kGear, 5);
    SetMoney(100);
    auto stale = std::make_shared<WarehouseItemModel>();
    stale->ItemID = kGear;
    stale->warehouseItem_SO = hub()->Warehouse_Key_Items.at(kGear);
    OpenBuySellItem(stale, Type::Buy,
                    [this](std::shared_ptr<WarehouseItemModel> m) { answers.push_back(m); });
    PopupController_BuySell_Item* m = Market();
    ASSERT_NE(m, nullptr);

    m->OnClickTransaction();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kGear, 5}}));
    EXPECT_FLOAT_EQ(Money(), 100);
    EXPECT_FALSE(IsOpen(PopupType::NotEnoughMoney));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Text(m->ItemStock), "<sprite name=warehouse>5");

    m->OnClickTransaction();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kGear, 6}}));
    EXPECT_NEAR(Money(), 100 - 13.24f, 1e-3f);
    ASSERT_EQ(answers.size(), 1u);
}

// Asking to buy what the company makes leads to the building that makes it: its popup when
// the building is open in this yard, else the plain not-open message; the market never
// switches to buying it.
struct RouteCase {
    const char* name;
    int itemId;
    const char* building;
    PopupType buildingPopup;
};

class MarketRoute : public MarketTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(MarketRoute, BuyingWhatTheYardMakesGoesToItsBuilding) {
    const RouteCase& c = GetParam();
    // A production building that is not bought answers with its purchase popup; bought, with
    // the popup of what it makes.
    for (ProductionController* maker : scene->findObjectsOfType<ProductionController>(true)) {
        ASSERT_TRUE(maker->site->buy(*hub()->dbManager, hub()->company->CID));
        maker->record = production::ReadRun(*hub(), *maker->site);
    }
    Hold(c.itemId, 3);
    PopupController_BuySell_Item* m = SellFromWarehouse(c.itemId);
    ASSERT_NE(m, nullptr);
    GameObject* object = scene->find(c.building, true);
    ASSERT_NE(object, nullptr) << c.building;
    auto* controller = object->getComponent<ui::BaseController>();
    const bool open = controller && typeid(*controller) != typeid(ui::BaseController);

    m->OnClickSwitchToBuy();

    EXPECT_EQ(m->selectedTransactionType, Type::Sell);
    EXPECT_EQ(IsOpen(PopupType::BuySellItem), !open);
    EXPECT_EQ(IsOpen(c.buildingPopup), open);
    EXPECT_EQ(IsOpen(PopupType::GeneralMessage), !open);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarketRoute,
    ::testing::Values(RouteCase{"scrap", kScrap, "VehiclePress", PopupType::VehiclePress},
                      RouteCase{"water", 48, "WaterTower", PopupType::WaterTower},
                      RouteCase{"cement", 51, "CementFactory", PopupType::CementFactory}),
    [](const auto& p) { return std::string(p.param.name); });

// The tab of the current mode wears the main button's art, the other the secondary one's, and
// both fill their rectangles (a tab fitted to its art's aspect shrank behind a long caption),
// each captioned in the colour that reads on its art.
std::string Tabs(const PopupController_BuySell_Item& m) {
    std::string shown;
    for (const ui::Image* tab : {m.leftButtonImage, m.rightButtonImage}) {
        if (!tab)
            return "missing tab";
        ui::UiGeometry g;
        g.local = {0, 0, 360, 96};
        const Rect r = tab->drawnRect(g);
        shown += tab->sprite + (r.w == 360 && r.h == 96 ? " filled" : " shrunk");
        const GameObject* caption = tab->gameObject().find("Label");
        const auto* label = caption ? caption->getComponent<ui::Label>() : nullptr;
        shown += !label                            ? " uncaptioned;"
                 : label->color == skin::kAsphalt  ? " dark;"
                 : label->color == skin::kOffWhite ? " light;"
                                                   : " odd;";
    }
    return shown;
}

// Switching modes, or closing and opening the market again, must not beat the redraw: each
// mode's price stays until it is due.
TEST_F(MarketTest, EachModesPriceStaysUntilItsRedrawAcrossSwitchesAndReopening) {
    Hold(kConcrete, 2);
    random_->fraction = 0.5f;
    PopupController_BuySell_Item* m = SellFromWarehouse(kConcrete);
    ASSERT_NE(m, nullptr);
    Frame();
    const std::string sell = Text(m->PricePerUnit);
    const int due = m->nextUpdate;
    random_->fraction = 1.f; // any draw from here on shows another price
    m->OnClickSwitchToBuy();
    const std::string buy = Text(m->PricePerUnit);
    EXPECT_NE(buy, sell); // a band of its own
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m->OnClickSwtichToSell();
        EXPECT_EQ(Text(m->PricePerUnit), sell);
        EXPECT_EQ(m->nextUpdate, due);
        m->OnClickSwitchToBuy();
        EXPECT_EQ(Text(m->PricePerUnit), buy);
    }
    m->OnClickSwtichToSell();
    m->OnClickCancel();
    Frame();
    m = SellFromWarehouse(kConcrete);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Text(m->PricePerUnit), sell) << "opening the market again drew a new price";
    // Its redraw due, the price changes.
    while (scene->clock().time() < due + 0.5)
        Frame();
    EXPECT_NE(Text(m->PricePerUnit), sell);
}

TEST_F(MarketTest, OtherItemsSwitchToBuyingAndBack) {
    Hold(kConcrete, 2);
    PopupController_BuySell_Item* m = SellFromWarehouse(kConcrete);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Tabs(*m), "ui_button_primary filled dark;ui_button_secondary filled light;");
    m->SetQuantity(2);
    m->OnClickSwitchToBuy();
    EXPECT_EQ(m->selectedTransactionType, Type::Buy);
    EXPECT_EQ(m->selectedQty, 1);
    EXPECT_EQ(Text(m->TransactionButtonLabel), "Buy");
    EXPECT_EQ(Text(m->MaxPrice), "Min. price $11.04");
    EXPECT_EQ(Text(m->LabelButtonAll), "+5");
    EXPECT_EQ(Tabs(*m), "ui_button_secondary filled light;ui_button_primary filled dark;");
    m->OnClickSwtichToSell();
    EXPECT_EQ(m->selectedTransactionType, Type::Sell);
    EXPECT_EQ(Text(m->MaxPrice), "Max. price $12");
    EXPECT_EQ(Tabs(*m), "ui_button_primary filled dark;ui_button_secondary filled light;");
}

} // namespace
