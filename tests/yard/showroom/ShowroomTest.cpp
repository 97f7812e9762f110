// The showroom in the real game: bought with its money and materials, upgraded level by level in
// dollars and then diamonds, holding as many vehicles as its level allows, taking a repaired
// vehicle from its ramp (or refusing it, the vehicle staying), selling it on a countdown that
// runs on while the game is closed, and paying it out once; every action the save refuses
// leaving nothing charged or stored.
#include "buildings/warehouse/WarehouseFixture.h"
#include "core/Utils.h"
#include "core/model/RampModel.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/io/DurableWrite.h"
#include "engine/ui/Button.h"
#include "support/SaveRefusal.h"
#include "yard/ramps/PopupController_Ramp.h"
#include "yard/ramps/RampController.h"
#include "yard/showroom/PopupController_BuyShowroom.h"
#include "yard/showroom/PopupController_NotEnoughSpaceInShowroom.h"
#include "yard/showroom/PopupController_Showroom.h"
#include "yard/showroom/Row_Showroom_Vehicle.h"
#include "yard/showroom/ShowRoomController.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <map>

using namespace rm;
using namespace rm::test;

namespace {

// Drives the showroom through its popups and buttons, then compares three views of the result: the
// controller in memory, the rows in the save and the text on screen. Most tests buy the building
// with Own, add sale rows with Place, open the popup and press what a player would press. Rows
// written straight to the database reach the running game only through a reread, a matching change
// in memory or a restart, so the helpers pair the two. The last test repeats the main actions
// while the save refuses one kind of write.
constexpr int kOwned = 100;

// Helpers shared by the showroom tests. Those that change the save by SQL also bring the running
// game into line: SetLevel edits the model, Place has the building read its rows again, and
// RampWithVehicle restarts. A test that uses Sql directly must do the same before it checks the
// controller.
class ShowroomTest : public WarehouseFixture {
  protected:
    // Looked up in the current scene on each call instead of being kept, because several tests
    // stop and start the game in between.
    ShowRoomController* Showroom() const { return Require(ShowRoomController::Find(*scene), "the showroom"); }
    void Sql(const std::string& statement) {
        // A negative result counts as a failed statement. The assertion leaves only this helper,
        // so the calling test is marked failed but carries on.
        ASSERT_GE(hub()->dbManager->CreateCommand(statement), 0) << statement;
    }
    int Cid() const { return hub()->company->CID; }
    // Status and level as the save holds them.
    std::pair<int, int> Stored() const {
        // Tests also call this before the purchase and expect status 0 then, so the lookup has to
        // yield a model for a company that owns no showroom yet.
        const auto m = hub()->dbManager->GetShowroom(Cid());
        return {m->Status, m->Level};
    }
    int ItemId(WarehouseItemsEnum kind) const {
        return Require(hub()->GetWarehouseItem_SO_ByItemType(kind), "a catalogue material")->ID;
    }
    // Puts exactly one purchase's worth of each material in stock, so a purchase uses it all up
    // and removing a single unit is enough to block it.
    void HoldPurchase() {
        for (const BuildingMaterial& m : showroom::kMaterials)
            Hold(ItemId(m.key), m.quantity);
    }
    // Bought the player's way, then at `level`.
    void Own(int level = 1) {
        HoldPurchase();
        // The price is added to whatever the company has, so after the purchase the balance is
        // back where the test left it.
        SetMoney(Money() + showroom::kPrice);
        Showroom()->OnClick();
        auto* buy = Popup<PopupController_BuyShowroom>(PopupType::BuyShowroom);
        ASSERT_NE(buy, nullptr);
        buy->BuyButton->onClick.invoke();
        ASSERT_TRUE(Showroom()->Owned());
        // The purchase opens the showroom popup by itself; it is closed here so that callers start
        // with no popup open.
        popups()->CloseAll();
        Frame();
        SetLevel(level);
    }
    // Changes the row and the model together, so no restart is needed. A popup that is already
    // open is not redrawn here, which is why callers set the level before opening it.
    void SetLevel(int level) {
        Sql(fmt::format("UPDATE ShowRoom SET Level = {} WHERE CID = {}", level, Cid()));
        Showroom()->showroomModel->Level = level;
    }
    const Vehicle& CatalogueVehicle() const {
        return *Require(hub()->Vehicles.at(0).get(), "a catalogue vehicle");
    }
    int AddVehicleRow() {
        // The result of this insert is used as the new vehicle's row id, which callers put in UID
        // or Vehicles_id.
        return hub()->dbManager->CreateCommand(
            fmt::format("INSERT INTO Vehicles (BID, CID, BuyPrice, Created, Modified) VALUES ({}, {}, 250, "
                        "'2024/05/01 07:00:00', '2024/05/01 07:00:00')",
                        CatalogueVehicle().id, Cid()),
            true);
    }
    // A row of the showroom for `vehicleId` (a new vehicle row when 0), read by the building.
    void Place(int price = 0, int full = 0, int left = 0, int vehicleId = 0) {
        // Passing an id lets many showroom rows share one vehicle, or name a vehicle that does not
        // exist; 0 makes a fresh vehicle row for each call.
        const int uid = vehicleId ? vehicleId : AddVehicleRow();
        Sql(fmt::format("INSERT INTO ShowRoom_Vehicles (ShowRoomID, UID, SellPrice, SecondsToSell, "
                        "SecondsToSellLeft, Created) VALUES ({}, {}, {}, {}, {}, '2024/05/01 07:00:00')",
                        Showroom()->showroomModel->_id, uid, price, full, left));
        // Without this the building would still hold the list it read before the insert.
        Showroom()->ReadVehicles();
    }
    // Reads the save, not the building's list, so a test can tell a countdown that was stored from
    // one that only moved in memory. An empty result means no rows are left.
    std::vector<int> StoredSecondsLeft() const {
        std::vector<int> left;
        for (const auto& row : hub()->dbManager->GetShowroomVehicles(Showroom()->showroomModel->_id, Cid()))
            left.push_back(row->SecondsToSellLeft);
        return left;
    }
    PopupController_Showroom* OpenShowroom() {
        // Closing first makes the popup open anew, so its labels and rows show the present state.
        popups()->CloseAll();
        Showroom()->OnClick();
        return Popup<PopupController_Showroom>(PopupType::ShowRoom);
    }
    // Ends the game, stamps its last login at kStart and starts it again `seconds` later.
    void RestartAway(int seconds) {
        // The game is stopped before the file is opened by a second connection, and the inner
        // block closes that connection before the game starts again.
        Stop();
        {
            SQLite::Database db((data.path() / DbManager::DatabaseName).string(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE Companies SET LastLogin = '2024/05/01 08:00:00'");
        }
        // The new clock is kStart plus the given seconds, so the time away is exactly that number.
        // A negative number starts the game before its last login, as a clock set back would.
        Start(WallClock::fromSeconds(static_cast<double>(WallClock::toSeconds(kStart) + seconds)));
        ASSERT_TRUE(startupError.empty()) << startupError;
    }
    // The company's first ramp with a vehicle waiting on it, as a restore finds it.
    RampController* RampWithVehicle(bool repaired = true) {
        // With repaired false, only part 1 gets 4 of its 5 units and parts 2 to 6 get all 5, so a
        // single missing unit makes the difference. The game restarts here, so controllers and
        // popups fetched earlier must not be used afterwards.
        const int uid = AddVehicleRow();
        Sql(fmt::format("UPDATE Ramps SET BID = {}, Vehicles_id = {} WHERE CID = {} AND RID = 1",
                        CatalogueVehicle().id, uid, Cid()));
        // Repaired: the needs of its scan all met (or, not repaired, one unit short).
        for (int part = 1; part <= 6; ++part)
            Sql(fmt::format(
                "INSERT INTO ScannerResults (CID, VehicleID, PartID, MaterialID, Needed, Submited) "
                "VALUES ({}, {}, {}, 33, 5, {})",
                Cid(), uid, part, repaired || part > 1 ? 5 : 4));
        // The rows above were written behind the running game; the restart makes the ramp pick up
        // its vehicle from them.
        Restart();
        EXPECT_TRUE(startupError.empty()) << startupError;
        for (IRampObject* r : hub()->GetRamps())
            if (r->IsOwned() && r->GetVehicleModel())
                return dynamic_cast<RampController*>(r);
        // Records the failure and returns null, so callers check the pointer before using it.
        ADD_FAILURE() << "no ramp holds the vehicle";
        return nullptr;
    }
    // Reads the ramp's row, where 0 means that no vehicle stands on it. Tests compare it with the
    // controller's own vehicle to see that both moved or both stayed.
    int RampVehicleStored() const { return hub()->GetRampModelById(1)->Vehicles_id; }
};

// ---- The price of a sale ----------------------------------------------------------------------

TEST(ShowroomSalePrice, IsThreeAndAHalfTimesTheTopPriceInWholeDollars) {
    // Fractions are cut off, not rounded: 333.33 times 3.5 is 1166.655 and gives 1166, and 0.2
    // gives 0.7 and so 0. Negative and NaN prices give 0, and a product too large for an int stops
    // at the largest int.
    const std::vector<std::pair<float, int>> cases = {
        {1000.f, 3500},
        {450.f, 1575},
        {333.33f, 1166},
        {0.2f, 0},
        {0.f, 0},
        {-40.f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e12f, std::numeric_limits<int>::max()},
    };
    for (const auto& [maxPrice, price] : cases)
        EXPECT_EQ(DataManager::ShowroomSalePrice(maxPrice), price) << maxPrice;
}

// ---- Purchase -----------------------------------------------------------------------------------

TEST_F(ShowroomTest, BoughtWithItsMaterialsAndMoneyItOpensAtLevelOneForSixVehicles) {
    HoldPurchase();
    // Ten dollars over the price, so the balance of 10 checked below shows that the price was
    // taken once and in full.
    SetMoney(showroom::kPrice + 10.f);
    ASSERT_NE(Showroom()->BuyButton, nullptr);
    EXPECT_TRUE(Showroom()->BuyButton->activeSelf());
    Showroom()->OnClick();
    auto* buy = Popup<PopupController_BuyShowroom>(PopupType::BuyShowroom);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(Text(buy->CementQty), "<color=#02D600>80/80");
    EXPECT_EQ(Text(buy->MoneyPrice), "<sprite name=dollar><color=#02D600>120000");
    ASSERT_TRUE(buy->BuyButton->interactable());
    buy->BuyButton->onClick.invoke();

    EXPECT_EQ(Stored(), std::make_pair(kOwned, 1));
    EXPECT_EQ(Money(), 10.f);
    for (const auto& [item, count] : Stock())
        EXPECT_EQ(count, 0) << "every building material was used up: " << item;
    EXPECT_FALSE(Showroom()->BuyButton->activeSelf());
    EXPECT_FALSE(IsOpen(PopupType::BuyShowroom));
    // The press closes the purchase popup and opens the showroom's own, without another click on
    // the building.
    auto* shown = Popup<PopupController_Showroom>(PopupType::ShowRoom);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Text(shown->LabelStock), "<sprite name=warehouse> 0/6");
    EXPECT_EQ(State()["showroom"],
              nlohmann::json::parse(R"({"owned":true,"level":1,"capacity":6,"rows":[]})"));
}

TEST_F(ShowroomTest, OneMaterialOrOneDollarShortBuysNothing) {
    HoldPurchase();
    hub()->UpdateWarehouseItemQuantity(ItemId(WarehouseItemsEnum::Nail), -1);
    // Far more money than the price, so the missing nail is the only thing that can stop the
    // purchase.
    SetMoney(1e6f);
    Showroom()->OnClick();
    auto* buy = Popup<PopupController_BuyShowroom>(PopupType::BuyShowroom);
    ASSERT_NE(buy, nullptr);
    // The needed amount comes first: 500 nails are needed and 499 are held.
    EXPECT_EQ(Text(buy->NailsQty), "<color=#FF151E>500/499");
    EXPECT_FALSE(buy->BuyButton->interactable());
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse
    // when a material is short.
    buy->OnClickBuy(); // pressed anyway
    EXPECT_EQ(Stored().first, 0);
    EXPECT_EQ(Money(), 1e6f);

    hub()->UpdateWarehouseItemQuantity(ItemId(WarehouseItemsEnum::Nail), 1);
    SetMoney(showroom::kPrice - 1.f);
    const auto stock = Stock();
    // The stock changed while the popup was open, so its labels and button are set up again before
    // they are checked.
    buy->SetupPriceUI();
    // The button follows the materials alone. A lack of money shows only on the press, which opens
    // the prompt instead of buying.
    EXPECT_TRUE(buy->BuyButton->interactable());
    buy->OnClickBuy();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughMoney));
    EXPECT_EQ(Stored().first, 0);
    EXPECT_EQ(Money(), showroom::kPrice - 1.f);
    EXPECT_EQ(Stock(), stock);
}

// ---- Upgrades and capacity ---------------------------------------------------------------------

TEST_F(ShowroomTest, AnUpgradeChargesItsLevelsPriceOnceAndRaisesTheStoredLevel) {
    struct Case {
        int level;
        float dollars;
        int diamonds;
        const char* label;
    };
    Own();
    // Prices are in dollars at levels 1 and 9 and in diamonds from level 10 on, with 13, 14 and 30
    // all costing 15. From level 9, 200000 dollars become 100000 and the 40 diamonds stay; from
    // level 10, the dollars stay and 40 diamonds become 35.
    for (const Case& c :
         {Case{1, 1000, 0, "1000  <sprite name=dollar>"}, Case{9, 100000, 0, "100000  <sprite name=dollar>"},
          Case{10, 0, 5, "5  <sprite name=diamond>"}, Case{13, 0, 15, "15  <sprite name=diamond>"},
          Case{14, 0, 15, "15  <sprite name=diamond>"}, Case{30, 0, 15, "15  <sprite name=diamond>"}}) {
        SCOPED_TRACE(testing::Message() << "from level " << c.level);
        SetLevel(c.level);
        SetMoney(200000);
        SetDiamonds(40);
        PopupController_Showroom* p = OpenShowroom();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Text(p->LabelUpgradeButton), std::string("<sprite name=rocket>Upgrade for ") + c.label);
        // Taken just before and after a single press, so the differences are the charge of that
        // press alone, in the running game and in what is stored.
        const Balances before = Balances::Of(*hub(), data.path());
        p->ButtonUpgrade->onClick.invoke();
        const Balances after = Balances::Of(*hub(), data.path());
        EXPECT_EQ(Stored().second, c.level + 1);
        EXPECT_EQ(Showroom()->showroomModel->Level, c.level + 1);
        EXPECT_EQ(after.storedMoney, before.storedMoney - c.dollars);
        EXPECT_EQ(after.diamonds, before.diamonds - c.diamonds);
        EXPECT_EQ(after.fileDiamonds, before.fileDiamonds - c.diamonds) << "the file holds one charge";
        // The same popup shows the new level, so the upgrade redraws it without reopening.
        EXPECT_EQ(Text(p->LabelLevel), fmt::format("<sprite name=level>Level {}", c.level + 1));
    }
}

TEST_F(ShowroomTest, ShortOfDiamondsTheUpgradeOpensThePromptAndKeepsTheLevel) {
    // The upgrade from level 10 costs 5 diamonds, so the 4 set below are one short.
    Own(10);
    SetDiamonds(4);
    PopupController_Showroom* p = OpenShowroom();
    ASSERT_NE(p, nullptr);
    p->OnClickUpgrade();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(Stored().second, 10);
    EXPECT_EQ(Diamonds(), 4);
}

TEST_F(ShowroomTest, ItHoldsAsManyVehiclesAsItsLevelAllows) {
    Own();
    // One vehicle is shared by all the rows, since only their number matters here.
    const int vehicle = AddVehicleRow();
    // Each level gives six places up to 13 (13 times 6 is 78). Level 14 adds none, and level 15
    // goes on to 84.
    for (const auto& [level, capacity] :
         std::vector<std::pair<int, int>>{{1, 6}, {13, 78}, {14, 78}, {15, 84}}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        SetLevel(level);
        Sql("DELETE FROM ShowRoom_Vehicles");
        // The recursive query counts from 1 to capacity minus 1 and inserts one row per number,
        // leaving one place free: five rows at level 1, 77 at level 13.
        Sql(fmt::format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) INSERT INTO "
            "ShowRoom_Vehicles (ShowRoomID, UID) SELECT {}, {} FROM n",
            capacity - 1, Showroom()->showroomModel->_id, vehicle));
        // The building has not read its rows again at this point. On the level 14 pass it still
        // lists the 78 vehicles of level 13, so free space is found only if the stored rows are
        // counted.
        EXPECT_TRUE(hub()->HasShowroomBuilding_AvailableSpace());
        // Fills the last place and makes the building read all the rows, which the state checked
        // below needs.
        Place(0, 0, 0, vehicle);
        EXPECT_FALSE(hub()->HasShowroomBuilding_AvailableSpace());
        EXPECT_EQ(State()["showroom"]["capacity"], capacity);
        EXPECT_EQ(State()["showroom"]["rows"].size(), static_cast<std::size_t>(capacity));
    }
}

// ---- A sale ---------------------------------------------------------------------------------------

TEST_F(ShowroomTest, ASaleAtItsCataloguePriceCountsDownOfferingOnlyItsClockThenPaysOnce) {
    Own();
    Place();
    PopupController_Showroom* p = OpenShowroom();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->rows().size(), 1u);
    Row_Showroom_Vehicle* row = p->rows()[0];
    EXPECT_EQ(Text(row->buttonLabel), "Sell");
    // The row's button only opens the vehicle's detail; the sale starts with the Sell button
    // there.
    row->innerButton->onClick.invoke();
    ASSERT_TRUE(p->showingDetail());
    p->ButtonSell->onClick.invoke();
    EXPECT_FALSE(p->showingDetail()) << "back to the list";

    const Vehicle& v = CatalogueVehicle();
    const int price = DataManager::ShowroomSalePrice(v.maxPrice);
    // Kept by the test because it is used again after the collection has taken the vehicle off the
    // list.
    const auto sale = Showroom()->vehicles.at(0);
    EXPECT_EQ(sale->SellPrice, price);
    EXPECT_EQ(sale->SecondsToSell, v.SecondsToSell);
    EXPECT_EQ(StoredSecondsLeft(), std::vector<int>{v.SecondsToSell});

    // Counting: only the clock and the price; a press collects nothing.
    ASSERT_EQ(p->rows().size(), 1u);
    // Fetched again, since starting the sale went back to the list and the earlier row may no
    // longer be the one shown.
    row = p->rows()[0];
    EXPECT_FALSE(row->innerButton->gameObject().activeSelf());
    EXPECT_TRUE(row->timer->gameObject().activeSelf());
    EXPECT_EQ(Text(row->profit), fmt::format("<sprite name=dollar>{}", price));
    const float money = Money();
    // This is the row itself, not the inner button, which is hidden while the clock runs.
    row->button->onClick.invoke();
    EXPECT_EQ(Money(), money);
    // Goes straight to the hub's actions, so the refusal does not depend on which buttons the
    // popup shows.
    EXPECT_EQ(hub()->Run(hub()->CollectVehicleFromShowroomAction(sale)), ActionOutcome::Refused);
    EXPECT_EQ(hub()->Run(hub()->StartSellShowroomVehicleAction(sale)), ActionOutcome::Refused)
        << "a second sale of a counting row";

    // Three seconds at 60 frames each, plus one frame so that the third second is surely complete.
    Frame(3 * 60 + 1);
    EXPECT_EQ(sale->SecondsToSellLeft, v.SecondsToSell - 3) << "once per whole second";
    EXPECT_EQ(Text(row->timer), "<sprite name=clock>" + Utils::FormatSeconds(v.SecondsToSell - 3));

    // Shortens the wait in memory only. The 0 found in the save afterwards must therefore have
    // been written when the countdown ended.
    sale->SecondsToSellLeft = 2;
    Frame(2 * 60 + 1);
    EXPECT_EQ(StoredSecondsLeft(), std::vector<int>{0}) << "the end is stored";
    EXPECT_TRUE(row->innerButton->gameObject().activeSelf());
    EXPECT_EQ(Text(row->buttonLabel), "Collect");
    row->innerButton->onClick.invoke();
    EXPECT_EQ(Money(), money + static_cast<float>(price));
    EXPECT_TRUE(StoredSecondsLeft().empty());
    EXPECT_TRUE(p->rows().empty());
    // The test's own pointer still names the sold vehicle, so a repeated collection has to be
    // refused without paying again.
    EXPECT_EQ(hub()->Run(hub()->CollectVehicleFromShowroomAction(sale)), ActionOutcome::Refused)
        << "paying twice for one vehicle";
    EXPECT_EQ(Money(), money + static_cast<float>(price));
}

TEST_F(ShowroomTest, TheTimeAwayCountsOnceAndAClockSetBackCreditsNothing) {
    struct Case {
        int away;
        int left; // of 100
    };
    Own();
    Place(1000, 360, 100);
    // With 100 seconds left, 40 away leave 60 and 99 leave 1. Exactly 100 ends the sale, a year
    // stops at 0 instead of going negative, and a start 600 seconds before the last login leaves
    // all 100.
    for (const Case& c : {Case{40, 60}, Case{99, 1}, Case{100, 0}, Case{86400 * 365, 0}, Case{-600, 100}}) {
        SCOPED_TRACE(testing::Message() << c.away << " s away");
        // Each pass starts again from 100 in the save; the restart reads it from there, so the
        // model in memory need not be changed.
        Sql("UPDATE ShowRoom_Vehicles SET SecondsToSellLeft = 100");
        RestartAway(c.away);
        ASSERT_EQ(Showroom()->vehicles.size(), 1u);
        EXPECT_EQ(Showroom()->vehicles[0]->SecondsToSellLeft, c.left);
        EXPECT_EQ(StoredSecondsLeft(), std::vector<int>{c.left}) << "the credit is stored at once";
        EXPECT_EQ(State()["showroom"]["rows"][0]["secondsLeft"], c.left);
        PopupController_Showroom* p = OpenShowroom();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->rows().size(), 1u);
        EXPECT_EQ(p->rows()[0]->innerButton->gameObject().activeSelf(), c.left == 0) << "ready once it is 0";
    }
}

// Every sale credited at the start is stored in one save, however many end and however long the
// game was closed.
TEST_F(ShowroomTest, AYearAwayCostsTheStartNoMoreWritesThanAMinute) {
    Own();
    for (int i = 0; i < 3; ++i)
        Place(1000, 360, 300);
    std::vector<long> writes;
    // With 300 seconds left, a minute away leaves 240 on all three sales and ends none, while a
    // year ends all three.
    for (const int away : {60, 365 * 86400}) {
        Sql("UPDATE ShowRoom_Vehicles SET SecondsToSellLeft = 300");
        // Counted after the reset above, so the difference covers only the stop and the start,
        // which both passes share.
        const long before = durable::WriteCount();
        RestartAway(away);
        writes.push_back(durable::WriteCount() - before);
        EXPECT_EQ(StoredSecondsLeft(), std::vector<int>(3, away < 300 ? 300 - away : 0));
    }
    EXPECT_EQ(writes[1], writes[0]);
}

TEST_F(ShowroomTest, ARowWhoseVehicleIsGoneIsLeftOutWithOneLogLine) {
    Own();
    // No vehicle has this id, so the row points at nothing; the next one gets a real vehicle and
    // must still be listed.
    Place(0, 0, 0, 987654);
    Place();
    // Capturing starts only now, because Place has already made the building read the broken row
    // and a line logged then would spoil the count.
    LogCapture log;
    Restart();
    ASSERT_TRUE(startupError.empty()) << startupError;
    EXPECT_EQ(log.count("987654"), 1u);
    EXPECT_EQ(Showroom()->vehicles.size(), 1u);
    PopupController_Showroom* p = OpenShowroom();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rows().size(), 1u);
}

// ---- From the ramp --------------------------------------------------------------------------------

TEST_F(ShowroomTest, TheRampSendsAVehicleOnlyToAShowroomBoughtAndWithRoom) {
    SetMoney(0);
    RampController* ramp = RampWithVehicle();
    ASSERT_NE(ramp, nullptr);
    const int uid = ramp->vehicleModel->_id;
    // Sends through the ramp's popup, opened afresh each time. The ramp pointer stays usable
    // throughout, as nothing after RampWithVehicle restarts the game.
    auto send = [&] {
        popups()->CloseAll();
        ramp->OnClick();
        auto* p = Popup<PopupController_Ramp>(PopupType::Ramp);
        ASSERT_NE(p, nullptr);
        p->OnClickSendToShowroom();
    };

    // Not bought: the showroom's price, the vehicle stays.
    send();
    EXPECT_TRUE(IsOpen(PopupType::BuyShowroom));
    EXPECT_EQ(ramp->vehicleModel ? ramp->vehicleModel->_id : 0, uid);
    EXPECT_EQ(RampVehicleStored(), uid);

    // Full: the notice, the vehicle stays; its button takes the player to the showroom.
    Own();
    // Six vehicles fill a showroom of level 1.
    for (int i = 0; i < 6; ++i)
        Place();
    send();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughSpaceInShowroom));
    EXPECT_TRUE(IsOpen(PopupType::Ramp));
    EXPECT_EQ(ramp->vehicleModel ? ramp->vehicleModel->_id : 0, uid);
    EXPECT_EQ(RampVehicleStored(), uid);
    EXPECT_EQ(Showroom()->vehicles.size(), 6u);
    Require(Popup<PopupController_NotEnoughSpaceInShowroom>(PopupType::NotEnoughSpaceInShowroom), "notice")
        ->OnClickViewShowroom();
    EXPECT_FALSE(IsOpen(PopupType::NotEnoughSpaceInShowroom));
    EXPECT_TRUE(IsOpen(PopupType::ShowRoom));

    // Room: the vehicle leaves the ramp for the showroom, which opens.
    SetLevel(2);
    // Level 2 has room for twelve, so the same press that was refused with six vehicles now goes
    // through.
    send();
    EXPECT_FALSE(IsOpen(PopupType::Ramp));
    EXPECT_TRUE(IsOpen(PopupType::ShowRoom));
    EXPECT_EQ(ramp->vehicleModel, nullptr);
    EXPECT_EQ(RampVehicleStored(), 0);
    ASSERT_EQ(Showroom()->vehicles.size(), 7u);
    EXPECT_EQ(Showroom()->vehicles.back()->UID, uid);
    EXPECT_EQ(Showroom()->vehicles.back()->SecondsToSell, 0) << "not on sale yet";
}

TEST_F(ShowroomTest, AVehicleNotRepairedDoesNotGoToTheShowroom) {
    RampController* ramp = RampWithVehicle(false);
    ASSERT_NE(ramp, nullptr);
    // The showroom is bought and empty, so the one missing repair unit is the only reason left to
    // refuse.
    Own();
    popups()->CloseAll();
    ramp->OnClick();
    Require(Popup<PopupController_Ramp>(PopupType::Ramp), "the ramp popup")->OnClickSendToShowroom();
    EXPECT_NE(ramp->vehicleModel, nullptr);
    // The fallback is -1 and not 0, because an emptied ramp stores 0 and the two would otherwise
    // match when the vehicle had left.
    EXPECT_EQ(RampVehicleStored(), ramp->vehicleModel ? ramp->vehicleModel->_id : -1);
    EXPECT_TRUE(Showroom()->vehicles.empty());
    EXPECT_TRUE(StoredSecondsLeft().empty());
}

// ---- Writes the save refuses -------------------------------------------------------------------

TEST_F(ShowroomTest, AnActionTheSaveRefusesChargesAndStoresNothingAndWorksOnceItTakesIt) {
    struct Case {
        const char* name;
        const char* table;
        const char* event;
        std::function<void()> setUp;
        std::function<void()> press;
        std::function<bool()> done;
        // What must still hold while the save refuses (beyond the balances and the rows).
        std::function<bool()> kept = [] { return true; };
    };
    // Declared outside the table because the cases capture them by reference: setUp fills them in
    // and press uses them later.
    RampController* ramp = nullptr;
    PopupController_BuyShowroom* buy = nullptr;
    // The order matters, as each case builds on the one before. The purchase gives the building
    // that the rest need, the sale start leaves the row that the collection pays out, and the
    // collection empties the showroom so that the move ends with exactly one vehicle.
    const std::vector<Case> cases = {
        {"purchase", "ShowRoom", "INSERT",
         [&] {
             HoldPurchase();
             SetMoney(showroom::kPrice);
             Showroom()->OnClick();
             // This popup is kept for both presses, so it must still work after the refused one.
             buy = Popup<PopupController_BuyShowroom>(PopupType::BuyShowroom);
         },
         [&] { Require(buy, "the purchase popup")->BuyButton->onClick.invoke(); },
         [&] { return Stored().first == kOwned && Showroom()->Owned(); }},
        {"upgrade", "ShowRoom", "UPDATE",
         [&] {
             SetLevel(10);
             SetDiamonds(20);
         },
         [&] { Require(OpenShowroom(), "the showroom popup")->ButtonUpgrade->onClick.invoke(); },
         [&] { return Stored().second == 11 && Showroom()->showroomModel->Level == 11; }},
        {"sale start", "ShowRoom_Vehicles", "UPDATE", [&] { Place(); },
         [&] {
             PopupController_Showroom* p = Require(OpenShowroom(), "the showroom popup");
             Require(p->rows().at(0), "the row")->innerButton->onClick.invoke();
             p->ButtonSell->onClick.invoke();
         },
         [&] { return StoredSecondsLeft() == std::vector<int>{CatalogueVehicle().SecondsToSell}; }},
        {"collection", "ShowRoom_Vehicles", "DELETE",
         [&] {
             // The sale is ended by hand, in the save and in the model alike, since no restart
             // brings them together here.
             Sql("UPDATE ShowRoom_Vehicles SET SecondsToSellLeft = 0, SellPrice = 777");
             Showroom()->vehicles.at(0)->SecondsToSellLeft = 0;
             Showroom()->vehicles.at(0)->SellPrice = 777;
         },
         [&] {
             PopupController_Showroom* p = Require(OpenShowroom(), "the showroom popup");
             Require(p->rows().at(0), "the row")->innerButton->onClick.invoke();
         },
         [&] { return StoredSecondsLeft().empty() && Showroom()->vehicles.empty(); }},
        {"move from the ramp", "Ramps", "UPDATE", [&] { ramp = RampWithVehicle(); },
         [&] {
             popups()->CloseAll();
             Require(ramp, "the ramp")->OnClick();
             Require(Popup<PopupController_Ramp>(PopupType::Ramp), "the ramp popup")->OnClickSendToShowroom();
         },
         [&] { return RampVehicleStored() == 0 && Showroom()->vehicles.size() == 1 && !ramp->vehicleModel; },
         [&] { return RampVehicleStored() != 0 && ramp->vehicleModel && IsOpen(PopupType::Ramp); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // The snapshots come after setUp, so the money, stock and rows it adds are not taken for
        // effects of the press.
        const Balances before = Balances::Of(*hub(), data.path());
        const auto stock = Stock();
        const auto stored = Stored();
        const auto rows = StoredSecondsLeft();
        {
            // Refuses one kind of statement on one table until the block ends. Other writes of the
            // same action are still accepted, so the unchanged values below show that those were
            // undone too, such as the showroom row when the ramp's update fails.
            SaveRefusal refusal(*hub()->dbManager, c.table, c.event);
            c.press();
            EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
            EXPECT_EQ(Stock(), stock);
            EXPECT_EQ(Stored(), stored);
            EXPECT_EQ(StoredSecondsLeft(), rows);
            // Also shows that the check can fail, so its success after the second press means
            // something.
            EXPECT_FALSE(c.done());
            EXPECT_TRUE(c.kept());
        }
        // No setUp runs in between, so the refused press must have left the game's own state fit
        // for another try.
        c.press();
        EXPECT_TRUE(c.done()) << "pressed again once the save takes it";
        popups()->CloseAll();
        Frame();
    }
}

} // namespace
