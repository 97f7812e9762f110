// The solar panels: the purchase through their popup, the minute clock, the credit for the time
// away, the collection up to the company's energy limit, and the save refusing each action.
#include "buildings/solar/PopupController_SolarPanels.h"
#include "buildings/solar/SolarPanelsActions.h"
#include "buildings/solar/SolarPanelsController.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/SolarPanelsModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "support/Require.h"
#include "support/SaveRefusal.h"
#include "ui/popups/PopupsManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace rm::test {
namespace {

// Drives the solar panels from purchase to collection in the assembled game, and checks the
// arithmetic beneath them separately on a bare model. The helpers put money, energy, materials or
// a stored panels row in place; a test then presses the popup's button or lets the clock run, and
// reads the outcome from the company in memory, the rows in the save and the state key. Where a
// test writes the panels' row directly, it restarts the game before looking at the running panels,
// so the order is write, restart, then press or wait.
class SolarPanelsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(startupError.empty()) << startupError;
        ASSERT_NE(panels(), nullptr) << "the yard has no solar panels controller";
    }

    DataManager* hub() const { return DataManager::instance(); }
    SolarPanelsController* panels() const { return scene->findObjectOfType<SolarPanelsController>(true); }
    PopupController_SolarPanels* popup() const {
        GameObject* root = PopupsManager::instance()->GetPopup(PopupType::SolarPanels);
        return root && root->activeSelf() ? root->getComponent<PopupController_SolarPanels>() : nullptr;
    }
    bool IsOpen(PopupType type) const { return PopupsManager::instance()->IsPopupActive(type); }

    // Negative seconds give a time before kStart, which is how a clock set back is staged.
    static LocalDateTime After(double seconds) {
        return WallClock::fromSeconds(static_cast<double>(WallClock::toSeconds(kStart)) + seconds);
    }
    int ItemId(WarehouseItemsEnum key) const { return hub()->GetWarehouseItem_SO_ByItemType(key)->ID; }
    // The hub takes a change rather than a balance, so the difference from the current money is
    // passed: from 1000, a target of 55000 sends 54000.
    void SetMoney(float money) { hub()->SetMoney(money - hub()->company->Money); }
    // Sets memory and save alike to an absolute value. The hub's own SetEnergy takes a change
    // instead, as the -5 in the collecting test shows.
    void SetEnergy(int energy) {
        hub()->company->Energy = energy;
        hub()->dbManager->UpdateEnergy(energy, hub()->company->CID);
    }
    int StoredEnergy() const { return hub()->dbManager->GetCompany(hub()->company->CID)->Energy; }
    // The five materials of the price, each `extra` above what it takes (below for negative).
    void HoldMaterials(int extra = 0) {
        // Quantities are added to what is already held, so this gives exactly the price only when
        // it starts from an empty stock.
        for (const BuildingMaterial& m : solar::kMaterials)
            hub()->UpdateWarehouseItemQuantity(ItemId(m.key), m.quantity + extra);
    }
    // Sums the rows by item. A row left behind with a count of 0 would still make an entry, so an
    // empty map means that the rows themselves are gone.
    std::map<int, int> Stock() const {
        std::map<int, int> held;
        for (const auto& row : hub()->GetWarehouseItems())
            held[row->ItemID] += row->ItemCount;
        return held;
    }
    SolarPanelsModel Stored() const { return *hub()->dbManager->GetSolarPanels(hub()->company->CID); }
    // Bought straight in the save with `collected` stored, as an earlier session left them.
    void StoreBoughtPanels(int collected) {
        // This bypasses the popup, so no money or materials are needed. A failed assertion here
        // ends only this helper, and the calling test runs on.
        auto m = hub()->dbManager->BuySolarPanels(hub()->company->CID);
        ASSERT_EQ(m->Status, 100);
        m->Collected = collected;
        ASSERT_GE(hub()->dbManager->UpdateSolarPanels(*m), 0);
    }
    // The last login as the next start will read it.
    void StampLastLogin(const LocalDateTime& t) {
        hub()->company->LastLogin = WallClock::format(t);
        hub()->SaveCompany();
    }
    // A later session `seconds` after a closing at kStart.
    void ReopenAfter(double seconds) {
        // The stamp has to be saved before the restart, because the time away is counted from it
        // to the new clock.
        StampLastLogin(kStart);
        Restart(After(seconds));
        ASSERT_TRUE(startupError.empty()) << startupError;
    }
    void Seconds(double s) { runner->runFor(s); }
    nlohmann::json Key() const { return State()["solarPanels"]; }
};

TEST(SolarPanelsArithmetic, TimeAwayTicksAndCollections) {
    SolarPanelsModel level1;
    level1.Level = 1;
    level1.Status = 100;
    struct Away {
        int stored;
        double seconds;
        int collected;
        int firstTick;
    };
    // At level 1 a minute makes 3, and a part of a unit is dropped: 630 s is 10.5 minutes, so 31.5
    // becomes 31, and the 30 s already run leave 30 to the first tick. A negative time counts as
    // none, with a full 60 s to wait. Stored values outside 0 to 280 are brought to the nearer
    // end.
    for (const Away& c :
         {Away{0, 630, 31, 30}, Away{0, 2 * 24 * 3600, 280, 60}, Away{0, 0, 0, 60}, Away{10, -3600, 10, 60},
          Away{279, 20, 280, 40}, Away{100, 60, 103, 60}, Away{-40, 0, 0, 60}, Away{9999, 0, 280, 60}}) {
        level1.Collected = c.stored;
        EXPECT_EQ(solar::CollectedAfter(level1, c.seconds), c.collected)
            << c.stored << " + " << c.seconds << " s";
        EXPECT_EQ(solar::FirstTickSeconds(c.seconds), c.firstTick) << c.seconds << " s";
    }
    struct Move {
        int stored, energy, limit, moved;
    };
    // The move is the smaller of the store and the room left, and not below zero: 280 stored at
    // 400/500 moves 100. Energy already above the limit, 600/500, moves nothing rather than a
    // negative amount.
    for (const Move& c : {Move{280, 400, 500, 100}, Move{0, 0, 500, 0}, Move{280, 500, 500, 0},
                          Move{50, 0, 500, 50}, Move{-5, 0, 500, 0}, Move{280, 600, 500, 0}}) {
        EXPECT_EQ(solar::EnergyToMove(c.stored, c.energy, c.limit), c.moved)
            << c.stored << " at " << c.energy << "/" << c.limit;
    }
}

TEST_F(SolarPanelsTest, BuyingWithExactlyThePriceOpensThePanelsAndArmsTheMinuteClock) {
    HoldMaterials();
    SetMoney(solar::kPrice);
    EXPECT_FALSE(Key()["owned"].get<bool>());
    Require(panels(), "the solar panels")->OnClick();
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->PriceContainer->activeSelf());
    EXPECT_FALSE(popup()->PanelsContainer->activeSelf());
    // The needed quantity comes first and the held one second; the short case in the next test
    // reads 50/49.
    EXPECT_EQ(popup()->GlassQty->text(), "<color=#02D600>50/50");
    EXPECT_EQ(popup()->MoneyPrice->text(), "<sprite name=dollar><color=#02D600>55000");
    EXPECT_TRUE(popup()->BuyButton->interactable());

    popup()->OnClickBuy();
    EXPECT_EQ(Stored().Status, 100);
    // The balance is checked in memory and then in the save, since a charge made in only one of
    // them would pass a single check.
    EXPECT_EQ(hub()->company->Money, 0);
    EXPECT_EQ(hub()->dbManager->GetCompany(1)->Money, 0);
    EXPECT_TRUE(Stock().empty()) << "each material's row is used up and deleted";
    ASSERT_NE(popup(), nullptr) << "the popup opens again on the bought panels";
    EXPECT_TRUE(popup()->PanelsContainer->activeSelf());
    EXPECT_FALSE(popup()->PriceContainer->activeSelf());
    EXPECT_EQ(popup()->BuyButtonLabel->text(), "Collect");
    EXPECT_EQ(popup()->LabelLevel->text(), "1");
    EXPECT_EQ(popup()->LabelCollected->text(), "0");
    EXPECT_EQ(Key()["secondsToNextTick"], 60);

    // The two waits stand on either side of the 60 s mark, at 59.5 and 60.5 s, so a tick that
    // comes early or late by more than half a second is caught.
    Seconds(59.5);
    EXPECT_EQ(Stored().Collected, 0);
    Seconds(1);
    EXPECT_EQ(Stored().Collected, 3) << "the first minute after the purchase makes 3";
    EXPECT_EQ(popup()->LabelCollected->text(), "3") << "the open popup follows the panels";
    EXPECT_EQ(Key(),
              (nlohmann::json{
                  {"owned", true}, {"level", 1}, {"collected", 3}, {"cap", 280}, {"secondsToNextTick", 60}}));
}

TEST_F(SolarPanelsTest, APriceNotMetBuysNothing) {
    // One glass short: the button cannot be pressed.
    HoldMaterials();
    hub()->UpdateWarehouseItemQuantity(ItemId(WarehouseItemsEnum::Glass), -1);
    SetMoney(solar::kPrice);
    Require(panels(), "the solar panels")->OnClick();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->GlassQty->text(), "<color=#FF151E>50/49");
    EXPECT_FALSE(popup()->BuyButton->interactable());

    // Every material but a dollar short: the money prompt, nothing used.
    hub()->UpdateWarehouseItemQuantity(ItemId(WarehouseItemsEnum::Glass), 1);
    SetMoney(solar::kPrice - 1);
    // The popup is still open from the first half, where the full price was held. The red price
    // shows that it now goes by the lower balance.
    Require(panels(), "the solar panels")->OnClick();
    EXPECT_EQ(popup()->MoneyPrice->text(), "<sprite name=dollar><color=#FF151E>55000");
    const auto stock = Stock();
    // Called directly and not through the button, so the handler's own check of the money is what
    // is tested.
    popup()->OnClickBuy();
    EXPECT_TRUE(IsOpen(PopupType::NotEnoughMoney));
    EXPECT_EQ(Stored().Status, 0);
    EXPECT_EQ(Stock(), stock);
    EXPECT_EQ(hub()->company->Money, solar::kPrice - 1);
}

TEST_F(SolarPanelsTest, TenAndAHalfMinutesAwayStore31AndTheFirstTickComesHalfAMinuteIn) {
    StoreBoughtPanels(0);
    ReopenAfter(10 * 60 + 30);
    EXPECT_EQ(Stored().Collected, 31);
    EXPECT_EQ(Key()["collected"], 31);
    EXPECT_EQ(Key()["secondsToNextTick"], 30);
    // The ticks fall 30 s and 90 s after the start. The waits end at 29.5, 30.5 and 90.5 s, giving
    // 31, 31 + 3 = 34 and 37.
    Seconds(29.5);
    EXPECT_EQ(Stored().Collected, 31);
    Seconds(1);
    EXPECT_EQ(Stored().Collected, 34);
    Seconds(60);
    EXPECT_EQ(Stored().Collected, 37) << "then one tick a minute";
}

TEST_F(SolarPanelsTest, TheCreditStopsAtTheCapAndAClockSetBackCreditsNothing) {
    StoreBoughtPanels(0);
    // Two days are 2880 minutes, which at 3 a minute would be 8640 without the cap.
    ReopenAfter(2 * 24 * 3600);
    EXPECT_EQ(Stored().Collected, 280) << "two days at level 1";

    // A minute at the cap makes nothing more.
    Seconds(61);
    EXPECT_EQ(Stored().Collected, 280);
    EXPECT_EQ(Key()["collected"], 280);

    // Starts from a copy of the stored row so that its other fields are kept. The 12 is well below
    // the cap, so a credit wrongly given for the clock set back would show.
    hub()->dbManager->UpdateSolarPanels([&] {
        SolarPanelsModel m = Stored();
        m.Collected = 12;
        return m;
    }());
    ReopenAfter(-3600);
    EXPECT_EQ(Stored().Collected, 12);
    EXPECT_EQ(Key()["secondsToNextTick"], 60);
}

TEST_F(SolarPanelsTest, AStoreOutsideTheCapIsReadWithinIt) {
    StoreBoughtPanels(0);
    // One value lies below the range and one above, to test both ends of the clamp.
    for (const auto& [stored, read] : {std::pair{-50, 0}, std::pair{9999, 280}}) {
        SolarPanelsModel m = Stored();
        m.Collected = stored;
        ASSERT_GE(hub()->dbManager->UpdateSolarPanels(m), 0);
        Restart(kStart);
        ASSERT_TRUE(startupError.empty()) << startupError;
        // This is the value the running game holds. The row itself is looked at only after the
        // next tick has written it.
        EXPECT_EQ(Key()["collected"], read) << stored;
        // The next minute stores a value within the cap.
        Seconds(61);
        EXPECT_EQ(Stored().Collected, std::min(read + 3, 280)) << stored;
    }
}

TEST_F(SolarPanelsTest, CollectingMovesUpToTheEnergyLimitAndLeavesTheRest) {
    StoreBoughtPanels(280);
    Restart(kStart);
    // The numbers below rest on this limit: from 400 there is room for 100, so 280 stored leaves
    // 180.
    ASSERT_EQ(hub()->company->GetEnergyLimit(), 500);
    SetEnergy(400);
    Require(panels(), "the solar panels")->OnClick();
    ASSERT_NE(popup(), nullptr);
    // Once the panels are owned, the buy button's handler collects.
    popup()->OnClickBuy();
    EXPECT_EQ(hub()->company->Energy, 500);
    EXPECT_EQ(StoredEnergy(), 500);
    EXPECT_EQ(Stored().Collected, 180);
    EXPECT_EQ(popup()->LabelCollected->text(), "180");

    // At the limit nothing moves and nothing is written.
    popup()->OnClickCollect();
    EXPECT_EQ(StoredEnergy(), 500);
    EXPECT_EQ(Stored().Collected, 180);

    // The level's refill stops at its own, lower cap without taking back the panels' energy;
    // spending takes only what is spent.
    Seconds(61);
    EXPECT_EQ(hub()->company->Energy, 500);
    // Falling to exactly 495 shows that spending starts from the full 500 and not from the
    // refill's lower cap.
    hub()->SetEnergy(-5);
    EXPECT_EQ(StoredEnergy(), 495);
}

TEST_F(SolarPanelsTest, CollectingNothingWritesNothing) {
    StoreBoughtPanels(0);
    Restart(kStart);
    // An energy of 10 leaves room below the limit, so it is the empty store that stops the move.
    // It also differs from 0, so a reset would be seen.
    SetEnergy(10);
    // Any write to the panels would fail loudly here.
    SaveRefusal refusal(*hub()->dbManager, "SolarPanels", "UPDATE");
    panels()->OnClick();
    popup()->OnClickCollect();
    EXPECT_EQ(StoredEnergy(), 10);
    EXPECT_EQ(Stored().Collected, 0);
}

TEST_F(SolarPanelsTest, RefusedWritesChargeAndConsumeNothing) {
    struct Case {
        const char* what;
        const char* event;
    };
    // The order matters: the collection works on the panels that the purchase case bought at its
    // end.
    for (const Case& c : {Case{"purchase", "INSERT"}, Case{"collection", "UPDATE"}}) {
        SCOPED_TRACE(c.what);
        const bool buying = std::string(c.event) == "INSERT";
        SetEnergy(0);
        if (buying) {
            HoldMaterials();
            SetMoney(solar::kPrice);
        } else {
            // The restart after this write makes the running panels load the 40.
            hub()->dbManager->UpdateSolarPanels([&] {
                SolarPanelsModel m = Stored();
                m.Collected = 40;
                return m;
            }());
            Restart(kStart);
        }
        panels()->OnClick();
        ASSERT_NE(popup(), nullptr);
        const Balances before = Balances::Of(*hub(), data.path());
        const auto stock = Stock();
        const SolarPanelsModel stored = Stored();
        {
            // The refusal lasts until the end of this block, so the second press further down
            // meets a save that writes again.
            SaveRefusal refusal(*hub()->dbManager, "SolarPanels", c.event);
            popup()->OnClickBuy();
            EXPECT_EQ(Balances::Of(*hub(), data.path()), before);
            EXPECT_EQ(Stock(), stock);
            EXPECT_EQ(Stored().Status, stored.Status);
            EXPECT_EQ(Stored().Collected, stored.Collected);
            EXPECT_EQ(hub()->company->Energy, 0);
            EXPECT_EQ(StoredEnergy(), 0);
            // The state key must agree with the save: panels that counted themselves as bought, or
            // as emptied, before the write succeeded would fail here.
            EXPECT_EQ(Key()["owned"], !buying);
            EXPECT_EQ(Key()["collected"], stored.Collected);
        }
        // The same button goes through once the save takes writes again.
        ASSERT_NE(popup(), nullptr);
        popup()->OnClickBuy();
        if (buying) {
            EXPECT_EQ(Stored().Status, 100);
            EXPECT_EQ(hub()->company->Money, 0);
            EXPECT_TRUE(Stock().empty());
        } else {
            // The energy was set to 0 at the top of the round, so the whole store of 40 fits below
            // the limit.
            EXPECT_EQ(hub()->company->Energy, 40);
            EXPECT_EQ(Stored().Collected, 0);
        }
    }
}

} // namespace
} // namespace rm::test
