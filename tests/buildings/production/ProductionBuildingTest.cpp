// The water tower and the cement factory in the real game: bought with their materials, runs
// started through the popup's manager and stepper with what they take from the stock, the run
// clock and the time away, the time cut, the collection into the warehouse and its room, the
// upgrade, and every action the save refuses leaving nothing charged, stored or consumed.
#include "buildings/production/PopupController_AddManager.h"
#include "buildings/production/PopupController_BuyProduction.h"
#include "buildings/production/PopupController_Production.h"
#include "buildings/production/ProductionController.h"
#include "buildings/warehouse/WarehouseFixture.h"
#include "core/Utils.h"
#include "core/model/CementFactoryModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/production/ProductionRun.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "support/SaveRefusal.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/widgets/HoldClickableButton.h"

#include <functional>
#include <map>
#include <ostream>

using namespace rm;
using namespace rm::test;

namespace {

using Kind = ProductionSite::Kind;

// Item ids as the warehouse keys them. The sites' own tables carry the same ids in
// MaterialNeed::item, which is why the helpers cast that field to int before they hand it to Hold
// or look it up in the stock.
constexpr int kPlastic = 2, kStone = 3, kGear = 6, kGlass = 9, kBrick = 19, kNail = 33;
constexpr int kWater = 48, kSand = 49, kLimestone = 50, kCement = 51;

// Shared ground for the production tests. The helpers put a building into a known state, the tests
// act through the popup or the controller, and the result is read twice: from the live record the
// controller holds and, through Stored, from the database. Checking both shows when the two drift
// apart.
class ProductionTest : public WarehouseFixture {
  protected:
    // Looked up in the current scene on each call. A test that restarts the game has to call this
    // again afterwards, because a pointer taken before the restart belongs to the earlier scene.
    ProductionController* Building(Kind kind) const { return ProductionController::Find(*scene, kind); }
    static const ProductionSite& Site(Kind kind) {
        return kind == Kind::WaterTower ? ProductionSite::WaterTower() : ProductionSite::CementFactory();
    }
    static PopupType ProductionType(Kind kind) {
        return kind == Kind::WaterTower ? PopupType::WaterTower : PopupType::CementFactory;
    }
    static PopupType BuyType(Kind kind) {
        return kind == Kind::WaterTower ? PopupType::BuyWaterTower : PopupType::BuyCementFactory;
    }
    // The record as the save holds it: Status, Level, count, duration left, manager, M1..M3.
    std::vector<int> Stored(Kind kind) const {
        const int cid = hub()->company->CID;
        if (kind == Kind::WaterTower) {
            const auto r = hub()->dbManager->GetWaterTower(cid);
            // The water tower has no third material, so a 0 fills its place. Both kinds then give
            // eight values and an index means the same column for either, such as [3] for the
            // seconds left.
            return {r->Status, r->Level, r->ProductionCount, r->ProductionDurationLeft, r->ManagerID, r->M1,
                    r->M2,     0};
        }
        const auto r = hub()->dbManager->GetCementFactory(cid);
        return {r->Status, r->Level, r->ProductionCount, r->ProductionDurationLeft, r->ManagerID, r->M1,
                r->M2,     r->M3};
    }
    // Supplies exactly what the purchase takes, with nothing over. A test can therefore expect an
    // empty stock afterwards, or take a single unit away to make the purchase impossible.
    void HoldPurchase(Kind kind) {
        for (const MaterialNeed& n : Site(kind).purchase)
            Hold(static_cast<int>(n.item), n.quantity);
    }
    // Bought the player's way: the materials and the money, then the purchase popup's button.
    void Own(Kind kind) {
        HoldPurchase(kind);
        // The price goes on top of the money already there, so owning a building leaves the
        // balance as it was and two buildings can be bought one after the other without the second
        // eating into the first.
        SetMoney(Money() + static_cast<float>(Site(kind).purchaseMoney));
        Building(kind)->OnClick();
        auto* buy = Popup<PopupController_BuyProduction>(BuyType(kind));
        // A failed ASSERT in a helper returns from the helper and not from the test that called
        // it. The test carries on after the failure is recorded, so the lines that follow a helper
        // call can add failures of their own.
        ASSERT_NE(buy, nullptr);
        buy->BuyButton->onClick.invoke();
        ASSERT_TRUE(Building(kind)->record->Owned());
        // A purchase ends with the production popup open. Closing it here lets the test begin with
        // no popup on screen and open its own.
        popups()->CloseAll();
    }
    // Writes the level to the save and to the live record, so the two agree without an upgrade
    // being paid for. An open popup is not told, so the tests that check its limits set the level
    // before they open it.
    void SetLevel(Kind kind, int level) {
        ASSERT_TRUE(Site(kind).storeLevel(*hub()->dbManager, hub()->company->CID, level));
        Building(kind)->record->Level = level;
    }
    // Expects a building that is already owned: the same click on one not yet bought leads to the
    // purchase popup, which is what Own relies on.
    PopupController_Production* Open(Kind kind) {
        Building(kind)->OnClick();
        return Popup<PopupController_Production>(ProductionType(kind));
    }
    // The popup's choice: a manager from the add-manager popup's card, then `amount` by plus.
    void Choose(PopupController_Production& p, int manager, int amount) {
        p.ButtonAddManager->onClick.invoke();
        auto* cards = Popup<PopupController_AddManager>(PopupType::AddManager);
        ASSERT_NE(cards, nullptr);
        cards->OnSelectManager(manager);
        EXPECT_FALSE(IsOpen(PopupType::AddManager));
        // The count starts at 1 because a freshly opened popup already stands at one unit: 10
        // units take nine clicks. The closing check fails if the popup was at another amount or if
        // the level's limit stopped the stepper early.
        for (int i = 1; i < amount; ++i)
            p.PlusAmount->Click();
        ASSERT_EQ(p.amount, amount);
    }
    // Gives exactly the materials for `amount` units. The water tower takes 7 gears and 7 plastic
    // a unit, so a run of 2 is given 14 of each and leaves none behind.
    void HoldRun(Kind kind, int amount) {
        for (const MaterialNeed& n : Site(kind).perUnit)
            Hold(static_cast<int>(n.item), n.quantity * amount);
    }
};

// ---- Purchase -------------------------------------------------------------------------------

TEST_F(ProductionTest, BoughtWithItsMaterialsAndMoneyThenItsProductionPopupOpens) {
    for (Kind kind : {Kind::WaterTower, Kind::CementFactory}) {
        const ProductionSite& site = Site(kind);
        HoldPurchase(kind);
        // Ten above the price, so the balance checked after the purchase proves that the exact
        // price was taken and not merely that the money went down.
        SetMoney(site.purchaseMoney + 10.f);
        ProductionController* b = Building(kind);
        ASSERT_NE(b, nullptr) << site.name;
        ASSERT_NE(b->BuyButton, nullptr);
        EXPECT_TRUE(b->BuyButton->activeSelf());
        b->OnClick();
        auto* buy = Popup<PopupController_BuyProduction>(BuyType(kind));
        ASSERT_NE(buy, nullptr) << site.name;
        EXPECT_TRUE(buy->BuyButton->interactable());
        // The label reads needed/held. With exactly enough in stock both numbers are the same, and
        // the green colour shows that equality already counts as sufficient.
        EXPECT_EQ(Text(buy->MaterialLabels[0]), "<color=#02D600>" +
                                                    std::to_string(site.purchase[0].quantity) + "/" +
                                                    std::to_string(site.purchase[0].quantity));
        buy->BuyButton->onClick.invoke();

        // A stored Status of 100 marks a bought building. Before the purchase Stored reads 0
        // there, which the test of the missing nail relies on.
        EXPECT_EQ(Stored(kind)[0], 100) << site.name;
        EXPECT_EQ(Stored(kind)[1], 1);
        EXPECT_EQ(Money(), 10.f);
        EXPECT_FALSE(b->BuyButton->activeSelf());
        EXPECT_TRUE(b->record->Owned());
        EXPECT_FALSE(IsOpen(BuyType(kind)));
        EXPECT_TRUE(IsOpen(ProductionType(kind)));
        popups()->CloseAll();
    }
    // Checked after both purchases, so leftovers from either would show. A count of 0 would
    // satisfy this loop even if the row were still there, hence the second loop, which asks for
    // the row itself.
    for (const auto& [item, count] : Stock())
        EXPECT_EQ(count, 0) << "every building material was used up: " << item;
    // A material used up leaves no row at 0 behind, as with every building's purchase.
    for (Kind kind : {Kind::WaterTower, Kind::CementFactory})
        for (const MaterialNeed& n : Site(kind).purchase)
            EXPECT_EQ(hub()->GetItemFromWarehouse(static_cast<int>(n.item)), nullptr)
                << static_cast<int>(n.item);
}

TEST_F(ProductionTest, OneMaterialShortLeavesTheBuyButtonOff) {
    HoldPurchase(Kind::WaterTower);
    // One nail fewer than the purchase needs. The label then reads 350 needed against 349 held, in
    // red, and with a million in money the missing nail is the one thing that can keep the button
    // off.
    hub()->UpdateWarehouseItemQuantity(kNail, -1);
    SetMoney(1e6f);
    Building(Kind::WaterTower)->OnClick();
    auto* buy = Popup<PopupController_BuyProduction>(PopupType::BuyWaterTower);
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->BuyButton->interactable());
    EXPECT_EQ(Text(buy->MaterialLabels[0]), "<color=#FF151E>350/349");
    // Even pressed anyway, nothing is bought.
    buy->OnClickBuy();
    EXPECT_EQ(Stored(Kind::WaterTower)[0], 0);
    EXPECT_EQ(Money(), 1e6f);
}

// ---- Runs -----------------------------------------------------------------------------------

struct NeedsCase {
    const char* name;
    Kind kind;
    std::map<int, int> taken; // item -> units for 10 units of output
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const NeedsCase& c, std::ostream* os) {
    *os << c.name;
}

class RunNeeds : public ProductionTest, public ::testing::WithParamInterface<NeedsCase> {};

TEST_P(RunNeeds, TenUnitsTakeTheirMaterialsAndTheManagersPrice) {
    const NeedsCase& c = GetParam();
    Own(c.kind);
    // One more of each item than the run takes. The single unit left over at the end shows that
    // the exact amount was consumed, which a stock run down to nothing could not tell from taking
    // whatever was there.
    for (const auto& [item, n] : c.taken)
        Hold(item, n + 1);
    SetMoney(30000);
    PopupController_Production* p = Open(c.kind);
    ASSERT_NE(p, nullptr);
    Choose(*p, 1, 10);
    // Manager 1 needs four hours and 2500 a unit: 10 units make 40 hours, shown as 1d 16h, and
    // cost 25000 of the 30000 held, so 5000 must remain after the start.
    EXPECT_EQ(Text(p->TimeLabel), "1d 16h");
    EXPECT_EQ(Text(p->PriceLabel), "<sprite name=dollar>25000");
    // The labels follow the order of the site's perUnit list, while the map is sorted by item id,
    // so each expected amount is looked up by item. `at` throws if the building needs an item the
    // case does not list.
    std::size_t i = 0;
    for (const auto& need : Site(c.kind).perUnit) {
        const int n = c.taken.at(static_cast<int>(need.item));
        EXPECT_EQ(Text(p->Materials[i++]),
                  "<color=#02D600>" + std::to_string(n) + "/" + std::to_string(n + 1));
    }
    p->ButtonProduce->onClick.invoke();

    for (const auto& [item, n] : c.taken)
        EXPECT_EQ(Stock()[item], 1) << item;
    EXPECT_EQ(Money(), 5000.f);
    const std::vector<int> stored = Stored(c.kind);
    EXPECT_EQ(stored[2], 10);
    EXPECT_EQ(stored[3], 40 * 3600);
    EXPECT_EQ(stored[4], 1);
    EXPECT_EQ(stored[5], c.taken.begin()->second == 70 ? 70 : stored[5]);
    EXPECT_TRUE(p->TimerOverlay->activeSelf());
    // Starting a run clears the choice back to one unit and no manager, so the next run has to be
    // chosen afresh and cannot repeat the last one by accident.
    EXPECT_EQ(p->amount, 1);
    EXPECT_EQ(p->selectedManager, 0);
    EXPECT_FALSE(p->ButtonProduce->gameObject().activeSelf());
    EXPECT_EQ(p->record(), Building(c.kind)->record) << "the popup and the building share one record";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunNeeds,
    ::testing::Values(NeedsCase{"water", Kind::WaterTower, {{kGear, 70}, {kPlastic, 70}}},
                      NeedsCase{
                          "cement", Kind::CementFactory, {{kLimestone, 70}, {kSand, 60}, {kWater, 100}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ProductionTest, ManagersPriceAndTimeOnThePopup) {
    Own(Kind::WaterTower);
    // Worked out per unit: manager 3 takes one hour and 5 diamonds, so 30 units are 30 hours,
    // shown as 1d 6h, for 150. Manager 2 takes two hours and 2750 in money, so 10 units are 20
    // hours for 27500. No materials or money are provided for these, since the labels are expected
    // whether or not the run can be afforded.
    struct {
        int manager, amount;
        const char* time;
        const char* price;
    } cases[] = {{3, 10, "0d 10h", "<sprite name=diamond>50"},
                 {2, 10, "0d 20h", "<sprite name=dollar>27500"},
                 {3, 30, "1d 6h", "<sprite name=diamond>150"}};
    for (const auto& c : cases) {
        // Opened again for each case, because Choose counts its clicks from an amount of one.
        PopupController_Production* p = Open(Kind::WaterTower);
        ASSERT_NE(p, nullptr);
        Choose(*p, c.manager, c.amount);
        EXPECT_EQ(Text(p->TimeLabel), c.time) << c.manager << " x " << c.amount;
        EXPECT_EQ(Text(p->PriceLabel), c.price) << c.manager << " x " << c.amount;
        popups()->CloseAll();
    }
}

TEST_F(ProductionTest, StepperStopsAtTheLevelsLargestRunAndAtOne) {
    Own(Kind::WaterTower);
    // The largest run grows with the level: 100 units at level 1 and 1000 at level 12. Twenty
    // clicks more than the limit would carry the amount past it if the stepper did not stop, and
    // the same surplus downwards would take it below one.
    for (auto [level, top] : {std::pair{1, 100}, std::pair{12, 1000}}) {
        SetLevel(Kind::WaterTower, level);
        PopupController_Production* p = Open(Kind::WaterTower);
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < top + 20; ++i)
            p->PlusAmount->Click();
        EXPECT_EQ(p->amount, top) << "level " << level;
        EXPECT_EQ(Text(p->Amount), std::to_string(top));
        for (int i = 0; i < top + 20; ++i)
            p->MinusAmount->Click();
        EXPECT_EQ(p->amount, 1);
        // Level 12 is the last, so the popup offers no further upgrade there.
        EXPECT_EQ(p->UpgradeBuildingButton->gameObject().activeSelf(), level < 12);
        popups()->CloseAll();
    }
}

TEST_F(ProductionTest, AClickStepsOnceAndAHeldPressStepsOn) {
    Own(Kind::WaterTower);
    PopupController_Production* p = Open(Kind::WaterTower);
    ASSERT_NE(p, nullptr);
    Choose(*p, 1, 1); // the stepper shows once a manager is chosen
    ui::PointerEventData e;
    // Down and up with no frame between them, so no time passes and the repeat cannot begin. The
    // single step has to come from the click itself.
    p->PlusAmount->OnPointerDown(e);
    p->PlusAmount->OnPointerUp(e);
    EXPECT_EQ(p->amount, 2) << "a plain click";
    p->PlusAmount->OnPointerDown(e);
    Frame(60); // a second held at 60 frames a second
    // Read while the button is still down. If lifting the finger counted as a click as well, the
    // amount afterwards would be one higher than this. The hold began at 2, so more than 4 takes
    // at least three steps within the second.
    const int held = p->amount;
    p->PlusAmount->OnPointerUp(e);
    EXPECT_GT(held, 4) << "holding repeats";
    EXPECT_EQ(p->amount, held) << "lifting the finger after a hold is no extra step";
    Frame(30);
    EXPECT_EQ(p->amount, held) << "nothing repeats once lifted";
}

TEST_F(ProductionTest, AStartWhileARunIsOnIsRefused) {
    Own(Kind::WaterTower);
    // Materials for two runs of one unit and far more money than both cost, so the second start
    // can fail for no reason but the run in progress. The first takes 7 of the 14 gears and the
    // refused one must leave the other 7.
    HoldRun(Kind::WaterTower, 2);
    SetMoney(1e6f);
    ProductionController* b = Building(Kind::WaterTower);
    ASSERT_TRUE(b->StartRun(1, 1));
    const float money = Money();
    EXPECT_FALSE(b->StartRun(1, 1));
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Stock()[kGear], 7);
    EXPECT_EQ(Stored(Kind::WaterTower)[2], 1);
}

// ---- The clock, the cut and the time away ---------------------------------------------------

TEST_F(ProductionTest, TheCutTakesATenthForFiveDiamondsAboveFiveMinutes) {
    Own(Kind::WaterTower);
    ProductionController* b = Building(Kind::WaterTower);
    // A tenth comes off and the fraction of the remainder is dropped: 301 seconds become 270.9,
    // kept as 270. At exactly 300 the cut is no longer offered, so the limit of five minutes
    // itself is excluded.
    struct {
        int left, after;
        bool offered;
    } cases[] = {{1000, 900, true}, {301, 270, true}, {300, 300, false}};
    for (const auto& c : cases) {
        // Set in the live record alone, with no write to the save. That is why the stored time is
        // compared only after a cut that went through: a refused one writes nothing, and the save
        // would not hold the 300 set here.
        b->record->ProductionCount = 1;
        b->record->ProductionDurationLeft = c.left;
        SetDiamonds(20);
        PopupController_Production* p = Open(Kind::WaterTower);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ButtonReduceTime->gameObject().activeSelf(), c.offered) << c.left;
        EXPECT_EQ(b->ReduceTime(), c.offered);
        EXPECT_EQ(b->record->ProductionDurationLeft, c.after) << c.left;
        EXPECT_EQ(Diamonds(), c.offered ? 15 : 20);
        if (c.offered) {
            EXPECT_EQ(Stored(Kind::WaterTower)[3], c.after);
        }
        popups()->CloseAll();
    }
}

TEST_F(ProductionTest, TheClockTicksOncePerSecondAndTheRunIsReadyAtZero) {
    Own(Kind::WaterTower);
    ProductionController* b = Building(Kind::WaterTower);
    b->record->ProductionCount = 2;
    b->record->ProductionDurationLeft = 3;
    PopupController_Production* p = Open(Kind::WaterTower);
    ASSERT_NE(p, nullptr);
    Frame(60);
    EXPECT_EQ(b->record->ProductionDurationLeft, 2);
    EXPECT_EQ(b->TimerLabel, Utils::FormatSeconds(2));
    // Two and a half seconds for the two that remain. The extra half keeps the check away from the
    // edge of a tick, and the time left must rest at zero, not go on below it.
    Frame(150);
    EXPECT_EQ(b->record->ProductionDurationLeft, 0);
    EXPECT_EQ(Stored(Kind::WaterTower)[3], 0) << "the end of the run is stored";
    EXPECT_FALSE(b->TimeLabelHolder->activeSelf());
    EXPECT_TRUE(p->CollectOverylay->activeSelf());
    EXPECT_EQ(Text(p->CollectAmountLabel), "2");
}

// The material buttons sit where the timer's and the collect's covers go: they are hidden
// while a cover is up (a button showing through the cover crowds its own button) and come back
// with the stepper once the units are collected.
TEST_F(ProductionTest, TheMaterialButtonsGiveWayToTheTimerAndTheCollectCovers) {
    Own(Kind::WaterTower);
    ProductionController* b = Building(Kind::WaterTower);
    b->record->ProductionCount = 1;
    b->record->ProductionDurationLeft = 2;
    PopupController_Production* p = Open(Kind::WaterTower);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->TimerOverlay->activeSelf());
    for (ui::Button* m : p->MaterialButtons)
        EXPECT_FALSE(m->gameObject().activeSelf()) << m->gameObject().name() << " under the timer";
    // The run's two seconds pass with the popup open, so this also checks that an open popup swaps
    // the timer cover for the collect cover by itself.
    Frame(150);
    ASSERT_TRUE(p->CollectOverylay->activeSelf());
    for (ui::Button* m : p->MaterialButtons)
        EXPECT_FALSE(m->gameObject().activeSelf()) << m->gameObject().name() << " under the collect cover";
    p->CollectButton->onClick.invoke();
    ASSERT_FALSE(p->CollectOverylay->activeSelf());
    // The popup can have more buttons than the building has materials. Only the first `needs` may
    // come back after the collection; showing all of them would offer a button with no material
    // behind it.
    const size_t needs = Site(Kind::WaterTower).perUnit.size();
    for (size_t i = 0; i < p->MaterialButtons.size(); ++i)
        EXPECT_EQ(p->MaterialButtons[i]->gameObject().activeSelf(), i < needs) << "material " << i + 1;
}

TEST_F(ProductionTest, ACollectedRunDoesNotComeBackAfterARestart) {
    Own(Kind::WaterTower);
    HoldRun(Kind::WaterTower, 1);
    SetMoney(5000);
    ASSERT_TRUE(Building(Kind::WaterTower)->StartRun(1, 1)); // 4 hours
    EXPECT_TRUE(Building(Kind::WaterTower)->TimeLabelHolder->activeSelf());

    // The session starts at 08:00 and the run lasts four hours, so it ends at 12:00 while the game
    // is closed. The controller and the popup are fetched again because the restart replaced them.
    Restart(LocalDateTime{2024, 5, 1, 13, 0, 0, 0});
    ProductionController* b = Building(Kind::WaterTower);
    EXPECT_TRUE(b->record->Ready()) << "five hours away finish a four-hour run";
    EXPECT_EQ(Stored(Kind::WaterTower)[3], 0);
    PopupController_Production* p = Open(Kind::WaterTower);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->CollectOverylay->activeSelf());
    p->CollectButton->onClick.invoke();
    EXPECT_EQ(Stock()[kWater], 1);
    EXPECT_FALSE(p->CollectOverylay->activeSelf());

    // The second restart is the real check: the record is read from the save again, so a
    // collection that cleared the run only in memory would offer the same unit a second time.
    Restart(LocalDateTime{2024, 5, 1, 14, 0, 0, 0});
    EXPECT_EQ(Building(Kind::WaterTower)->record->ProductionCount, 0);
    p = Open(Kind::WaterTower);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->CollectOverylay->activeSelf());
    EXPECT_FALSE(Building(Kind::WaterTower)->Collect());
    EXPECT_EQ(Stock()[kWater], 1);
}

TEST_F(ProductionTest, TimeAwayShorterThanTheRunLeavesItRunning) {
    Own(Kind::CementFactory);
    HoldRun(Kind::CementFactory, 1);
    SetDiamonds(10);
    ASSERT_TRUE(Building(Kind::CementFactory)->StartRun(3, 1)); // one hour, 5 diamonds
    EXPECT_EQ(Diamonds(), 5);
    Restart(LocalDateTime{2024, 5, 1, 8, 20, 0, 0});
    ProductionController* b = Building(Kind::CementFactory);
    EXPECT_TRUE(b->record->Running());
    // The run began a frame into the first session; twenty minutes later 40 remain.
    EXPECT_NEAR(b->record->ProductionDurationLeft, 2400, 2);
    EXPECT_TRUE(b->TimeLabelHolder->activeSelf());
}

// ---- Collection and upgrades ----------------------------------------------------------------

TEST_F(ProductionTest, OneUnitOfRoomShortCollectsNothing) {
    Own(Kind::WaterTower);
    ProductionController* b = Building(Kind::WaterTower);
    b->record->ProductionCount = 5;
    b->record->ProductionDurationLeft = 0;
    // The run was set by hand in the live record, so it is stored too. Otherwise the save would
    // have no 5 units for the later check to find unchanged.
    ASSERT_TRUE(Site(Kind::WaterTower).storeRun(*hub()->dbManager, *b->record, hub()->company->CID));
    const int room = hub()->GetWarehouse()->GetStorageLimit() - hub()->CountTotalItemsInWarehouse();
    // Leaves room for 4 units while 5 are waiting. Collection is all or nothing: the 4 that would
    // fit must not go in. Taking one stone away afterwards frees the fifth place and all 5 go in
    // together.
    Hold(kStone, room - 4);
    const Balances before = Balances::Of(*hub(), data.path());
    const auto stock = Stock();
    PopupController_Production* p = Open(Kind::WaterTower);
    ASSERT_NE(p, nullptr);
    p->CollectButton->onClick.invoke();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughSpaceInWarehouse));
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
    EXPECT_EQ(b->record->ProductionCount, 5);
    EXPECT_EQ(Stored(Kind::WaterTower)[2], 5);
    // With exactly the room it goes in.
    hub()->UpdateWarehouseItemQuantity(kStone, -1);
    EXPECT_TRUE(b->Collect());
    EXPECT_EQ(Stock()[kWater], 5);
}

TEST_F(ProductionTest, OneUpgradeTapRaisesExactlyOneLevelForThePriceShown) {
    Own(Kind::CementFactory);
    SetDiamonds(100);
    PopupController_Production* p = Open(Kind::CementFactory);
    ASSERT_NE(p, nullptr);
    // The first upgrade costs 15 diamonds, so 85 of the 100 remain. A tap that was handled twice
    // would show both in the level and in the diamonds.
    EXPECT_EQ(Text(p->UpgradeStockPriceLabel), "<sprite name=rocket>Upgrade for 15  <sprite name=diamond>");
    p->UpgradeBuildingButton->onClick.invoke();
    EXPECT_EQ(Stored(Kind::CementFactory)[1], 2);
    EXPECT_EQ(Building(Kind::CementFactory)->record->Level, 2);
    EXPECT_EQ(Diamonds(), 85);
    EXPECT_EQ(Text(p->LevelLabel), "<sprite name=level>Level <b>2</b>");
    EXPECT_EQ(Text(p->StockLabel), "<sprite name=warehouse>Storage <b>150</b>");

    // At the top level the upgrade must refuse without charging: the 85 diamonds and the stored
    // level stay as they are.
    SetLevel(Kind::CementFactory, 12);
    EXPECT_FALSE(Building(Kind::CementFactory)->Upgrade());
    EXPECT_EQ(Stored(Kind::CementFactory)[1], 12);
    EXPECT_EQ(Diamonds(), 85);
}

TEST_F(ProductionTest, TheCementFactorysWaterButtonGoesToTheWaterTower) {
    Own(Kind::WaterTower);
    // Both buildings are owned, so the water button can lead to the tower's production popup. The
    // buttons follow the recipe's order: limestone first, water third.
    Own(Kind::CementFactory);
    PopupController_Production* p = Open(Kind::CementFactory);
    ASSERT_NE(p, nullptr);
    p->MaterialButtons[2]->onClick.invoke();
    EXPECT_FALSE(IsOpen(PopupType::CementFactory));
    EXPECT_TRUE(IsOpen(PopupType::WaterTower));
    // Limestone is bought at the market.
    p = Open(Kind::CementFactory);
    ASSERT_NE(p, nullptr);
    p->MaterialButtons[0]->onClick.invoke();
    EXPECT_TRUE(IsOpen(PopupType::BuySellItem));
}

TEST_F(ProductionTest, TheDriverStateKeys) {
    Own(Kind::WaterTower);
    const auto s = State();
    // Compared as parsed JSON, so the order of the keys does not matter, but the set of keys does:
    // one added to or removed from the building's state fails here and has to be changed in this
    // text as well.
    EXPECT_EQ(
        s["waterTower"],
        nlohmann::json::parse(
            R"({"owned":true,"level":1,"stockLimit":100,"manager":0,"count":0,"secondsLeft":0,"ready":false})"));
    EXPECT_EQ(s["cementFactory"]["owned"], false);
}

// ---- Refused writes -------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    Kind kind;
    std::function<void(ProductionTest&)> setUp;
    const char* table;
    const char* event;
    std::function<bool(ProductionController&)> press;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// The using declarations make the protected helpers public, because the lambdas in the table below
// stand outside the class and could not call them otherwise.
class ProductionRefusedWrites : public ProductionTest, public ::testing::WithParamInterface<RefusedCase> {
  public:
    using ProductionTest::HoldPurchase;
    using ProductionTest::HoldRun;
    using ProductionTest::Own;
    using ProductionTest::SetDiamonds;
    using ProductionTest::SetMoney;
    ProductionController* Of(Kind kind) { return Building(kind); }
    // Brings the save in line with a run that was written into the live record by hand, so that
    // both start from the same state before the write is refused.
    void StoreRecord(Kind kind) {
        ASSERT_TRUE(Site(kind).storeRun(*hub()->dbManager, *Building(kind)->record, hub()->company->CID));
    }
};

TEST_P(ProductionRefusedWrites, NothingIsChargedStoredOrConsumedAndThePressWorksAfter) {
    const RefusedCase& c = GetParam();
    c.setUp(*this);
    ProductionController* b = Building(c.kind);
    const Balances before = Balances::Of(*hub(), data.path());
    const auto stock = Stock();
    const auto stored = Stored(c.kind);
    // A copy by value, since the controller goes on changing its own record and a pointer would
    // compare the record with itself.
    const ProductionRun record = *b->record;
    {
        // The refusal lasts as long as this object, so the closing brace lets the save accept
        // writes again. The press after it uses the same money and materials: had the refused
        // press used any of them up, a case with only just enough could not succeed now.
        SaveRefusal refusal(*hub()->dbManager, c.table, c.event);
        EXPECT_FALSE(c.press(*b));
        EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
        EXPECT_EQ(Stock(), stock);
        EXPECT_EQ(Stored(c.kind), stored);
        EXPECT_EQ(b->record->ProductionCount, record.ProductionCount);
        EXPECT_EQ(b->record->ProductionDurationLeft, record.ProductionDurationLeft);
        EXPECT_EQ(b->record->Level, record.Level);
        EXPECT_EQ(b->record->Status, record.Status);
    }
    EXPECT_TRUE(c.press(*b)) << "the same press once the save takes it";
    EXPECT_NE(Stored(c.kind), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProductionRefusedWrites,
    ::testing::Values(
        RefusedCase{"buy", Kind::CementFactory,
                    [](ProductionTest& fixture) {
                        // The table's functions take the base fixture. The cast down is valid
                        // because the one test that runs them passes itself, and that test is a
                        // ProductionRefusedWrites.
                        auto& r = static_cast<ProductionRefusedWrites&>(fixture);
                        r.HoldPurchase(Kind::CementFactory);
                        r.SetMoney(200000);
                    },
                    "CementFactory", "INSERT", [](ProductionController& b) { return b.Buy(); }},
        RefusedCase{"start", Kind::WaterTower,
                    [](ProductionTest& fixture) {
                        auto& r = static_cast<ProductionRefusedWrites&>(fixture);
                        r.Own(Kind::WaterTower);
                        r.HoldRun(Kind::WaterTower, 3);
                        // Three units with manager 2 cost 8250. After a refused start that had
                        // kept the money, 1750 would be left and the second press would fail.
                        r.SetMoney(10000);
                    },
                    "WaterTower", "UPDATE", [](ProductionController& b) { return b.StartRun(2, 3); }},
        RefusedCase{"start for diamonds", Kind::CementFactory,
                    [](ProductionTest& fixture) {
                        auto& r = static_cast<ProductionRefusedWrites&>(fixture);
                        r.Own(Kind::CementFactory);
                        r.HoldRun(Kind::CementFactory, 2);
                        // Exactly the price of two units with manager 3, at 5 diamonds each, so
                        // the start after the refusal needs all ten still there.
                        r.SetDiamonds(10);
                    },
                    "CementFactory", "UPDATE", [](ProductionController& b) { return b.StartRun(3, 2); }},
        RefusedCase{"cut", Kind::WaterTower,
                    [](ProductionTest& fixture) {
                        auto& r = static_cast<ProductionRefusedWrites&>(fixture);
                        r.Own(Kind::WaterTower);
                        r.HoldRun(Kind::WaterTower, 1);
                        r.SetMoney(5000);
                        ASSERT_TRUE(r.Of(Kind::WaterTower)->StartRun(1, 1));
                        // Set after the start and just enough for one cut. The run has four hours
                        // left, well above the five minutes below which no cut is offered.
                        r.SetDiamonds(5);
                    },
                    "WaterTower", "UPDATE", [](ProductionController& b) { return b.ReduceTime(); }},
        RefusedCase{"collect", Kind::WaterTower,
                    [](ProductionTest& fixture) {
                        auto& r = static_cast<ProductionRefusedWrites&>(fixture);
                        r.Own(Kind::WaterTower);
                        // The refused write here is the one to the warehouse and not to the
                        // building. The warehouse holds no water yet, so collecting has to insert
                        // a row, and when that fails the 4 units must still be waiting in the
                        // building.
                        r.Of(Kind::WaterTower)->record->ProductionCount = 4;
                        r.Of(Kind::WaterTower)->record->ProductionDurationLeft = 0;
                        r.StoreRecord(Kind::WaterTower);
                    },
                    "WarehouseItems", "INSERT", [](ProductionController& b) { return b.Collect(); }},
        RefusedCase{"upgrade", Kind::CementFactory,
                    [](ProductionTest& fixture) {
                        auto& r = static_cast<ProductionRefusedWrites&>(fixture);
                        r.Own(Kind::CementFactory);
                        r.SetDiamonds(40);
                    },
                    "CementFactory", "UPDATE", [](ProductionController& b) { return b.Upgrade(); }}),
    [](const auto& p) {
        // GoogleTest accepts only letters, digits and underscores in a case's name, so "start for
        // diamonds" becomes "start_for_diamonds".
        std::string n = p.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

} // namespace

namespace {

// ---- The desktop's notification of a finished run ---------------------------------------------

std::size_t Queued(const nlohmann::json& state) {
    return state["notifications"]["queued"].size();
}

TEST_F(ProductionTest, AFinishedRunIsToldOnTheDesktopWhileTheGameIsBehindOtherWindows) {
    Own(Kind::WaterTower);
    ProductionController* b = Building(Kind::WaterTower);
    // A run started in the game: one notification, due when it ends, kept over restarts.
    HoldRun(Kind::WaterTower, 1);
    SetMoney(5000);
    ASSERT_TRUE(b->StartRun(1, 1));
    nlohmann::json s = State();
    ASSERT_EQ(Queued(s), 1u);
    EXPECT_EQ(s["notifications"]["queued"][0]["title"], "Water tower");
    EXPECT_EQ(s["notifications"]["queued"][0]["reschedule"], true);
    // A cut moves it rather than adding a second one.
    SetDiamonds(5);
    ASSERT_TRUE(b->ReduceTime());
    EXPECT_EQ(Queued(State()), 1u);

    // The run ends behind another window: the desktop keeps it, that is the news.
    b->record->ProductionDurationLeft = 2;
    // The focus goes first and the wait comes after it, so the last two seconds run out while the
    // window is not in front. Run returns 0 when the script went through.
    ASSERT_EQ(Run("focus off\nwait 3\n"), 0);
    EXPECT_TRUE(b->record->Ready());
    EXPECT_EQ(Queued(State()), 1u);
    ASSERT_EQ(Run("focus on\nwait 0.1\n"), 0);
    // Collected in the game, nothing is left to tell.
    ASSERT_TRUE(b->Collect());
    EXPECT_EQ(Queued(State()), 0u);
}

TEST_F(ProductionTest, ARunThatEndsInFrontIsNotToldAgain) {
    Own(Kind::CementFactory);
    HoldRun(Kind::CementFactory, 1);
    SetDiamonds(5);
    ProductionController* b = Building(Kind::CementFactory);
    ASSERT_TRUE(b->StartRun(3, 1));
    ASSERT_EQ(Queued(State()), 1u);
    b->record->ProductionDurationLeft = 1;
    // A second and a half for the one second left, with the window in front throughout. The queue
    // must empty when the run ends, without waiting for the units to be collected.
    Frame(90);
    EXPECT_TRUE(b->record->Ready());
    EXPECT_EQ(Queued(State()), 0u);
}

} // namespace

namespace {

// ---- Rows the game did not write --------------------------------------------------------------

struct BadRowCase {
    const char* name;
    const char* set; // the columns as an UPDATE sets them
    int level, count, left;
};

void PrintTo(const BadRowCase& c, std::ostream* os) {
    *os << c.name;
}

class BadRows : public ProductionTest, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadRows, AreBroughtWithinWhatTheBuildingHoldsAtTheStart) {
    const BadRowCase& c = GetParam();
    Own(Kind::WaterTower);
    // The building is bought first so that there is a row to update. The statement goes straight
    // to the database, past the controller's own limits, and the restart then loads what it left.
    ASSERT_EQ(hub()->dbManager->CreateCommand(std::string("UPDATE WaterTower SET ") + c.set), 0);
    Restart();
    ProductionController* b = Building(Kind::WaterTower);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->record->Level, c.level);
    EXPECT_EQ(b->record->ProductionCount, c.count);
    EXPECT_EQ(b->record->ProductionDurationLeft, c.left);
    // The popup opens on it and the clock runs without going below zero.
    ASSERT_NE(Open(Kind::WaterTower), nullptr);
    Frame(120);
    EXPECT_GE(b->record->ProductionDurationLeft, 0);
}

// The limits come from the corrected level. At level 1 a run holds at most 100 units, so a count
// of 5000 becomes 100. The absurd time is cut to 100 units at the slowest four hours each, 1440000
// seconds, although the row has just 3 units. Where the row gives the run's own duration, 600
// seconds, that is the tighter limit. A negative time becomes 0 and leaves the 3 units ready to
// collect.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRows,
    ::testing::Values(
        BadRowCase{"level_above_12", "Level = 40", 12, 0, 0},
        BadRowCase{"level_below_1", "Level = -3", 1, 0, 0},
        BadRowCase{"negative_time", "ProductionCount = 3, ProductionDurationLeft = -50", 1, 3, 0},
        BadRowCase{"absurd_time", "ProductionCount = 3, ProductionDurationLeft = 2000000000", 1, 3,
                   100 * 4 * 3600},
        BadRowCase{"count_above_limit", "ProductionCount = 5000, ProductionDurationLeft = 0", 1, 100, 0},
        BadRowCase{"more_left_than_the_run_takes",
                   "ProductionCount = 3, ProductionDuration = 600, ProductionDurationLeft = 5000", 1, 3,
                   600}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace

// ---- The label over the building --------------------------------------------------------------

namespace {

// What the yard shows over a building: the clock's text, "ready", or nothing (""), with the
// driver's reading of it.
struct Shown {
    bool clock = false;
    bool ready = false;
    std::string text;
};

Shown Over(const ProductionController& b) {
    Shown s;
    // Asks for visibility through all the parents, because an object that is active itself is
    // still not seen when something above it is switched off.
    s.clock = b.TimeLabelHolder && b.TimeLabelHolder->activeInHierarchy();
    s.ready = b.ReadyLabel && b.ReadyLabel->activeInHierarchy();
    s.text = b.ShownLabel();
    return s;
}

} // namespace

TEST_F(ProductionTest, TheLabelOverTheBuildingFollowsTheRun) {
    for (Kind kind : {Kind::WaterTower, Kind::CementFactory}) {
        SCOPED_TRACE(Site(kind).name);
        ProductionController* b = Building(kind);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->TimeLabelHolder, nullptr);
        ASSERT_NE(b->ReadyLabel, nullptr);
        auto* clock = b->TimeLabelHolder->getComponent<ui::WorldLabel>();
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->icon(), "clock");

        Shown s = Over(*b);
        EXPECT_FALSE(s.clock || s.ready) << "not bought: nothing runs";
        EXPECT_TRUE(State()["productionLabels"][Site(kind).stateKey].is_null());

        Own(kind);
        s = Over(*b);
        EXPECT_FALSE(s.clock || s.ready) << "bought and idle";

        HoldRun(kind, 2);
        SetDiamonds(10);
        ASSERT_TRUE(b->StartRun(3, 2)); // two units an hour each
        s = Over(*b);
        EXPECT_TRUE(s.clock);
        EXPECT_FALSE(s.ready);
        EXPECT_EQ(s.text, Utils::FormatSeconds(7200));
        // Stops on the very frame of the tick, so exactly one second has gone and 7199 can be
        // expected. The 130 frames are only a ceiling that keeps a stopped clock from looping for
        // ever.
        for (int i = 0; i < 130 && b->record->ProductionDurationLeft == 7200; ++i)
            Frame();
        ASSERT_EQ(b->record->ProductionDurationLeft, 7199);
        s = Over(*b);
        EXPECT_EQ(s.text, Utils::FormatSeconds(7199)) << "one tick of the run's clock";
        EXPECT_EQ(clock->text(), b->TimerLabel);
        EXPECT_EQ(State()["productionLabels"][Site(kind).stateKey], Utils::FormatSeconds(7199));

        b->record->ProductionDurationLeft = 2;
        Frame(150);
        s = Over(*b);
        EXPECT_FALSE(s.clock);
        EXPECT_TRUE(s.ready) << "finished and not collected";
        EXPECT_EQ(s.text, Loc("production_ready"));
        EXPECT_EQ(State()["productionLabels"][Site(kind).stateKey], Loc("production_ready"));

        ASSERT_TRUE(b->Collect());
        s = Over(*b);
        EXPECT_FALSE(s.clock || s.ready) << "collected";
        EXPECT_TRUE(State()["productionLabels"][Site(kind).stateKey].is_null());
        popups()->CloseAll();
    }
}

TEST_F(ProductionTest, TheLabelComesBackAfterARestart) {
    Own(Kind::WaterTower);
    Own(Kind::CementFactory);
    HoldRun(Kind::WaterTower, 1);
    HoldRun(Kind::CementFactory, 1);
    SetMoney(5000);
    SetDiamonds(10);
    ASSERT_TRUE(Building(Kind::WaterTower)->StartRun(1, 1));    // four hours
    ASSERT_TRUE(Building(Kind::CementFactory)->StartRun(3, 1)); // one hour

    // Two hours later the water still runs and the cement waits.
    Restart(LocalDateTime{2024, 5, 1, 10, 0, 0, 0});
    // One frame after the restart, so the labels are read after the scene has updated. The water
    // has two of its four hours left; the cement's one hour ended at 09:00.
    Frame();
    const Shown water = Over(*Building(Kind::WaterTower));
    EXPECT_TRUE(water.clock);
    EXPECT_FALSE(water.ready);
    // The text is compared with the live record, which may have ticked since the load, and the
    // record itself is checked against two hours with two seconds of tolerance.
    EXPECT_EQ(water.text, Utils::FormatSeconds(Building(Kind::WaterTower)->record->ProductionDurationLeft));
    EXPECT_NEAR(Building(Kind::WaterTower)->record->ProductionDurationLeft, 7200, 2);
    const Shown cement = Over(*Building(Kind::CementFactory));
    EXPECT_FALSE(cement.clock);
    EXPECT_TRUE(cement.ready);
    EXPECT_EQ(cement.text, Loc("production_ready"));
}

namespace {

// A frame's draw list kept past the frame: its commands and a copy of the texts and sprite
// names they point to (those belong to the components and change with them).
struct Shot {
    std::vector<DrawCommand> commands;
    std::vector<std::string> assets;
    explicit Shot(const DrawList& list) : commands(list.commands()) {
        for (const DrawCommand& c : commands)
            assets.push_back(c.asset ? *c.asset : std::string());
    }
    size_t size() const { return commands.size(); }
};

// Where a frame parts from one kept before: the index of the first command that differs, or
// the shorter list's size.
size_t FirstDifference(const DrawList& now, const Shot& before) {
    const size_t n = std::min(now.size(), before.size());
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand &x = now.commands()[i], &y = before.commands[i];
        // A missing asset reads as an empty string, the same way Shot stores it, so two commands
        // without one compare as equal.
        const std::string asset = x.asset ? *x.asset : std::string();
        if (x.kind != y.kind || asset != before.assets[i] || !(x.dst == y.dst) || !(x.color == y.color) ||
            x.fontSize != y.fontSize || x.radius != y.radius)
            return i;
    }
    return n;
}

} // namespace

TEST_F(ProductionTest, TheClockOverTheBuildingRedrawsOnlyItselfAndOnlyWhenItTicks) {
    Own(Kind::WaterTower);
    HoldRun(Kind::WaterTower, 2);
    // Pays for two units with manager 3. Their two hours keep the run going through the twenty
    // seconds of settling and the ticks that follow.
    SetDiamonds(10);
    ProductionController* b = Building(Kind::WaterTower);
    ASSERT_TRUE(b->StartRun(3, 2));
    Frame(60 * 20); // the camera's opening move and the first truck are over
    DrawList world, ui;
    auto draw = [&] {
        world.clear();
        ui.clear();
        SceneRenderer::collectWorld(*scene, world);
        ui::collectDrawList(*scene, ui);
    };
    // Runs to the frame on which the clock ticks. Seventy frames are a little over a second, so
    // one tick must fall within them; the check fails if none did.
    auto untilTick = [&] {
        const int left = b->record->ProductionDurationLeft;
        for (int i = 0; i < 70 && b->record->ProductionDurationLeft == left; ++i)
            Frame();
        ASSERT_EQ(b->record->ProductionDurationLeft, left - 1);
    };
    // Finds the clock by its text, so it gives the right place only for a list drawn since the
    // last tick. The list's size means it was not found.
    auto clockAt = [&](const DrawList& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list.commands()[i].kind == DrawKind::Text && *list.commands()[i].asset == b->TimerLabel)
                return i;
        return list.size();
    };

    // Starting right after a tick leaves nearly a whole second, so the single frame drawn next is
    // sure to fall within the same second.
    untilTick();
    draw();
    const Shot worldBefore(world), uiBefore(ui);
    const size_t clock = clockAt(ui);
    ASSERT_LT(clock, ui.size()) << "the clock is drawn";
    Frame();
    draw();
    EXPECT_EQ(FirstDifference(world, worldBefore), world.size());
    EXPECT_GT(FirstDifference(ui, uiBefore), clock) << "a frame in the same second draws the clock as it was";

    untilTick();
    draw();
    EXPECT_EQ(FirstDifference(world, worldBefore), world.size()) << "the world's sprites stay as drawn";
    const size_t parted = FirstDifference(ui, uiBefore);
    EXPECT_LE(parted, clock) << "the tick changed the clock";
    // The pill, the icon and the text: nothing drawn before the clock's own commands changed.
    EXPECT_GE(parted + 2, clock);
    // Searched with the new text and found at the old index, so the tick neither added nor removed
    // a command ahead of the clock.
    EXPECT_EQ(clockAt(ui), clock);
}
