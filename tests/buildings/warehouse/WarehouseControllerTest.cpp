// The warehouse building in the real game: its popup's labels and rows, the upgrade with its
// prices, currencies and prompts at the table's boundaries, and the not-enough-space notice
// that leads back to it.
#include "buildings/market/PopupController_BuySell_Item.h"
#include "buildings/warehouse/PopupController_NotEnoughSpaceInWarehouse.h"
#include "buildings/warehouse/PopupController_Warehouse.h"
#include "buildings/warehouse/Row_WarehouseItem.h"
#include "buildings/warehouse/WarehouseFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <optional>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

constexpr int kScrap = 1;
constexpr int kGear = 6;
constexpr int kBolt = 12;

class WarehouseControllerTest : public WarehouseFixture {
  protected:
    PopupController_Warehouse* OpenByTap() {
        Require(warehouse(), "the warehouse controller")->OnClick();
        return Popup<PopupController_Warehouse>(PopupType::Warehouse);
    }
    std::vector<std::string> RowTitles(const PopupController_Warehouse& p) const {
        std::vector<std::string> titles;
        for (const Row_WarehouseItem* r : p.Rows())
            titles.push_back(Text(r->ItemTitle) + " x" + Text(r->ItemQuantity));
        return titles;
    }
};

TEST_F(WarehouseControllerTest, ANewCompanyShowsAnEmptyLevelOneWarehouse) {
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(p->LabelLevel), "<sprite name=level>level 1 |  <sprite name=warehouse> 0/150");
    EXPECT_EQ(Text(p->LabelStock), "<sprite name=warehouse> 0/150");
    EXPECT_EQ(Text(p->LabelUpgradeButton), "<sprite name=rocket>Upgrade for 1000  <sprite name=dollar>");
    EXPECT_TRUE(p->Rows().empty());
}

TEST_F(WarehouseControllerTest, RowsFollowTheStockInTableOrderAndAreEmptiedOnHide) {
    Hold(kGear, 4);
    Hold(kScrap, 30);
    Hold(kBolt, 2);
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RowTitles(*p), (std::vector<std::string>{"Gear x4", "Scrap Material x30", "Bolt x2"}));
    EXPECT_EQ(Text(p->LabelStock), "<sprite name=warehouse> 36/150");
    ASSERT_NE(p->Rows().front()->ItemImage, nullptr);
    EXPECT_EQ(p->Rows().front()->ItemImage->sprite, "item_gear");

    p->OnClickClose();
    Frame();
    EXPECT_FALSE(IsOpen(PopupType::Warehouse));
    EXPECT_TRUE(p->Rows().empty());
    EXPECT_EQ(p->ListContainer->children().size(), 0u);

    // A second opening shows the stock as it is now, not the rows of the first.
    Hold(kBolt, 5);
    p = OpenByTap();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RowTitles(*p), (std::vector<std::string>{"Gear x4", "Scrap Material x30", "Bolt x7"}));
}

TEST_F(WarehouseControllerTest, AnItemTheCatalogueLacksShowsItsNumberAndCanStillBeSold) {
    Hold(999, 2);
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RowTitles(*p), (std::vector<std::string>{"#999 x2"}));
    p->Rows().front()->BuySellButtonInner->onClick.invoke();
    EXPECT_TRUE(IsOpen(PopupType::BuySellItem));
    auto* market = Popup<PopupController_BuySell_Item>(PopupType::BuySellItem);
    ASSERT_NE(market, nullptr);

    // It has no price band, so it is not bought here (that would be for nothing)...
    const float money = Money();
    market->OnClickSwitchToBuy();
    EXPECT_EQ(market->selectedTransactionType, PopupController_BuySell_Item::TransactionType::Sell);
    EXPECT_EQ(Text(market->TransactionButtonLabel), "Sell");

    // ...but it can be cleared out: the sale drops its row.
    market->OnClick_pAll();
    market->OnClickTransaction();
    EXPECT_EQ(hub()->GetItemFromWarehouse(999), nullptr);
    EXPECT_EQ(Money(), money);
    EXPECT_FALSE(IsOpen(PopupType::BuySellItem));
    EXPECT_TRUE(p->Rows().empty());
}

TEST_F(WarehouseControllerTest, TheOpenWarehouseAndMarketFollowALanguageChange) {
    Hold(kGear, 3);
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    p->Rows().front()->BuySellButtonInner->onClick.invoke();
    auto* market = Popup<PopupController_BuySell_Item>(PopupType::BuySellItem);
    ASSERT_NE(market, nullptr);

    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana);
    EXPECT_EQ(Text(p->LabelUpgradeButton), "<sprite name=rocket>Îmbunătățește cu 1000  <sprite name=dollar>");
    EXPECT_EQ(Text(market->MaxPrice), "Preț max. $8");
    EXPECT_EQ(Text(market->TransactionButtonLabel), "Vinde");

    // Hidden, they no longer listen; the next opening writes the current language.
    market->OnClickCancel();
    p->OnClickClose();
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::English);
    EXPECT_EQ(Text(p->LabelUpgradeButton), "<sprite name=rocket>Îmbunătățește cu 1000  <sprite name=dollar>");
    p = OpenByTap();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(p->LabelUpgradeButton), "<sprite name=rocket>Upgrade for 1000  <sprite name=dollar>");
}

TEST_F(WarehouseControllerTest, ATapWhileAnotherPopupIsOpenDoesNothing) {
    popups()->OpenGeneralMessage("busy", "title");
    Require(warehouse(), "the warehouse controller")->OnClick();
    EXPECT_FALSE(IsOpen(PopupType::Warehouse));
}

// The upgrade from a level with a balance: whether it happens, which prompt opens otherwise,
// and the balances and label afterwards.
struct UpgradeCase {
    const char* name;
    int level;
    float money;
    int diamonds;
    std::optional<PopupType> prompt; // none: the upgrade happens
    float moneyAfter;
    int diamondsAfter;
    const char* buttonAfter; // the next cost's price and currency sprite
};

class WarehouseUpgrade : public WarehouseControllerTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(WarehouseUpgrade, ChargesTheLevelsPriceInItsCurrencyOrPrompts) {
    const UpgradeCase& c = GetParam();
    SetWarehouseLevel(c.level);
    SetMoney(c.money);
    SetDiamonds(c.diamonds);
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    const std::string before = Text(p->LabelLevel);

    p->OnClickUpgrade();

    const int levelAfter = c.prompt ? c.level : c.level + 1;
    EXPECT_EQ(Require(warehouse(), "the warehouse controller")->GetWarehouse()->Level, levelAfter);
    EXPECT_EQ(hub()->GetWarehouse()->Level, levelAfter);
    EXPECT_FLOAT_EQ(Money(), c.moneyAfter);
    EXPECT_FLOAT_EQ(hub()->dbManager->GetCompany(1)->Money, c.moneyAfter);
    EXPECT_EQ(Diamonds(), c.diamondsAfter);
    for (PopupType prompt : {PopupType::NotEnoughMoney, PopupType::NotEnoughDiamonds})
        EXPECT_EQ(IsOpen(prompt), c.prompt == prompt) << popupTypeName(prompt);
    if (c.prompt) {
        EXPECT_EQ(Text(p->LabelLevel), before);
    } else {
        WarehouseModel after;
        after.Level = levelAfter;
        EXPECT_EQ(Text(p->LabelLevel), PopupController_Warehouse::LevelText(after, 0));
        EXPECT_EQ(Text(p->LabelStock), PopupController_Warehouse::StockText(after, 0));
    }
    EXPECT_NE(Text(p->LabelUpgradeButton).find(c.buttonAfter), std::string::npos)
        << Text(p->LabelUpgradeButton);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WarehouseUpgrade,
    ::testing::Values(
        UpgradeCase{"level1ExactMoney", 1, 1000.f, 7, std::nullopt, 0.f, 7, "5000  <sprite name=dollar>"},
        UpgradeCase{"level1OneDollarShort", 1, 999.f, 7, PopupType::NotEnoughMoney, 999.f, 7,
                    "1000  <sprite name=dollar>"},
        UpgradeCase{"level9", 9, 100500.f, 7, std::nullopt, 500.f, 7, "5  <sprite name=diamond>"},
        UpgradeCase{"level10ExactDiamonds", 10, 50.f, 5, std::nullopt, 50.f, 0, "10  <sprite name=diamond>"},
        UpgradeCase{"level10DiamondShort", 10, 1e6f, 4, PopupType::NotEnoughDiamonds, 1e6f, 4,
                    "5  <sprite name=diamond>"},
        UpgradeCase{"level13", 13, 0.f, 20, std::nullopt, 0.f, 5, "15  <sprite name=diamond>"},
        UpgradeCase{"level14PastTheTable", 14, 0.f, 15, std::nullopt, 0.f, 0, "15  <sprite name=diamond>"},
        UpgradeCase{"level20PastTheTableShort", 20, 0.f, 14, PopupType::NotEnoughDiamonds, 0.f, 14,
                    "15  <sprite name=diamond>"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WarehouseControllerTest, TheSpaceTestFollowsAnUpgradeAtOnce) {
    Hold(kScrap, 150);
    EXPECT_FALSE(hub()->HasWarehouse_AvailableSpace(1));
    SetMoney(1000);
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    p->OnClickUpgrade();
    EXPECT_TRUE(hub()->HasWarehouse_AvailableSpace(50));
    EXPECT_FALSE(hub()->HasWarehouse_AvailableSpace(51));
    EXPECT_EQ(Text(p->LabelStock), "<sprite name=warehouse> 150/200");
}

TEST_F(WarehouseControllerTest, TheFullNoticeClosesItselfAndOpensTheWarehouseOverAnotherPopup) {
    popups()->OpenGeneralMessage("something else", "title");
    ASSERT_NE(OpenNotEnoughSpaceInWarehouse(), nullptr);
    auto* notice = Popup<PopupController_NotEnoughSpaceInWarehouse>(PopupType::NotEnoughSpaceInWarehouse);
    ASSERT_NE(notice, nullptr);
    Frame(); // the fixed text is put in by its localiser when the popup first runs
    EXPECT_EQ(Text(notice->LabelMessage), "The warehouse is full. Sell items or upgrade the warehouse.");

    notice->ButtonViewWarehouseBuiling->onClick.invoke();
    EXPECT_FALSE(IsOpen(PopupType::NotEnoughSpaceInWarehouse));
    EXPECT_TRUE(IsOpen(PopupType::Warehouse));
    EXPECT_TRUE(IsOpen(PopupType::GeneralMessage));
}

TEST_F(WarehouseControllerTest, BothSellButtonsOpenTheMarketForTheirRow) {
    Hold(kGear, 3);
    Hold(kBolt, 8);
    PopupController_Warehouse* p = OpenByTap();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Rows().size(), 2u);
    for (auto button : {&Row_WarehouseItem::BuySellButton, &Row_WarehouseItem::BuySellButtonInner}) {
        Row_WarehouseItem* bolt = p->Rows()[1];
        (bolt->*button)->onClick.invoke();
        auto* market = Popup<PopupController_BuySell_Item>(PopupType::BuySellItem);
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(market->warehouseItemModel, bolt->warehouseItemModel);
        EXPECT_EQ(market->selectedTransactionType, PopupController_BuySell_Item::TransactionType::Sell);
        market->OnClickCancel();
    }
    EXPECT_EQ(Stock(), (std::map<int, int>{{kGear, 3}, {kBolt, 8}}));
}

} // namespace
