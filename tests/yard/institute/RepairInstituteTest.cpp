// The repair institute in the real game: bought with its materials and money, the kinds learned
// one at a time in catalogue order for their price, the learning's clock, its paid cut and the
// time away, the scanners bought into stock, the ramp popup's way there, and every action the
// save refuses leaving nothing charged, stored or used up.
#include "buildings/warehouse/WarehouseFixture.h"
#include "core/Utils.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/io/DurableWrite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/scene/YardScene.h"
#include "support/SaveRefusal.h"
#include "support/TestSupport.h"
#include "support/TextFit.h"
#include "yard/institute/PopupController_BuyRepairInstitute.h"
#include "yard/institute/PopupController_RepairInstitute.h"
#include "yard/institute/RepairInstituteManager.h"
#include "yard/institute/Row_RI_Learn.h"
#include "yard/ramps/Row_DiagnosticScanner.h"

#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

using Action = RepairInstituteManager::RepairInstituteAction;

// Runs the institute through its building, popup rows and hub actions, and compares what they show
// with what the save holds. A test usually prepares the save with Own, Learned or Learning, opens
// the popup by tapping the building, presses a row's button and then reads Saved, the money and
// the diamonds. Own comes before Open, because a tap on an institute not yet owned opens the
// purchase popup instead. The helpers are public since the case tables' functions call them from
// outside the class.
class InstituteTest : public WarehouseFixture {
  public:
    using WarehouseFixture::Popup;
    using WarehouseFixture::SetDiamonds;
    using WarehouseFixture::SetMoney;

    // The game started again on an empty data folder: a case of a table on a save of its own.
    void FreshSave() {
        // The game is stopped before its files are removed and started after, so the new session
        // finds nothing of the old one. The folder itself stays; its contents go.
        Stop();
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(entry.path());
        Start(kStart);
        ASSERT_TRUE(startupError.empty()) << startupError;
    }
    // Looked up at each call, so it finds the building of the current session even after a restart
    // has replaced the scene.
    RepairInstituteManager* Institute() const {
        return Require(scene->findObjectOfType<RepairInstituteManager>(true), "the repair institute");
    }
    // The catalogue's kinds in learning order.
    const InstituteUpgradeSO& Kind(std::size_t i) const { return *hub()->InstituteUpgrades.at(i); }
    // Tests name kinds by catalogue position and get the ID here, so they do not depend on the
    // catalogue's numbering.
    int Id(std::size_t i) const { return Kind(i).id; }
    int ItemOf(WarehouseItemsEnum key) const {
        return Require(hub()->GetWarehouseItem_SO_ByItemType(key), "a building material")->ID;
    }
    // Gives the listed quantity of each material and nothing spare, so taking one nail away is
    // already too little.
    void HoldMaterials() {
        for (const BuildingMaterial& m : institute::kMaterials)
            Hold(ItemOf(m.key), m.quantity);
    }
    // Bought straight in the save, then tapped so the building reads it.
    void Own() {
        ASSERT_EQ(hub()->dbManager->BuyRepairInstitute(1)->Status, DataManager::kInstituteOwned);
        Institute()->OnClick();
        // The tap that makes the building read the save also opens the institute popup; closing it
        // lets a test start with none open.
        popups()->CloseAll();
    }
    // Writes the learned kind to the save without telling the building, unlike Learning. Call it
    // before Open, so that the popup lists the kind.
    void Learned(int scannerId, int stock) {
        ASSERT_GE(hub()->dbManager->AddRepairScanner(1, scannerId, stock), 0);
    }
    // A learning stored as the learn button stores it, then heard by the building.
    void Learning(int scannerId, int duration, int left) {
        InstituteUpgrade u;
        // ID and level both carry the scanner's ID. Duration and time left are separate, so a
        // learning can begin partway: 600 with 400 left has 200 seconds behind it.
        u.UpgradeID = u.UpgradeLevel = scannerId;
        u.UpgradeDuration = duration;
        u.UpgradeDurationLeft = left;
        ASSERT_EQ(hub()->dbManager->AddRepairInstituteUpgrade(1, u), 0);
        Institute()->Callback(Action::StartLearning);
    }
    PopupController_RepairInstitute* Open() {
        Institute()->OnClick();
        return Require(Popup<PopupController_RepairInstitute>(PopupType::RepairInstitute),
                       "the institute popup");
    }
    // Null when the kind has no row. A learning that starts or ends fills the list again, so tests
    // ask for the row anew afterwards and do not keep the old pointer.
    static Row_RI_Learn* RowOf(const PopupController_RepairInstitute& p, int scannerId) {
        for (Row_RI_Learn* r : p.rows())
            if (r->repairScannerModel && r->repairScannerModel->ScannerID == scannerId)
                return r;
        return nullptr;
    }
    static bool Shown(const ui::Button* b) { return b->gameObject().activeSelf(); }
    static bool Shown(const ui::Label* l) { return l->gameObject().activeSelf(); }
    // The row's shape by what it shows.
    static std::string Shape(const Row_RI_Learn& r) {
        // The buy button is asked first because the time label cannot tell the states apart: it
        // shows the time left during a learning and the stock once the kind is learned.
        if (Shown(r.BuyButton))
            return "learned";
        if (r.slider->gameObject().activeSelf())
            return "learning";
        if (Shown(r.LearnButton))
            return "learn";
        // A row for later must also hide its price and time. One that still shows either gives
        // "?", which matches no expected shape.
        return Shown(r.Cost) || Shown(r.LearnTimeLeft) ? "?" : "later";
    }
    // Fails on a missing or greyed-out button, since invoking onClick directly would do what a
    // player cannot. The assertions leave this function alone; the calling test goes on.
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable()) << button->gameObject().name();
        button->onClick.invoke();
    }
    // What the save holds of the institute: its status, the learnings (kind:left) and the kinds
    // learned (kind:stock), in stored order.
    std::string Saved() const {
        // Read from the save and not from the building, whose countdown runs ahead of it between
        // writes. An owned institute with kind 99 at 50 seconds and nothing learned gives "100 |
        // 99:50 |".
        std::string s = std::to_string(hub()->dbManager->GetRepairInstitute(1)->Status) + " |";
        for (const auto& u : hub()->dbManager->GetInstituteUpgrades(1))
            s += fmt::format(" {}:{}", u->UpgradeID, u->UpgradeDurationLeft);
        s += " |";
        for (const auto& k : hub()->dbManager->GetRepairScanners(1))
            s += fmt::format(" {}:{}", k->ScannerID, k->Total);
        return s;
    }
};

// ---- Purchase -------------------------------------------------------------------------------

struct PurchaseCase {
    const char* name;
    // Taken off the price, so 1 leaves 9999 dollars against 10000.
    int dollarsShort;
    // Taken off the nails held, so 1 leaves 224 of the 225 needed.
    int nailsShort;
    bool bought;
};

// Names the case in a failure message, where GoogleTest would otherwise print the struct's raw
// bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class Purchase : public InstituteTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, TheMaterialsAndTheMoneyBuyItWholeOrNotAtAll) {
    const PurchaseCase& c = GetParam();
    HoldMaterials();
    hub()->UpdateWarehouseItemQuantity(ItemOf(WarehouseItemsEnum::Nail), -c.nailsShort);
    SetMoney(static_cast<float>(institute::kPrice - c.dollarsShort));
    ASSERT_NE(Institute()->BuyButton, nullptr);
    EXPECT_TRUE(Institute()->BuyButton->activeSelf());
    // Taken after the nail is removed, so it is the stock a refused purchase must leave behind.
    const auto stock = Stock();

    Institute()->OnClick();
    auto* buy = Require(Popup<PopupController_BuyRepairInstitute>(PopupType::BuyRepairInstitute), "popup 27");
    EXPECT_EQ(Text(buy->CementQty), "<color=#02D600>50/50");
    // The needed amount comes first and the held one second: one nail short reads 225/224 in red.
    EXPECT_EQ(Text(buy->NailsQty), c.nailsShort ? "<color=#FF151E>225/224" : "<color=#02D600>225/225");
    EXPECT_EQ(Text(buy->MoneyPrice),
              fmt::format("<sprite name=dollar><color={}>10000", c.dollarsShort ? "#FF151E" : "#02D600"));
    // Missing materials grey the button out, but missing money does not: that press has to go
    // through to open the notice about money.
    EXPECT_EQ(buy->BuyButton->interactable(), c.nailsShort == 0);
    buy->OnClickBuy(); // pressed even when it cannot be

    EXPECT_EQ(Institute()->Owned(), c.bought);
    EXPECT_EQ(hub()->dbManager->GetRepairInstitute(1)->Status, c.bought ? 100 : 0);
    EXPECT_EQ(Institute()->BuyButton->activeSelf(), !c.bought);
    EXPECT_EQ(IsOpen(PopupType::BuyRepairInstitute), !c.bought);
    EXPECT_EQ(IsOpen(PopupType::RepairInstitute), c.bought);
    // With a nail missing the money is complete, so no notice about money may appear even though
    // the purchase fails.
    EXPECT_EQ(IsOpen(PopupType::NotEnoughMoney), c.dollarsShort > 0 && c.nailsShort == 0);
    if (c.bought) {
        EXPECT_EQ(Money(), 0.f);
        // A material used up loses its stock row altogether, so the check is for the absence of
        // the ID and not for a count of zero.
        for (const BuildingMaterial& m : institute::kMaterials)
            EXPECT_FALSE(Stock().contains(ItemOf(m.key)))
                << "used up, its row goes: " << static_cast<int>(m.key);
    } else {
        EXPECT_EQ(Money(), static_cast<float>(institute::kPrice - c.dollarsShort));
        EXPECT_EQ(Stock(), stock);
    }
    // Owned, a restart shows no buy button and a tap opens the institute.
    Restart();
    // The restarted building knows just what was saved, so this shows that the purchase, or its
    // refusal, reached the disk.
    EXPECT_EQ(Institute()->BuyButton->activeSelf(), !c.bought);
    Institute()->OnClick();
    EXPECT_EQ(IsOpen(PopupType::RepairInstitute), c.bought);
}

// One case meets both limits exactly; each of the others misses a single thing by one, so its
// refusal has one possible cause.
INSTANTIATE_TEST_SUITE_P(Table, Purchase,
                         ::testing::Values(PurchaseCase{"exactly_enough", 0, 0, true},
                                           PurchaseCase{"a_dollar_short", 1, 0, false},
                                           PurchaseCase{"a_nail_short", 0, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The list and the order of learning -------------------------------------------------------

struct OrderCase {
    const char* name;
    std::vector<std::size_t> learned; // catalogue positions, in stored order
    int learning;                     // catalogue position being learned, or -1
    // The rows top to bottom: catalogue position and shape.
    std::vector<std::pair<std::size_t, const char*>> rows;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class Order : public InstituteTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(Order, OnlyTheFirstKindNotLearnedOffersLearn) {
    const OrderCase& c = GetParam();
    // The expected rows name positions 0 to 4, so a catalogue of another size has to stop the test
    // before the rows are compared.
    ASSERT_EQ(hub()->InstituteUpgrades.size(), 5u) << "the table below lists five kinds";
    Own();
    // The order of these calls is the stored order, which the popup keeps for its learned rows.
    for (std::size_t i : c.learned)
        Learned(Id(i), 0);
    if (c.learning >= 0)
        Learning(Id(static_cast<std::size_t>(c.learning)), 600, 400);
    PopupController_RepairInstitute* p = Open();
    const auto rows = p->rows();
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Learned kinds come first in stored order, then the rest in catalogue order. With 1 and
        // then 0 learned, the rows run 1, 0, 2, 3, 4 and kind 2 offers the learning.
        EXPECT_EQ(rows[i]->repairScannerModel->ScannerID, Id(c.rows[i].first));
        EXPECT_EQ(Shape(*rows[i]), c.rows[i].second);
        EXPECT_EQ(rows[i]->Title->text(), Kind(c.rows[i].first).UpgradeName);
    }
    EXPECT_EQ(p->runningLearnUpgrade != nullptr, c.learning >= 0);
}

// While the first kind is being learned no row offers "learn", not even the second: its turn comes
// when the first is finished. With every kind learned there is nothing left to offer.
INSTANTIATE_TEST_SUITE_P(
    Table, Order,
    ::testing::Values(OrderCase{"nothing_learned",
                                {},
                                -1,
                                {{0, "learn"}, {1, "later"}, {2, "later"}, {3, "later"}, {4, "later"}}},
                      OrderCase{"two_learned_in_their_stored_order",
                                {1, 0},
                                -1,
                                {{1, "learned"}, {0, "learned"}, {2, "learn"}, {3, "later"}, {4, "later"}}},
                      OrderCase{"the_first_being_learned",
                                {},
                                0,
                                {{0, "learning"}, {1, "later"}, {2, "later"}, {3, "later"}, {4, "later"}}},
                      OrderCase{
                          "every_kind_learned",
                          {0, 1, 2, 3, 4},
                          -1,
                          {{0, "learned"}, {1, "learned"}, {2, "learned"}, {3, "learned"}, {4, "learned"}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InstituteTest, ALearningStartsOnlyOnTheNextKindAndOneAtATime) {
    struct Case {
        const char* what;
        std::function<void(InstituteTest&)> setUp;
        std::size_t kind;
    } cases[] = {
        {"without the institute", [](InstituteTest&) {}, 0},
        {"a kind later in the order", [](InstituteTest& t) { t.Own(); }, 1},
        {"the next kind while it is learned",
         [](InstituteTest& t) {
             t.Own();
             t.Learning(t.Id(0), 600, 500);
         },
         0},
        {"a kind learned already",
         [](InstituteTest& t) {
             t.Own();
             t.Learned(t.Id(0), 0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own save, otherwise an institute or learning from the case before
        // would change why this one is refused.
        FreshSave();
        c.setUp(*this);
        // Far more of both currencies than a learning costs, so the refusal cannot come from the
        // price.
        SetMoney(1e6f);
        SetDiamonds(1000);
        const std::string saved = Saved();
        RepairScannerModel kind;
        kind.ScannerID = Id(c.kind);
        // Run at the hub and not through a button, because the popup would not offer these
        // learnings. The rule has to hold below the popup as well.
        EXPECT_EQ(hub()->Run(hub()->LearnRepairScannerAction(kind)), ActionOutcome::Refused);
        EXPECT_EQ(Saved(), saved);
        EXPECT_EQ(Money(), 1e6f);
        EXPECT_EQ(Diamonds(), 1000);
    }
}

// ---- Learning: its price, its clock, its cut --------------------------------------------------

TEST_F(InstituteTest, ALearningIsChargedItsPriceInItsCurrency) {
    struct Case {
        const char* what;
        std::size_t kind;
        // How much less than the price the player holds, in the kind's own currency.
        int short_;
    } cases[] = {{"dollars, exactly", 0, 0},
                 {"dollars, one short", 0, 1},
                 {"diamonds, exactly", 2, 0},
                 {"diamonds, one short", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        Own();
        // A kind can be learned only when those before it are, so kind 2 needs 0 and 1 learned
        // first.
        for (std::size_t i = 0; i < c.kind; ++i)
            Learned(Id(i), 0);
        const InstituteUpgradeSO& k = Kind(c.kind);
        const bool dollars = k.LearnPriceCurrency == CurrencyType::DOLLAR;
        // The other currency is set to zero, so a price taken from the wrong one cannot go
        // through.
        SetMoney(dollars ? static_cast<float>(k.LearnPrice - c.short_) : 0.f);
        SetDiamonds(dollars ? 0 : k.LearnPrice - c.short_);
        PopupController_RepairInstitute* p = Open();
        Row_RI_Learn* row = Require(RowOf(*p, k.id), "the kind's row");
        EXPECT_EQ(Text(row->Cost),
                  fmt::format("<sprite name={}>{}    <sprite name=clock>{}", dollars ? "dollar" : "diamond",
                              k.LearnPrice, Utils::FormatSeconds(k.LearnSeconds)));
        Press(row->LearnButton);
        const bool learns = c.short_ == 0;
        EXPECT_EQ(IsOpen(dollars ? PopupType::NotEnoughMoney : PopupType::NotEnoughDiamonds), !learns);
        // Too little money stays untouched at one below the price; a payment that succeeds ends at
        // exactly zero.
        EXPECT_EQ(Money(), dollars && !learns ? static_cast<float>(k.LearnPrice - 1) : 0.f);
        EXPECT_EQ(Diamonds(), !dollars && !learns ? k.LearnPrice - 1 : 0);
        const auto stored = hub()->dbManager->GetInstituteUpgrades(1);
        ASSERT_EQ(stored.size(), learns ? 1u : 0u);
        // Fetched again even after a refusal, because the press fills the rows anew.
        row = Require(RowOf(*p, k.id), "the kind's row, filled again");
        if (!learns) {
            EXPECT_EQ(Shape(*row), "learn");
            continue;
        }
        EXPECT_EQ(stored[0]->UpgradeID, k.id);
        EXPECT_EQ(stored[0]->UpgradeDuration, k.LearnSeconds);
        EXPECT_EQ(stored[0]->UpgradeDurationLeft, k.LearnSeconds);
        EXPECT_EQ(Shape(*row), "learning");
        EXPECT_EQ(p->runningLearnUpgrade, row);
        EXPECT_EQ(row->slider->maxValue(), static_cast<float>(k.LearnSeconds));
        // The slider shows the time passed and not the time left, so a fresh learning stands at 0
        // of its full duration.
        EXPECT_EQ(row->slider->value(), 0.f);
        EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=clock>" + Utils::FormatSeconds(k.LearnSeconds));
        EXPECT_EQ(Shown(row->ReduceTimeButton), k.LearnSeconds > 300);
    }
}

TEST_F(InstituteTest, TheCutTakesATenthForFiveDiamondsWhileMoreThanFiveMinutesAreLeft) {
    struct Case {
        int left, after;
        bool offered, offeredAfter;
    } cases[] = {
        {1000, 900, true, true}, {301, 270, true, false}, {300, 300, false, false}, {0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        FreshSave();
        Own();
        // The duration differs from the time left to show which one the tenth is taken from: a
        // tenth of 2000 would leave 800 and not 900.
        Learning(Id(0), 2000, c.left);
        SetDiamonds(20);
        PopupController_RepairInstitute* p = Open();
        Row_RI_Learn* row = Require(RowOf(*p, Id(0)), "the learning's row");
        EXPECT_EQ(Shown(row->ReduceTimeButton), c.offered);
        // Where no button is shown the building is asked directly, so the limit is proved to hold
        // in the building and not just in what the row displays.
        if (c.offered)
            Press(row->ReduceTimeButton);
        else
            EXPECT_FALSE(Institute()->ReduceLearningTime()) << "refused when asked anyway";
        EXPECT_EQ(Institute()->LearningOf(Id(0))->UpgradeDurationLeft, c.after);
        // The cut is in the save at once, unlike the running countdown, which is written once a
        // minute. The diamonds are already paid, so the gain must not wait.
        EXPECT_EQ(hub()->dbManager->GetInstituteUpgrades(1).at(0)->UpgradeDurationLeft, c.after);
        EXPECT_EQ(Diamonds(), c.offered ? 15 : 20);
        EXPECT_EQ(Shown(row->ReduceTimeButton), c.offeredAfter);
        if (c.offered) {
            EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=clock>" + Utils::FormatSeconds(c.after));
            EXPECT_EQ(row->slider->value(), static_cast<float>(2000 - c.after));
        }
    }
}

TEST_F(InstituteTest, WhileALearningCountsItsTimeLeftIsStoredEveryMinute) {
    Own();
    Learning(Id(0), 600, 600);
    // Sixty frames make a second: 3570 frames are 59.5 seconds and the next 60 reach 60.5. The
    // half second on either side keeps both checks clear of the exact moment of the write.
    Frame(59 * 60 + 30);
    EXPECT_EQ(Saved(), fmt::format("100 | {}:600 |", Id(0))) << "not before the minute is up";
    Frame(60);
    EXPECT_EQ(Saved(), fmt::format("100 | {}:540 |", Id(0)));
}

TEST_F(InstituteTest, TheLearningCountsDownAndIsALearnedKindWithNoneInStockAtZero) {
    Own();
    Learning(Id(0), 600, 3);
    PopupController_RepairInstitute* p = Open();
    Frame(60);
    Row_RI_Learn* row = Require(RowOf(*p, Id(0)), "the learning's row");
    EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=clock>" + Utils::FormatSeconds(2));
    // One second off 3 leaves 2, and 600 - 2 = 598 seconds have passed.
    EXPECT_EQ(row->slider->value(), 598.f);
    EXPECT_EQ(State()["institute"]["learnings"],
              nlohmann::json::parse(fmt::format(R"([{{"kind":{},"secondsLeft":2}}])", Id(0))));
    // 2.5 seconds, enough for the 2 that are left to run out.
    Frame(150);
    // The learning's row is gone and the kind stands among the learned with nothing in stock:
    // learning gives the right to buy scanners, not a scanner.
    EXPECT_EQ(Saved(), fmt::format("100 | | {}:0", Id(0)));
    EXPECT_TRUE(Institute()->upgrades.empty());
    EXPECT_EQ(p->runningLearnUpgrade, nullptr);
    row = Require(RowOf(*p, Id(0)), "the learned kind's row");
    EXPECT_EQ(Shape(*row), "learned");
    EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=warehouse><b>0</b>");
    // The popup was never closed, so the end of the learning has refilled it and passed the offer
    // on to the next kind.
    EXPECT_EQ(Shape(*Require(RowOf(*p, Id(1)), "the next kind's row")), "learn");
}

struct AwayCase {
    const char* name;
    int left;
    int awaySeconds;
    bool learned;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class TimeAway : public InstituteTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TimeAway, TheTimeTheGameWasClosedCountsOnceAtTheStart) {
    const AwayCase& c = GetParam();
    Own();
    Learning(Id(0), 600, c.left);
    // The new session's clock starts that many seconds after the first one's, and the game has to
    // credit the difference itself.
    Restart(WallClock::fromSeconds(WallClock::toSeconds(kStart) + c.awaySeconds));
    ASSERT_TRUE(startupError.empty()) << startupError;
    const auto learnings = State()["institute"]["learnings"];
    if (c.learned) {
        EXPECT_TRUE(learnings.empty()) << learnings;
        EXPECT_EQ(Saved(), fmt::format("100 | | {}:0", Id(0)));
        PopupController_RepairInstitute* p = Open();
        EXPECT_EQ(Shape(*Require(RowOf(*p, Id(0)), "the learned kind's row")), "learned");
        EXPECT_EQ(Text(RowOf(*p, Id(0))->LearnTimeLeft), "<sprite name=warehouse><b>0</b>");
    } else {
        ASSERT_EQ(learnings.size(), 1u);
        // The first session's frame or two count as time away as well.
        EXPECT_NEAR(learnings[0]["secondsLeft"].get<int>(), c.left - c.awaySeconds, 2);
        // Save and running learning agree right after the start, without waiting for the minute's
        // write. Otherwise another restart would credit the same time again.
        EXPECT_EQ(hub()->dbManager->GetInstituteUpgrades(1).at(0)->UpgradeDurationLeft,
                  learnings[0]["secondsLeft"].get<int>())
            << "stored as credited";
    }
}

// 100 of 600 seconds leave about 500. With 603 the end is passed by 3, and a year must give that
// same result: one learned kind with none in stock.
INSTANTIATE_TEST_SUITE_P(Table, TimeAway,
                         ::testing::Values(AwayCase{"shorter_than_the_learning", 600, 100, false},
                                           AwayCase{"just_past_its_end", 600, 603, true},
                                           AwayCase{"a_year", 600, 365 * 24 * 3600, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A year away that ends the learning writes to the disk as often as a minute that does not.
TEST_F(InstituteTest, AYearAwayWritesAsOftenAsAMinute) {
    std::vector<long> writes;
    for (int away : {60, 365 * 24 * 3600}) {
        SCOPED_TRACE(away);
        FreshSave();
        Own();
        Learning(Id(0), 600, 600);
        // Stopped before the counter is read, so what the closing session writes is not counted
        // with the start.
        Stop();
        const long before = durable::WriteCount();
        Start(WallClock::fromSeconds(static_cast<double>(WallClock::toSeconds(kStart) + away)));
        writes.push_back(durable::WriteCount() - before);
        // After a minute the learning still runs and after a year it is over, so the two starts
        // really take different paths.
        EXPECT_EQ(Institute()->upgrades.empty(), away > 600);
    }
    // Equal counts mean the time away is credited in one step; a write for each minute passed
    // would make the year far dearer.
    EXPECT_EQ(writes[1], writes[0]);
}

TEST_F(InstituteTest, ALearningOfAKindTheCatalogueLacksIsLeftAloneWithOneLogLine) {
    Own();
    InstituteUpgrade stray;
    stray.UpgradeID = stray.UpgradeLevel = 99;
    stray.UpgradeDuration = stray.UpgradeDurationLeft = 50;
    // Stored without the building's callback, so the building first meets the unknown kind while
    // the game starts.
    ASSERT_EQ(hub()->dbManager->AddRepairInstituteUpgrade(1, stray), 0);
    // Set up before the restart, since the line is logged during the start.
    LogCapture log;
    Restart(LocalDateTime{2024, 5, 1, 9, 0, 0, 0});
    ASSERT_TRUE(startupError.empty()) << startupError;
    EXPECT_EQ(log.count("scanner 99"), 1u);
    // The running game leaves the unknown learning out while the save keeps its row, so nothing is
    // lost by starting once with such a save.
    EXPECT_TRUE(State()["institute"]["learnings"].empty());
    EXPECT_EQ(Saved(), "100 | 99:50 |") << "the row stays as the save had it";
    // It blocks nothing: the first kind is offered and learned.
    SetMoney(1e6f);
    PopupController_RepairInstitute* p = Open();
    // One row for each catalogue kind and none for the stray.
    EXPECT_EQ(p->rows().size(), hub()->InstituteUpgrades.size());
    // Just one learning may run at a time, and the stray row must not count as that one.
    Press(Require(RowOf(*p, Id(0)), "the first kind's row")->LearnButton);
    EXPECT_EQ(Shape(*Require(RowOf(*p, Id(0)), "the first kind's row")), "learning");
}

// ---- Scanners into stock ----------------------------------------------------------------------

TEST_F(InstituteTest, BuyingAScannerRaisesTheRowsStockAtOnce) {
    Own();
    Learned(Id(0), 0);
    const InstituteUpgradeSO& k = Kind(0);
    ASSERT_EQ(k.BuyPriceCurrencies.at(0), CurrencyType::DOLLAR) << "the case below pays in dollars";
    // Enough for exactly one scanner, so the second press below meets an empty purse.
    SetMoney(static_cast<float>(k.BuyPrices.at(0)));
    PopupController_RepairInstitute* p = Open();
    Row_RI_Learn* row = Require(RowOf(*p, k.id), "the learned kind's row");
    EXPECT_EQ(Text(row->BuyPriceLabel), fmt::format("<sprite name=dollar>{}", k.BuyPrices[0]));
    Press(row->BuyButton);
    EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=warehouse><b>1</b>");
    EXPECT_EQ(Saved(), fmt::format("100 | | {}:1", k.id));
    EXPECT_EQ(Money(), 0.f);
    Press(row->BuyButton);
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughMoney));
    EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=warehouse><b>1</b>");
    EXPECT_EQ(Saved(), fmt::format("100 | | {}:1", k.id));
    // A record read before another purchase adds to the stock stored, not over it.
    popups()->CloseAll();
    SetMoney(static_cast<float>(2 * k.BuyPrices[0]));
    p = Open();
    row = Require(RowOf(*p, k.id), "the learned kind's row");
    // The copy stands for a purchase made elsewhere. It raises the stored stock from 1 to 2 while
    // the row's own record still says 1. Writing that record back plus one would store 2, so the
    // expected 3 proves that the purchase adds to the stored value.
    auto elsewhere = std::make_shared<RepairScannerModel>(*row->repairScannerModel);
    ASSERT_TRUE(hub()->BuyRepairScanner(elsewhere));
    Press(row->BuyButton);
    EXPECT_EQ(Text(row->LearnTimeLeft), "<sprite name=warehouse><b>3</b>");
    EXPECT_EQ(Saved(), fmt::format("100 | | {}:3", k.id));
    // A kind not learned has nothing to buy.
    auto notLearned = std::make_shared<RepairScannerModel>();
    notLearned->ScannerID = Id(1);
    EXPECT_EQ(hub()->Run(hub()->BuyRepairScannerAction(notLearned)), ActionOutcome::Refused);
}

TEST_F(InstituteTest, TheRampPopupsLearnButtonTapsTheInstitute) {
    // The row is built on its own, without the ramp popup, because just its learn button is under
    // test. The same press leads to the purchase first and to the institute once it is owned.
    Row_DiagnosticScanner* row =
        Require(Row_DiagnosticScanner::build(game->yard().canvasUI), "a scanner row");
    row->OnClickLearn();
    EXPECT_TRUE(IsOpen(PopupType::BuyRepairInstitute));
    popups()->CloseAll();
    Own();
    row->OnClickLearn();
    EXPECT_TRUE(IsOpen(PopupType::RepairInstitute));
}

TEST_F(InstituteTest, TheDriverStateKey) {
    // Without an institute the lists are present and empty, not left out, so a reader of the state
    // need not test for missing keys.
    EXPECT_EQ(State()["institute"], nlohmann::json::parse(R"({"owned":false,"learnings":[],"learned":[]})"));
    Own();
    Learned(Id(0), 2);
    Learning(Id(1), 600, 450);
    EXPECT_EQ(
        State()["institute"],
        nlohmann::json::parse(fmt::format(
            R"({{"owned":true,"learnings":[{{"kind":{},"secondsLeft":450}}],"learned":[{{"kind":{},"stock":2}}]}})",
            Id(1), Id(0))));
}

// ---- Refused writes ---------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    std::function<void(InstituteTest&)> setUp;
    // With the event below, names the one kind of write that is refused; writes to other tables
    // still succeed and have to be undone with it.
    const char* table;
    const char* event;
    // The button the player presses, found anew each time.
    std::function<ui::Button*(InstituteTest&)> button;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedWrites : public InstituteTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedWrites, NothingIsChargedStoredOrUsedUpAndTheButtonWorksAfter) {
    const RefusedCase& c = GetParam();
    c.setUp(*this);
    // The three snapshots are taken after the case's own set-up, so any difference later comes
    // from the press.
    const Balances before = Balances::Of(*hub(), data.path());
    const auto stock = Stock();
    const std::string saved = Saved();
    {
        // Lasts until the end of this block. The press after the block is the same one with the
        // save accepting writes again.
        SaveRefusal refusal(*hub()->dbManager, c.table, c.event);
        Press(c.button(*this));
        EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
        EXPECT_EQ(Stock(), stock);
        EXPECT_EQ(Saved(), saved);
    }
    Press(c.button(*this));
    // Shows that the refused press left nothing behind that blocks a second try, and that the
    // press does write to the save when allowed.
    EXPECT_NE(Saved(), saved) << "the same press once the save takes it";
    EXPECT_NE(Balances::Of(*hub(), data.path()), before);
}

// The button is chosen by a pointer to the row's member, so one function serves the learn, cut and
// buy cases. A missing popup or row gives null.
ui::Button* InstituteRow(InstituteTest& t, std::size_t kind, ui::Button* Row_RI_Learn::*button) {
    auto* p = t.Popup<PopupController_RepairInstitute>(PopupType::RepairInstitute);
    Row_RI_Learn* row = p ? InstituteTest::RowOf(*p, t.Id(kind)) : nullptr;
    return row ? row->*button : nullptr;
}

// The event fits the write each action makes: buying the institute and starting a learning add a
// row, while the cut and the scanner purchase change one that the set-up has already stored.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedWrites,
    ::testing::Values(
        RefusedCase{"buy_the_institute",
                    [](InstituteTest& fx) {
                        fx.HoldMaterials();
                        fx.SetMoney(institute::kPrice);
                        fx.Institute()->OnClick();
                    },
                    "RepairInstitute", "INSERT",
                    [](InstituteTest& fx) {
                        auto* p = fx.Popup<PopupController_BuyRepairInstitute>(PopupType::BuyRepairInstitute);
                        return p ? p->BuyButton : nullptr;
                    }},
        RefusedCase{"learn",
                    [](InstituteTest& fx) {
                        fx.Own();
                        fx.SetMoney(1e6f);
                        fx.Open();
                    },
                    "RepairInstituteUpgrades", "INSERT",
                    [](InstituteTest& fx) { return InstituteRow(fx, 0, &Row_RI_Learn::LearnButton); }},
        RefusedCase{"cut_the_learning",
                    [](InstituteTest& fx) {
                        fx.Own();
                        // 1000 seconds left is over the 300 limit, so the cut is offered.
                        fx.Learning(fx.Id(0), 2000, 1000);
                        fx.SetDiamonds(10);
                        fx.Open();
                    },
                    "RepairInstituteUpgrades", "UPDATE",
                    [](InstituteTest& fx) { return InstituteRow(fx, 0, &Row_RI_Learn::ReduceTimeButton); }},
        RefusedCase{"buy_a_scanner",
                    [](InstituteTest& fx) {
                        fx.Own();
                        // Stored with zero in stock, so that buying changes an existing row and
                        // meets the refused UPDATE.
                        fx.Learned(fx.Id(2), 0);
                        // Both currencies are held in plenty, so the case does not depend on which
                        // one this kind is sold for.
                        fx.SetDiamonds(100);
                        fx.SetMoney(1e6f);
                        fx.Open();
                    },
                    "RepairScanners", "UPDATE",
                    [](InstituteTest& fx) { return InstituteRow(fx, 2, &Row_RI_Learn::BuyButton); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InstituteTest, ALearningsEndTheSaveRefusesIsStoredOnTheNextSecond) {
    Own();
    Learning(Id(0), 600, 1);
    {
        SaveRefusal refusal(*hub()->dbManager, "RepairInstituteUpgrades", "DELETE");
        // 2.5 seconds for a learning with one left, so its end is reached and refused within this
        // block.
        Frame(150);
        // The save still has the second it started with and no learned kind. The two belong
        // together: a kind stored as learned beside its old learning would be half an ending.
        EXPECT_EQ(Saved(), fmt::format("100 | {}:1 |", Id(0)));
        ASSERT_EQ(Institute()->upgrades.size(), 1u) << "kept until it is stored";
        // The time stops at 0 and does not go negative while the end waits to be stored.
        EXPECT_EQ(Institute()->upgrades[0]->UpgradeDurationLeft, 0);
    }
    // Just over a second, enough for the countdown's next step to try the end again.
    Frame(70);
    EXPECT_EQ(Saved(), fmt::format("100 | | {}:0", Id(0)));
    EXPECT_TRUE(Institute()->upgrades.empty());
}

} // namespace

// The price popup's texts in every language at both window sizes: the line about the building
// over the price list keeps to its box (the French took three lines at full size).
TEST_F(InstituteTest, ThePricePopupsTextsFitTheirBoxesInEveryLanguage) {
    const test::ShippedFonts fonts(*scene);
    HoldMaterials();
    // The institute is not owned here, so the tap opens the popup with the prices.
    Institute()->OnClick();
    auto* buy = Require(Popup<PopupController_BuyRepairInstitute>(PopupType::BuyRepairInstitute), "popup 27");
    std::vector<std::string> misfits;
    // A frame is run through the first function so that the popup can lay itself out before it is
    // measured. The second measures it and notes under which language and size a text did not fit.
    test::EveryLanguageAndSize(
        *scene, [this] { Frame(); },
        [&](const std::string& where) {
            // Gathered over all languages and sizes and checked once at the end, so one run lists
            // every misfit and does not stop at the first.
            for (std::string& m : test::Misfits(buy->gameObject(), where))
                misfits.push_back(std::move(m));
        });
    EXPECT_TRUE(misfits.empty()) << fmt::format("{}", fmt::join(misfits, "\n"));
}
