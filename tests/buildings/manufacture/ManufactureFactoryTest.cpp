// The manufacture factory: its purchase, the list's rules, a recipe made from exactly the stock
// it needs, the warehouse room, the opening on a given item with its callback, and the save
// refusing each action.
#include "buildings/manufacture/ManufactureActions.h"
#include "buildings/manufacture/ManufactureFactoryController.h"
#include "buildings/manufacture/PopupController_BuyManufactureController.h"
#include "buildings/manufacture/PopupController_ManufactureController.h"
#include "buildings/manufacture/Row_ManufactureItem.h"
#include "buildings/manufacture/Row_NeededItem.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/ManufactureFactoryModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameFixture.h"
#include "support/Require.h"
#include "support/SaveRefusal.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rm::test {
namespace {

using Action = PopupController_ManufactureController::ManufactureAction;

// Brick: 2 sand and 1 limestone make 2 bricks for 25 dollars and 5 energy.
constexpr int kBrick = 19, kSand = 49, kLimestone = 50, kStone = 3;

// Runs each test on the game that GameFixture starts and reaches its parts through small helpers.
// These look the hub, the factory and the popups up at each call, so they stay usable after a
// Restart, which a stored pointer might not.
class ManufactureFactoryTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // what is asserted here.
        ASSERT_TRUE(startupError.empty()) << startupError;
        ASSERT_NE(factory(), nullptr) << "the yard has no manufacture factory controller";
        const auto& brick = *hub()->Warehouse_Key_Items.at(kBrick);
        // The counts in the tests are worked out from this recipe; if the item data changes, the
        // failure shows here and not as a puzzling stock later.
        ASSERT_EQ(brick.manufactureItemsIds, (std::vector<int>{kSand, kLimestone}));
        ASSERT_EQ(brick.manufactureItemsQtys, (std::vector<int>{2, 1}));
        ASSERT_EQ(brick.manufactureOutput, 2);
    }

    DataManager* hub() const { return DataManager::instance(); }
    ManufactureFactoryController* factory() const {
        return scene->findObjectOfType<ManufactureFactoryController>(true);
    }
    // Gives null when the popup does not exist, is not active or lacks the component, so a test
    // that asserts a non-null result also proves that the popup is open.
    template <class C> C* Popup(PopupType type) const {
        GameObject* root = PopupsManager::instance()->GetPopup(type);
        return root && root->activeSelf() ? root->getComponent<C>() : nullptr;
    }
    PopupController_ManufactureController* popup() const {
        return Popup<PopupController_ManufactureController>(PopupType::ManufactureFactory);
    }
    bool IsOpen(PopupType type) const { return PopupsManager::instance()->IsPopupActive(type); }
    // The count is added to what is held and does not replace it; a negative one takes units away.
    void Hold(int itemId, int count) { hub()->UpdateWarehouseItemQuantity(itemId, count); }
    // Adds up the rows by item. A row left at count 0 would still put its key in the map, so an
    // empty map, or a key that is absent, proves that the row itself was deleted.
    std::map<int, int> Stock() const {
        std::map<int, int> held;
        for (const auto& row : hub()->GetWarehouseItems())
            held[row->ItemID] += row->ItemCount;
        return held;
    }
    // The hub's SetMoney takes a change and not a balance, so the difference is passed: to get
    // from 2000 to 5500 it is given 3500.
    void SetMoney(float money) { hub()->SetMoney(money - hub()->company->Money); }
    int StoredEnergy() const { return hub()->dbManager->GetCompany(1)->Energy; }
    // Writes the purchase straight into the save, with no price or materials asked for, and
    // restarts so that the game loads it. A failing ASSERT in here leaves only this helper; the
    // test that called it carries on.
    void Own() {
        ASSERT_NE(hub()->dbManager->BuyManufactureFactory(1)->_id, 0);
        Restart(kStart);
        ASSERT_TRUE(startupError.empty()) << startupError;
        ASSERT_TRUE(factory()->Owned());
    }
    // Makes a model for one item that belongs to no warehouse row. It shares the hub's item data,
    // and its count is left as the model sets it.
    std::shared_ptr<WarehouseItemModel> Item(int id) const {
        auto m = std::make_shared<WarehouseItemModel>();
        m->ItemID = id;
        m->warehouseItem_SO = hub()->Warehouse_Key_Items.at(id);
        return m;
    }
};

TEST_F(ManufactureFactoryTest, BuyingWithExactlyThePriceUsesUpTheMaterialsAndOpensTheList) {
    // Three of each material is exactly what the purchase takes, so the stock must end up empty.
    for (const BuildingMaterial& m : manufacture::kMaterials)
        Hold(static_cast<int>(m.key), 3);
    SetMoney(manufacture::kPrice);
    EXPECT_EQ(State()["manufactureFactory"], (nlohmann::json{{"owned", false}}));
    factory()->OnClick();
    auto* buy = Popup<PopupController_BuyManufactureController>(PopupType::BuyManufactureFactory);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->NailsQty->text(), "<color=#02D600>3/3");
    EXPECT_EQ(buy->MoneyPrice->text(), "<sprite name=dollar><color=#02D600>5500");
    EXPECT_TRUE(buy->BuyButton->interactable());
    buy->OnClickBuy();
    EXPECT_FALSE(IsOpen(PopupType::BuyManufactureFactory));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->Shown(), nullptr) << "a tap opens the list";
    EXPECT_TRUE(Stock().empty()) << "each material's row is used up and deleted";
    // The company in memory and the one in the save are compared separately, because a purchase
    // has to change both.
    EXPECT_EQ(hub()->company->Money, 0);
    EXPECT_EQ(hub()->dbManager->GetCompany(1)->Money, 0);
    EXPECT_EQ(hub()->dbManager->GetManufactureFactory(1)->Status, 100);
    EXPECT_EQ(State()["manufactureFactory"], (nlohmann::json{{"owned", true}}));
}

TEST_F(ManufactureFactoryTest, TheBuyButtonOverTheYardShowsUntilThePurchase) {
    GameObject* tag = factory()->BuyButton;
    ASSERT_NE(tag, nullptr) << "the factory has a buy button in the yard";
    EXPECT_TRUE(tag->activeSelf()) << "not bought";
    for (const BuildingMaterial& m : manufacture::kMaterials)
        Hold(static_cast<int>(m.key), 3);
    SetMoney(manufacture::kPrice);
    factory()->OnClick();
    auto* buy = Popup<PopupController_BuyManufactureController>(PopupType::BuyManufactureFactory);
    ASSERT_NE(buy, nullptr);
    {
        // Refused by the save: nothing is bought and the tag stays.
        SaveRefusal refusal(*hub()->dbManager, "ManufactureFactory", "INSERT");
        // The refusal ends with this block. The same press on the same popup then succeeds, which
        // shows that a refused purchase leaves the popup usable.
        buy->OnClickBuy();
        EXPECT_TRUE(tag->activeSelf());
    }
    buy->OnClickBuy();
    ASSERT_TRUE(factory()->Owned());
    EXPECT_FALSE(tag->activeSelf()) << "bought";

    Restart(kStart);
    ASSERT_TRUE(startupError.empty()) << startupError;
    // Fetched anew from the factory, since `tag` was taken from the scene before the restart.
    ASSERT_NE(factory()->BuyButton, nullptr);
    EXPECT_FALSE(factory()->BuyButton->activeSelf()) << "still bought after a restart";
}

TEST_F(ManufactureFactoryTest, AMaterialShortLeavesTheButtonDisabledAndMoneyShortOpensThePrompt) {
    for (const BuildingMaterial& m : manufacture::kMaterials)
        Hold(static_cast<int>(m.key), 3);
    hub()->UpdateWarehouseItemQuantity(static_cast<int>(WarehouseItemsEnum::Brick), -1);
    Require(factory(), "the manufacture factory")->OnClick();
    auto* buy = Popup<PopupController_BuyManufactureController>(PopupType::BuyManufactureFactory);
    ASSERT_NE(buy, nullptr);
    // The label reads needed/held: three bricks are wanted and two are left. Red marks the
    // shortage, and the enough case above has the green colour.
    EXPECT_EQ(buy->BricksQty->text(), "<color=#FF151E>3/2");
    EXPECT_FALSE(buy->BuyButton->interactable());

    Hold(static_cast<int>(WarehouseItemsEnum::Brick), 1);
    SetMoney(manufacture::kPrice - 1);
    const auto stock = Stock();
    // Called directly, whatever state the button is in. With the brick back and the balance at
    // 5499 of 5500, money is the only thing short.
    buy->OnClickBuy();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughMoney));
    EXPECT_EQ(Stock(), stock);
    // An _id of 0 means that the save holds no factory; Own relies on the same field being
    // non-zero after a purchase.
    EXPECT_EQ(hub()->dbManager->GetManufactureFactory(1)->_id, 0);
}

TEST_F(ManufactureFactoryTest, TheListLeavesOutRepairMaterialsScrapAndTheSingleItems) {
    Own();
    Require(factory(), "the manufacture factory")->OnClick();
    ASSERT_NE(popup(), nullptr);
    std::set<int> listed, selectable;
    for (const Row_ManufactureItem* row : popup()->Rows()) {
        listed.insert(row->warehouseItemModel->ItemID);
        // A row may be on the list with its select button hidden, so being listed and being
        // selectable are gathered apart.
        if (row->SelectButton->gameObject().activeSelf())
            selectable.insert(row->warehouseItemModel->ItemID);
    }
    int expected = 0;
    for (const auto& so : hub()->WarehouseItem_SOs) {
        // The expected rule is written out again here: two whole categories are hidden, and four
        // single items by their ID.
        const bool hidden = so->WarehouseItemCategory == WarehouseItemCategoryEnum::RepairMaterials ||
                            so->WarehouseItemCategory == WarehouseItemCategoryEnum::ScrapMaterial ||
                            so->ID == 12 || so->ID == 22 || so->ID == 23 || so->ID == 24;
        EXPECT_EQ(listed.count(so->ID), hidden ? 0u : 1u) << so->ItemName;
        expected += hidden ? 0 : 1;
    }
    // The loop only asks about items the hub knows. Comparing the totals also catches a listed row
    // whose item is not among them.
    EXPECT_EQ(static_cast<int>(listed.size()), expected);
    EXPECT_EQ(listed.count(10), 1u);
    EXPECT_EQ(selectable.count(10), 0u) << "item 10 is listed without a button";
    EXPECT_EQ(selectable.count(kBrick), 1u);
    // Only the rows are filtered; allItems still has an entry for each item, the hidden ones
    // included.
    EXPECT_EQ(popup()->allItems.size(), hub()->WarehouseItem_SOs.size());

    // An item the factory does not open is ignored.
    popup()->OnClickItem(Item(22));
    EXPECT_EQ(popup()->Shown(), nullptr);
}

TEST_F(ManufactureFactoryTest, ARecipeMadeFromExactlyItsStockDeletesBothRows) {
    Own();
    Hold(kSand, 2);
    Hold(kLimestone, 1);
    // Kept as a starting point, because this test does not set the balance or the energy itself
    // and checks only the change.
    const float money = hub()->company->Money;
    const int energy = hub()->company->Energy;
    factory()->OnClick();
    ASSERT_NE(popup(), nullptr);
    popup()->OnClickItem(Item(kBrick));
    ASSERT_NE(popup()->Shown(), nullptr);
    EXPECT_TRUE(popup()->hasAllItemsInStock);
    ASSERT_EQ(popup()->NeededRows().size(), 2u);
    EXPECT_EQ(popup()->NeededRows()[0]->Qty->text(), "<color=#02D600>2/2");
    EXPECT_EQ(popup()->CostMoney->text(), "<sprite name=dollar> 25");
    EXPECT_EQ(popup()->CostEnergy->text(), "<sprite name=energy> 5");
    EXPECT_EQ(popup()->ItemOutput->text(), "2");

    popup()->OnClickManufacture();
    // Sand goes from 2 to 0 and limestone from 1 to 0. Comparing the whole map fails if either row
    // stays behind with a count of 0.
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBrick, 2}}));
    EXPECT_EQ(hub()->company->Money, money - 25);
    EXPECT_EQ(hub()->dbManager->GetCompany(1)->Money, money - 25);
    EXPECT_EQ(hub()->company->Energy, energy - 5);
    EXPECT_EQ(StoredEnergy(), energy - 5);
    // Drawn again from the counts just written: now short of both.
    EXPECT_EQ(popup()->ItemQty->text(), "In stock: 2");
    EXPECT_FALSE(popup()->hasAllItemsInStock);
    EXPECT_EQ(popup()->NeededRows()[0]->Qty->text(), "<color=#FF151E>2/0");

    // A second press has nothing to use: nothing is paid.
    popup()->OnClickManufacture();
    // Two bricks and not four, with the 25 dollars taken once: the press is refused on the stock
    // as it is after the first one.
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBrick, 2}}));
    EXPECT_EQ(hub()->company->Money, money - 25);
}

TEST_F(ManufactureFactoryTest, OneUnitOfRoomShortPaysAndUsesNothing) {
    Own();
    Hold(kSand, 2);
    Hold(kLimestone, 1);
    Hold(kStone, 146); // 149 of 150: the two bricks need one more
    const auto stock = Stock();
    const float money = hub()->company->Money;
    const int energy = hub()->company->Energy;
    factory()->OnClick();
    popup()->OnClickItem(Item(kBrick));
    popup()->OnClickManufacture();
    // The room is judged before the ingredients are taken out: 2 sand, 1 limestone and 146 stone
    // make 149, and 149 + 2 = 151 is over 150. Counting the three used units as free would give
    // 148 and let it through.
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughSpaceInWarehouse));
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(hub()->company->Money, money);
    EXPECT_EQ(hub()->company->Energy, energy);

    // One stone fewer and it fits exactly.
    hub()->UpdateWarehouseItemQuantity(kStone, -1);
    // Now 148 units are held and 148 + 2 = 150, so the limit itself is allowed. The press goes to
    // the recipe that stayed open after the refusal.
    popup()->OnClickManufacture();
    EXPECT_EQ(Stock()[kBrick], 2);
    EXPECT_EQ(Stock().count(kSand), 0u);
}

TEST_F(ManufactureFactoryTest, OpenedOnAnItemShowsItsRecipeAndClosingReportsOnClose) {
    Own();
    Hold(kSand, 2);
    Hold(kLimestone, 1);
    std::vector<Action> told;
    // The callback writes into `told` by reference, so the vector has to live as long as the popup
    // may still call it.
    factory()->OpenPopup(Item(kBrick), [&told](Action a) { told.push_back(a); });
    ASSERT_NE(popup(), nullptr);
    ASSERT_NE(popup()->Shown(), nullptr);
    EXPECT_EQ(popup()->Shown()->ItemID, kBrick);
    EXPECT_FALSE(popup()->ListScrollRect->gameObject().activeSelf());
    EXPECT_TRUE(popup()->ItemContainer->activeSelf());
    EXPECT_EQ(popup()->ItemQty->text(), "In stock: 0");

    popup()->OnClickManufacture();
    // Manufacturing reports at once and leaves the popup open; the close below is a second,
    // separate report.
    EXPECT_EQ(told, (std::vector<Action>{Action::OnManufacture}));
    popup()->OnClickClose();
    // Opened on an item, the popup closes straight from the recipe. Opened by a tap, as further
    // down, the first close only goes back to the list.
    EXPECT_FALSE(IsOpen(PopupType::ManufactureFactory));
    EXPECT_EQ(told, (std::vector<Action>{Action::OnManufacture, Action::OnClose}));

    // Opened by a tap afterwards: the item is forgotten, closing the recipe goes back to the list.
    factory()->OnClick();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->Shown(), nullptr);
    popup()->OnClickItem(Item(kBrick));
    // An ingredient's row opens that ingredient's recipe.
    ASSERT_FALSE(popup()->NeededRows().empty());
    // The rows follow the order of the recipe's ingredients, so the first one is sand.
    popup()->NeededRows()[0]->OnClick();
    EXPECT_EQ(popup()->Shown()->ItemID, kSand);
    popup()->OnClickClose();
    EXPECT_TRUE(IsOpen(PopupType::ManufactureFactory));
    EXPECT_EQ(popup()->Shown(), nullptr);
    EXPECT_TRUE(popup()->ListScrollRect->gameObject().activeSelf());
    popup()->OnClickClose();
    EXPECT_FALSE(IsOpen(PopupType::ManufactureFactory));
    // Both entries come from the first opening. A third would mean that the old callback was kept
    // when the factory was tapped.
    EXPECT_EQ(told.size(), 2u) << "a tap's popup has no callback";
}

TEST_F(ManufactureFactoryTest, OpenedOnAnItemBeforeThePurchaseShowsTheRecipeAfterIt) {
    for (const BuildingMaterial& m : manufacture::kMaterials)
        Hold(static_cast<int>(m.key), 3);
    SetMoney(manufacture::kPrice);
    std::vector<Action> told;
    // The factory is not owned yet, so this brings up the purchase popup; the item and the
    // callback have to be carried through it to the recipe.
    factory()->OpenPopup(Item(kBrick), [&told](Action a) { told.push_back(a); });
    auto* buy = Popup<PopupController_BuyManufactureController>(PopupType::BuyManufactureFactory);
    ASSERT_NE(buy, nullptr);
    buy->OnClickBuy();
    ASSERT_NE(popup(), nullptr);
    ASSERT_NE(popup()->Shown(), nullptr);
    EXPECT_EQ(popup()->Shown()->ItemID, kBrick);
    popup()->OnClickClose();
    // The purchase itself reports nothing to the callback; only closing the recipe does.
    EXPECT_EQ(told, (std::vector<Action>{Action::OnClose}));
}

TEST_F(ManufactureFactoryTest, RefusedWritesChargeAndConsumeNothing) {
    // The purchase: the factory's row is its last write.
    for (const BuildingMaterial& m : manufacture::kMaterials)
        Hold(static_cast<int>(m.key), 3);
    // The 25 dollars above the price pay for the one manufacture at the end, which is why the
    // balance finishes at exactly 0.
    SetMoney(manufacture::kPrice + 25);
    factory()->OnClick();
    auto* buy = Popup<PopupController_BuyManufactureController>(PopupType::BuyManufactureFactory);
    ASSERT_NE(buy, nullptr);
    {
        // Taken while the save still accepts writes. As the refused row is the last write, equal
        // balances and stock afterwards show that the earlier writes were undone as well.
        const Balances before = Balances::Of(*hub(), data.path());
        const auto stock = Stock();
        SaveRefusal refusal(*hub()->dbManager, "ManufactureFactory", "INSERT");
        buy->OnClickBuy();
        EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
        EXPECT_EQ(Stock(), stock);
        EXPECT_FALSE(factory()->Owned());
        EXPECT_TRUE(IsOpen(PopupType::BuyManufactureFactory));
    }
    buy->OnClickBuy();
    ASSERT_TRUE(factory()->Owned());

    // A manufacture: the output's new row is its last write.
    Hold(kSand, 2);
    Hold(kLimestone, 1);
    // The list holds the stock it was filled with: a tap fills it again.
    factory()->OnClick();
    ASSERT_NE(popup(), nullptr);
    popup()->OnClickItem(Item(kBrick));
    ASSERT_TRUE(popup()->hasAllItemsInStock);
    {
        const Balances before = Balances::Of(*hub(), data.path());
        const int energy = StoredEnergy();
        const auto stock = Stock();
        // No brick is held, so the output has to go in as a new row, and that insert is what gets
        // refused after the ingredients and the cost have been dealt with.
        SaveRefusal refusal(*hub()->dbManager, "WarehouseItems", "INSERT");
        popup()->OnClickManufacture();
        EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
        EXPECT_EQ(StoredEnergy(), energy);
        EXPECT_EQ(hub()->company->Energy, energy);
        EXPECT_EQ(Stock(), stock);
        // The popup must still count the ingredients as present, or the press after this block
        // could not succeed without opening the recipe again.
        EXPECT_TRUE(popup()->hasAllItemsInStock);
    }
    popup()->OnClickManufacture();
    EXPECT_EQ(Stock(), (std::map<int, int>{{kBrick, 2}}));
    EXPECT_EQ(hub()->company->Money, 0);
}

} // namespace
} // namespace rm::test
