// The vehicle delivery in the whole game as it runs headless: the countdown and its label, a
// truck's arrival, the buy-vehicle popup's three answers with their shortfalls, the catch-up
// after the game was closed, a vehicle ordered with diamonds and the big truck's offers.
#include "../../game/GameFixture.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/world/SpriteRenderer.h"
#include "game/scene/YardScene.h"
#include "services/ads/AdsManager.h"
#include "support/CaseName.h"
#include "support/Require.h"
#include "support/SaveRefusal.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/EnergyManager.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/PopupController_BuyVehicle.h"
#include "yard/delivery/PopupController_ConfirmOrderBigTruck.h"
#include "yard/delivery/PopupController_OrderBigTruck.h"
#include "yard/delivery/TruckManager.h"
#include "yard/delivery/TruckManagerBig.h"
#include "yard/parking/ParkingSpotController.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

namespace {

struct LabelCase {
    float seconds;
    const char* text;
};

class CountdownLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CountdownLabel, ShowsWholeMinutesAndTheWholeSecondsWithinTheMinute) {
    EXPECT_EQ(DeliveryManager::CountdownText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountdownLabel,
                         ::testing::Values(LabelCase{59.6f, "00:59"}, LabelCase{60.2f, "01:00"},
                                           LabelCase{125.f, "02:05"}, LabelCase{119.99f, "01:59"},
                                           LabelCase{0.4f, "00:00"}, LabelCase{-0.02f, "00:00"},
                                           LabelCase{3600.f, "60:00"}),
                         [](const auto& i) { return test::CaseName("Seconds", i.param.seconds); });

class DeliveryTest : public test::GameFixture {
  protected:
    DataManager& Hub() { return *game->hub(); }
    Company& Co() { return *game->hub()->company; }
    DeliveryManager& Clock() {
        DeliveryManager* clock = DeliveryManager::instance();
        EXPECT_NE(clock, nullptr);
        return *clock;
    }
    TruckManager& Truck() {
        return *test::Require(game->yard().truck->getComponent<TruckManager>(), "the truck");
    }
    TruckManagerBig& BigTruck() {
        return *test::Require(game->yard().truckBig->getComponent<TruckManagerBig>(), "the big truck");
    }
    PopupsManager& Popups() { return *game->popups(); }
    ParkingSpotController& Spot(int n) {
        return *test::Require(game->yard()
                                  .parkingSpots.at(static_cast<std::size_t>(n - 1))
                                  ->getComponent<ParkingSpotController>(),
                              "parking spot " + std::to_string(n));
    }
    template <class C> C* Popup(PopupType type) {
        return Popups().IsPopupActive(type) ? Popups().GetPopupController<C>(type) : nullptr;
    }
    PopupController_BuyVehicle* BuyPopup() {
        return Popup<PopupController_BuyVehicle>(PopupType::BuyVehicle);
    }
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable() && button->gameObject().activeInHierarchy())
            << button->gameObject().name();
        button->onClick.invoke();
    }
    // A new company's first truck comes 5 s after the start; 2.5 s more and it stands still.
    void WaitForTheFirstTruck() {
        runner->runFor(8.5);
        ASSERT_EQ(Truck().motion(), TruckMotion::Waiting);
    }
    void OpenBuyPopup() {
        Truck().OnClick();
        ASSERT_NE(BuyPopup(), nullptr);
    }
    std::string TimerText() { return game->statusBar()->timerLabel->text(); }
};

TEST_F(DeliveryTest, TheFirstTruckBringsTheFirstVehicleAndTheBuyParksItAndCharges) {
    EXPECT_EQ(Co().SecondsToNextUnit, 4) << "a new company waits 5 s; a frame has run";
    EXPECT_EQ(Truck().motion(), TruckMotion::Away);
    Truck().OnClick();
    EXPECT_EQ(BuyPopup(), nullptr) << "nothing to tap before the truck comes";
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    EXPECT_EQ(runner->audio().soundsPlayed(), std::vector<std::string>{TruckManager::kArrivalSound});
    ASSERT_TRUE(Truck().vehicleModel && Truck().vehicleModel->vehicle);
    EXPECT_EQ(Truck().vehicleModel->vehicle, Hub().Vehicles.front());
    ASSERT_NE(Truck().vehicleObject, nullptr);
    EXPECT_EQ(Truck().vehicleObject->getComponent<SpriteRenderer>()->sprite(),
              Hub().Vehicles.front()->damaged);
    EXPECT_TRUE(Popups().IsTutorialShown()) << "the tutorial's first page comes with the truck";
    EXPECT_EQ(TimerText().rfind("<color=red>", 0), 0u) << TimerText();

    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    const float price = Truck().vehicleModel->BuyPrice;
    EXPECT_EQ(BuyPopup()->VehicleTitle->text(), Hub().Vehicles.front()->name);
    Press(BuyPopup()->ButtonBuy);

    EXPECT_FLOAT_EQ(Co().Money, 500 - price);
    EXPECT_EQ(Co().Points, 5);
    ASSERT_TRUE(Spot(1).vehicleModel);
    EXPECT_GT(Spot(1).vehicleModel->_id, 0);
    ASSERT_NE(Spot(1).vehicleObject, nullptr);
    EXPECT_EQ(Spot(1).vehicleObject->parent(), &Spot(1).gameObject());
    const auto stored = Hub().dbManager->GetParkingSlot(1, 1);
    EXPECT_EQ(stored->Vehicles_id, Spot(1).vehicleModel->_id);
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::BuyVehicle));
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 2);
    EXPECT_EQ(Truck().motion(), TruckMotion::Leaving);
    EXPECT_TRUE(Clock().canCount);
    EXPECT_FLOAT_EQ(Clock().timer, Clock().mainTimer);
    runner->runFor(3);
    EXPECT_EQ(Truck().motion(), TruckMotion::Away);
    EXPECT_EQ(Truck().vehicleObject, nullptr);
}

TEST_F(DeliveryTest, ProlongCostsThreeDiamondsForThirtySecondsEachTimeAndNeedsThem) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    PlayerData::instance()->diamonds = 6;
    for (int diamondsLeft : {3, 0}) {
        const float before = Clock().timer;
        Press(BuyPopup()->ButtonProlong);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamondsLeft);
        EXPECT_FLOAT_EQ(Clock().timer, before + 30);
        EXPECT_NE(BuyPopup(), nullptr) << "the popup stays open";
    }
    const float before = Clock().timer;
    Press(BuyPopup()->ButtonProlong);
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_FLOAT_EQ(Clock().timer, before);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 0);
}

TEST_F(DeliveryTest, TooLittleMoneyOrNoFreeSpotKeepsTheOfferOnTheTruck) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    const float price = Truck().vehicleModel->BuyPrice;

    Co().Money = price - 0.01f;
    Press(BuyPopup()->ButtonBuy);
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::NotEnoughMoney));
    Popups().ClosePopup(PopupType::NotEnoughMoney);

    // The company's only spot is taken.
    Co().Money = 10000;
    auto other = Hub().dbManager->BuyVehicle(2, 1, 10, 1);
    Spot(1).AddVehicle(other);
    Press(BuyPopup()->ButtonBuy);
    ASSERT_TRUE(Popups().IsPopupActive(PopupType::GeneralMessage));
    const auto* message =
        Popups().GetPopupController<PopupController_GeneralMessage>(PopupType::GeneralMessage)->Message;
    EXPECT_EQ(message->text(), Loc("empty_parking_needed"));

    EXPECT_FLOAT_EQ(Co().Money, 10000);
    EXPECT_EQ(Hub().dbManager->GetTotalVehiclesBought(1), 1) << "only the one stored by hand";
    EXPECT_EQ(Truck().motion(), TruckMotion::Waiting);
    EXPECT_NE(Truck().vehicleObject, nullptr);
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::BuyVehicle));
}

TEST_F(DeliveryTest, SkipSendsTheTruckAwayAndAStayThatRunsOutDoesTheSame) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    Press(BuyPopup()->ButtonSkip);
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::BuyVehicle));
    EXPECT_EQ(Truck().motion(), TruckMotion::Leaving);
    EXPECT_FLOAT_EQ(Clock().timer, Clock().mainTimer);
    EXPECT_EQ(Co().SecondsToNextUnit, 60);
    EXPECT_EQ(Hub().dbManager->GetTotalVehiclesBought(1), 0);

    // The next truck after the 60 s countdown, then its 120 s stay.
    runner->runFor(64);
    ASSERT_EQ(Truck().motion(), TruckMotion::Waiting);
    EXPECT_EQ(Co().SecondsToNextUnit, 0);
    runner->runFor(117);
    EXPECT_EQ(Truck().motion(), TruckMotion::Leaving) << "the stay ran out";
    EXPECT_TRUE(Clock().canCount);
    EXPECT_EQ(TimerText().find("<color"), std::string::npos) << TimerText();
}

// Where the authored path puts a truck and the pictures it carries.
struct TruckPath {
    const char* name;
    bool big;
    Vec3 arrived;
    Vec3 start;
    std::vector<Vec3> pictures;
    float pictureScale;
};

class TruckDrive : public DeliveryTest, public ::testing::WithParamInterface<TruckPath> {
  protected:
    static void ExpectAt(const GameObject& o, Vec3 want) {
        const Vec3 at = o.transform().localPosition;
        EXPECT_NEAR(at.x, want.x, 1e-4) << o.name();
        EXPECT_NEAR(at.y, want.y, 1e-4) << o.name();
        EXPECT_NEAR(at.z, want.z, 1e-4) << o.name();
    }
};

TEST_P(TruckDrive, ComesAlongItsPathWithItsPicturesAndGoesBackToItsStart) {
    const TruckPath& c = GetParam();
    DeliveryTruck& truck = c.big ? static_cast<DeliveryTruck&>(BigTruck()) : Truck();
    if (c.big)
        Clock().OrderWithBigTruck();
    runner->runFor(c.big ? 3 : 8.5);
    ASSERT_EQ(truck.motion(), TruckMotion::Waiting);
    ExpectAt(truck.gameObject(), c.arrived);
    ASSERT_NE(truck.vehiclePoint, nullptr);
    const std::vector<GameObject*> pictures = truck.vehiclePoint->children();
    ASSERT_EQ(pictures.size(), c.pictures.size());
    const int truckOrder =
        test::Require(truck.getComponent<SpriteRenderer>(), "the truck's sprite")->sortingOrder;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectAt(*pictures[i], c.pictures[i]);
        EXPECT_FLOAT_EQ(pictures[i]->transform().localScale.x, c.pictureScale);
        EXPECT_EQ(pictures[i]->getComponent<SpriteRenderer>()->sortingOrder, truckOrder + 1);
    }

    if (c.big)
        BigTruck().OnDeliveryAction(VehicleDeliveryAction::SkipVehicle, -1);
    else
        Truck().OnDeliveryAction(VehicleDeliveryAction::SkipVehicle);
    EXPECT_EQ(truck.motion(), TruckMotion::Leaving);
    EXPECT_FALSE(truck.canShowPopup);
    runner->runFor(2.5); // the pause, then the drive off
    EXPECT_EQ(truck.motion(), TruckMotion::Away);
    ExpectAt(truck.gameObject(), c.start);
    EXPECT_TRUE(truck.vehiclePoint->children().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Trucks, TruckDrive,
    ::testing::Values(
        TruckPath{"Small", false, {6.8f, 17.f, 0}, {33.7f, 30.02f, 0}, {{1.39f, 0.7f, 0}}, 0.06f},
        TruckPath{"Big",
                  true,
                  {6.9f, 10.5f, 0},
                  {37.1f, 26.1f, 0},
                  {{-2.06f, -1.45f, 0}, {1.89f, 0.4f, 0}, {5.49f, 1.99f, 0}},
                  0.1f}),
    [](const auto& p) { return std::string(p.param.name); });

struct AwayCase {
    const char* name;
    // Closed while the truck waits (100 s of its stay left) rather than during the countdown
    // (40 s of it left).
    bool duringStay;
    double secondsAway;
    bool truckWaiting;
    float timer; // near
};

class CatchUp : public DeliveryTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(CatchUp, TheCountdownRunsOnWhileTheGameIsClosed) {
    const AwayCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    if (c.duringStay) {
        runner->runFor(16.5); // the truck came at 5 s with a stay of 120 s
        ASSERT_NEAR(Clock().timer, 100, 0.1);
    } else {
        ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
        Press(BuyPopup()->ButtonSkip);
        runner->runFor(20);
        ASSERT_NEAR(Clock().timer, 40, 0.1);
    }
    const LocalDateTime back = WallClock::fromSeconds(WallClock::nowSeconds() + c.secondsAway);
    Restart(back);
    ASSERT_TRUE(startupError.empty()) << startupError;
    if (c.truckWaiting) {
        EXPECT_FALSE(Clock().canCount);
        EXPECT_NEAR(Clock().timer, 120, 0.1) << "a full stay, whatever the time away";
        EXPECT_NE(Truck().motion(), TruckMotion::Away);
        EXPECT_TRUE(Truck().vehicleModel && Truck().vehicleModel->vehicle);
    } else {
        // A stay cut short by the close is the countdown to the next truck; the vehicle on the
        // truck is not kept.
        EXPECT_TRUE(Clock().canCount);
        // Stamps are whole seconds: the countdown comes back within a second of the truth.
        EXPECT_NEAR(Clock().timer, c.timer, 1.05);
        EXPECT_EQ(Truck().motion(), TruckMotion::Away);
        EXPECT_EQ(TimerText().find("<color"), std::string::npos) << TimerText();
    }
    EXPECT_EQ(Hub().dbManager->GetTotalVehiclesBought(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Away, CatchUp,
                         ::testing::Values(AwayCase{"TenSeconds", false, 10, false, 30},
                                           AwayCase{"FortySeconds", false, 40, true, 0},
                                           AwayCase{"AnHour", false, 3600, true, 0},
                                           AwayCase{"ClockSetBack", false, -600, false, 60},
                                           AwayCase{"StayTenSeconds", true, 10, false, 90},
                                           AwayCase{"StayFortySeconds", true, 40, false, 60},
                                           AwayCase{"StayPastItsEnd", true, 100, true, 0},
                                           AwayCase{"StayTwoHours", true, 7200, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// A stored countdown no play leaves (a day and more to the next truck): the delivery starts
// afresh with one warning instead of counting down for years; a long stay that play can leave
// is kept.
TEST_F(DeliveryTest, ACountdownLongerThanADayIsADamagedSaveAndStartsAfresh) {
    struct Case {
        int stored;
        float timer; // near, ten seconds after the stamp
        bool warned;
    };
    const float delivery = Clock().mainTimer;
    const Case cases[] = {
        {2000000000, delivery - 10, true}, {24 * 60 * 60 + 1, delivery - 10, true}, {600, 590, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Stop();
        {
            SQLite::Database db((data / "db.sqlite").string(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE Companies SET LastLogin = '2024/05/01 08:00:00', SecondsToNextUnit = " +
                    std::to_string(c.stored));
        }
        test::LogCapture warnings;
        Start(LocalDateTime{2024, 5, 1, 8, 0, 10, 0});
        ASSERT_TRUE(startupError.empty()) << startupError;
        EXPECT_TRUE(Clock().canCount);
        EXPECT_NEAR(Clock().timer, c.timer, 1.05);
        EXPECT_EQ(warnings.count("Companies.SecondsToNextUnit holds"), c.warned ? 1u : 0u);
    }
}

TEST_F(DeliveryTest, TheBuyPopupNamesWhatTheVehicleAsksOfTheYardAndWhetherThePlayerHasIt) {
    const auto met = [](const ui::Label* l) { return l->text().find("#02D600") != std::string::npos; };
    const auto shortOf = [](const ui::Label* l) { return l->text().find("#FF151E") != std::string::npos; };
    // The first vehicle fits the new yard (spot and ramp at level 0) and the starting energy.
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    PopupController_BuyVehicle* p = BuyPopup();
    for (const ui::Label* l : {p->RequirementSpot, p->RequirementRamp, p->RequirementEnergy}) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(met(l)) << l->gameObject().name() << ": " << l->text();
    }
    EXPECT_NE(p->RequirementEnergy->text().find(std::to_string(Hub().Vehicles.front()->EnergyToDetach)),
              std::string::npos);
    ASSERT_NE(p->CannotDismantle, nullptr);
    EXPECT_FALSE(p->CannotDismantle->gameObject().activeSelf());
    Press(p->ButtonSkip);

    // A vehicle that needs a better spot and ramp than the new yard's, with too little energy:
    // each requirement shows red, and the popup says the ramps cannot take it apart.
    const auto& catalogue = Hub().Vehicles;
    const auto big = std::find_if(catalogue.begin(), catalogue.end(), [](const auto& v) {
        return v->minRampLevel > 0 && v->minParkingSpotLevel > 0;
    });
    ASSERT_NE(big, catalogue.end()) << "the catalogue has a vehicle for a better yard";
    Co().Energy = (*big)->EnergyToDetach - 1;
    Clock().OrderWithDiamonds(*big);
    runner->runFor(3);
    ASSERT_EQ(Truck().motion(), TruckMotion::Waiting);
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    p = BuyPopup();
    for (const ui::Label* l : {p->RequirementSpot, p->RequirementRamp, p->RequirementEnergy})
        EXPECT_TRUE(shortOf(l)) << l->gameObject().name() << ": " << l->text();
    EXPECT_NE(p->RequirementRamp->text().find(std::to_string((*big)->minRampLevel)), std::string::npos);
    EXPECT_TRUE(p->CannotDismantle->gameObject().activeSelf());
}

TEST_F(DeliveryTest, ADiamondOrderIsNotChargedInMoneyButNeedsItAndKeepsTheClockFrozen) {
    const auto& vehicle = Hub().Vehicles.at(2);
    Clock().OrderWithDiamonds(vehicle);
    EXPECT_TRUE(Clock().blocked);
    EXPECT_FALSE(game->statusBar()->ButtonOrderBigTruck->activeSelf()) << "no big truck over the order";
    EXPECT_EQ(TimerText(), "0sec.");
    ASSERT_TRUE(Truck().vehicleModel);
    EXPECT_EQ(Truck().vehicleModel->vehicle, vehicle);
    EXPECT_LE(Truck().vehicleModel->BuyPrice, vehicle->maxPrice * 0.7f);
    EXPECT_GE(Truck().vehicleModel->BuyPrice, vehicle->minPrice);
    // The bidding stays shut while its order is on the truck.
    game->statusBar()->OnClickBidVehicle();
    EXPECT_FALSE(Popups().IsAnyPopupActive());
    runner->runFor(3);
    ASSERT_EQ(Truck().motion(), TruckMotion::Waiting);
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    EXPECT_FALSE(BuyPopup()->ButtonProlong->gameObject().activeSelf()) << "no prolong for an order";

    const float price = Truck().vehicleModel->BuyPrice;
    Co().Money = price - 1;
    Press(BuyPopup()->ButtonBuy);
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::NotEnoughMoney));
    Popups().ClosePopup(PopupType::NotEnoughMoney);
    // A countdown running now would bring another truck over the paid order.
    EXPECT_TRUE(Clock().blocked);
    runner->runFor(70);
    EXPECT_EQ(Truck().vehicleModel->vehicle, vehicle);

    Co().Money = price;
    Press(BuyPopup()->ButtonBuy);
    EXPECT_FLOAT_EQ(Co().Money, price) << "paid with diamonds, not money";
    EXPECT_FALSE(Clock().blocked);
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
    ASSERT_TRUE(Spot(1).vehicleModel);
    EXPECT_EQ(Spot(1).vehicleModel->vehicle, vehicle);
}

TEST_F(DeliveryTest, TheBigTruckSellsOneOfItsThreeAndTheOfferEndsForAll) {
    PlayerData::instance()->diamonds = 100;
    Clock().OrderWithBigTruck();
    EXPECT_TRUE(Clock().blocked);
    ASSERT_EQ(BigTruck().vehicles.size(), 3u);
    EXPECT_EQ(BigTruck().vehicleObjects.size(), 3u);
    runner->runFor(3);
    ASSERT_EQ(BigTruck().motion(), TruckMotion::Waiting);
    BigTruck().OnClick();
    auto* popup = Popup<PopupController_OrderBigTruck>(PopupType::OrderBigTruck);
    ASSERT_NE(popup, nullptr);
    const auto offer = BigTruck().vehicles[2];
    const int cost = offer->vehicle->DiamondsForOrder - 1;
    EXPECT_EQ(popup->VPrice[2]->text().rfind(std::to_string(cost) + " <sprite name=diamond>", 0), 0u)
        << popup->VPrice[2]->text();
    Press(popup->ButtonBuy[2]);

    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 100 - cost);
    EXPECT_FLOAT_EQ(Co().Money, 500) << "the diamond offer costs no money";
    ASSERT_TRUE(Spot(1).vehicleModel);
    EXPECT_EQ(Spot(1).vehicleModel->vehicle, offer->vehicle);
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::OrderBigTruck));
    EXPECT_FALSE(Clock().blocked);
    EXPECT_FLOAT_EQ(Clock().timer, Clock().mainTimer);
    EXPECT_EQ(BigTruck().motion(), TruckMotion::Leaving);
    EXPECT_TRUE(BigTruck().vehicleObjects.empty());
}

TEST_F(DeliveryTest, TheBigTrucksDiamondOfferNeedsTheDiamonds) {
    PlayerData::instance()->diamonds = 0;
    Clock().OrderWithBigTruck();
    runner->runFor(3);
    BigTruck().OnClick();
    auto* popup = Popup<PopupController_OrderBigTruck>(PopupType::OrderBigTruck);
    ASSERT_NE(popup, nullptr);
    Press(popup->ButtonBuy[2]);
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(Spot(1).vehicleModel, nullptr);
    EXPECT_TRUE(Clock().blocked) << "a refused purchase from the big truck leaves the clock frozen";
    EXPECT_EQ(BigTruck().vehicles.size(), 3u);
}

TEST_F(DeliveryTest, ADiamondOrderOverTheBigTrucksOpenOfferEndsThatOffer) {
    Clock().OrderWithBigTruck();
    runner->runFor(3);
    BigTruck().OnClick();
    auto* popup = Popup<PopupController_OrderBigTruck>(PopupType::OrderBigTruck);
    ASSERT_NE(popup, nullptr);
    // The bidding, opened from the status bar over the offer, sends its order.
    const auto& ordered = Hub().Vehicles.at(2);
    Clock().OrderWithDiamonds(ordered);
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::OrderBigTruck));
    EXPECT_EQ(BigTruck().motion(), TruckMotion::Away);

    EXPECT_FALSE(BigTruck().BuyVehicle(0)) << "the big truck has gone";
    EXPECT_EQ(Spot(1).vehicleModel, nullptr);
    EXPECT_TRUE(Clock().blocked) << "still waiting for the ordered vehicle";
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, ordered);
    EXPECT_FLOAT_EQ(Co().Money, 500);
}

TEST_F(DeliveryTest, TheBigTruckButtonOffersAnAdvertisementWhoseRewardSendsTheTruck) {
    GameObject* button = game->statusBar()->ButtonOrderBigTruck;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Clock().ButtonOrderBigTruck.get(), button);

    // Closing the offer unwatched puts the button back.
    Press(button->getComponent<ui::Button>());
    auto* offer = Popup<PopupController_ConfirmOrderBigTruck>(PopupType::ConfirmOrderBigTruck);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(button->activeSelf());
    offer->OnClickClose();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::ConfirmOrderBigTruck));

    Press(button->getComponent<ui::Button>());
    runner->runFor(2.5); // the desktop's simulated advertisement loads
    ASSERT_TRUE(offer->ButtonWatchAd->isInteractable());
    const int diamonds = PlayerData::instance()->GetDiamonds();
    Press(offer->ButtonWatchAd);
    runner->runFor(8); // it plays, then grants
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::ConfirmOrderBigTruck));
    EXPECT_FALSE(Clock().displayOrderBigTruckButton);
    EXPECT_FALSE(button->activeSelf()) << "used up for this run";
    EXPECT_TRUE(Clock().blocked);
    EXPECT_EQ(BigTruck().motion(), TruckMotion::Waiting);
    EXPECT_EQ(BigTruck().vehicles.size(), 3u);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds) << "this advertisement earns no diamonds";
}

TEST_F(DeliveryTest, TheButtonComesBackWhenTheSmallTruckHasGoneAndAnAdvertisementIsReady) {
    GameObject* button = game->statusBar()->ButtonOrderBigTruck;
    button->setActive(false);
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
    Press(BuyPopup()->ButtonSkip);
    EXPECT_FALSE(button->activeSelf()) << "not before the truck has driven off";
    runner->runFor(5); // off the road, then an advertisement loads
    EXPECT_TRUE(button->activeSelf());

    // The clock keeps listening for the run, so it hears the advertisements of other popups
    // too: one watched while a vehicle ordered with diamonds is on its way must not bring the
    // button back, or the big truck would send the paid order away.
    Clock().OrderWithDiamonds(Hub().Vehicles.at(1));
    EXPECT_FALSE(button->activeSelf());
    ASSERT_NE(AdsManager::Instance(), nullptr);
    AdsManager::Instance()->ShowRewardAdForDressupItem(1);
    runner->runFor(10); // it plays, grants and the next one loads
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(DeliveryTest, AStayEndingExactlyOnZeroSendsTheTruckAwayAndBringsNoSecondVehicle) {
    ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
    const auto offer = Truck().vehicleModel;
    Clock().timer = 1.f / 60; // one frame of the headless run: the next step lands on 0 exactly
    runner->runFrames(1);
    ASSERT_EQ(Clock().timer, 0.f);
    runner->runFrames(1);
    EXPECT_EQ(Truck().vehicleModel, offer) << "no new vehicle over the one waiting";
    EXPECT_EQ(Truck().motion(), TruckMotion::Leaving);
    EXPECT_TRUE(Clock().canCount);
}

TEST_F(DeliveryTest, WithNothingToBringNoTruckComesAndTheCountdownRunsOn) {
    const auto vehicles = Hub().Vehicles;
    Hub().Vehicles.clear();
    runner->runFor(6);
    EXPECT_EQ(Truck().motion(), TruckMotion::Away);
    EXPECT_TRUE(Clock().canCount);
    EXPECT_NEAR(Clock().timer, Clock().mainTimer - 1, 0.1);
    // Nor a big truck that could neither sell nor be sent away, with the clock frozen for it.
    Clock().OrderWithBigTruck();
    runner->runFor(3);
    EXPECT_EQ(BigTruck().motion(), TruckMotion::Away);
    EXPECT_FALSE(Clock().blocked);
    Hub().Vehicles = vehicles;
}

TEST_F(DeliveryTest, APendingDiamondOrderIsNotRestoredAndTheCountdownStartsAfresh) {
    Clock().OrderWithDiamonds(Hub().Vehicles.at(1));
    runner->runFor(20); // frozen meanwhile
    Restart(WallClock::fromSeconds(WallClock::nowSeconds() + 10));
    ASSERT_TRUE(startupError.empty()) << startupError;
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
    EXPECT_FALSE(Clock().blocked);
    EXPECT_EQ(Truck().motion(), TruckMotion::Away);
    // The full countdown from the close, ten seconds of it gone.
    EXPECT_NEAR(Clock().timer, Clock().mainTimer - 10, 1.05);
}

// Every sale of the trucks, and the prolong, with the save refusing the sale's last statement:
// nothing stored, nothing charged (the money in the save and in memory, the diamonds in the
// preferences file and in memory), the offer still on its popup; and the same press goes
// through once the save takes writes again.
enum class Sale { SmallTruck, Prolong, BigTruckDiamonds, DiamondOrder };

struct RefusedSale {
    const char* name;
    Sale sale;
    const char* refused; // BEFORE ... ON Companies
};

class RefusedDeliveryWrite : public DeliveryTest, public ::testing::WithParamInterface<RefusedSale> {
  protected:
    int FileDiamonds() { return test::Balances::Of(Hub(), data.path()).fileDiamonds; }
    float StoredMoney() { return Hub().dbManager->GetCompany(1)->Money; }
    int StoredCountdown() { return Hub().dbManager->GetCompany(1)->SecondsToNextUnit; }
    void Exec(const std::string& sql) { ASSERT_GE(Hub().dbManager->CreateCommand(sql), 0) << sql; }

    // The offer on its popup, ready to be pressed.
    void Offer() {
        Hub().SetDiamonds(40 - PlayerData::instance()->GetDiamonds());
        switch (GetParam().sale) {
        case Sale::SmallTruck:
        case Sale::Prolong:
            ASSERT_NO_FATAL_FAILURE(WaitForTheFirstTruck());
            ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
            return;
        case Sale::DiamondOrder:
            Clock().OrderWithDiamonds(Hub().Vehicles.at(1));
            runner->runFor(3);
            ASSERT_NO_FATAL_FAILURE(OpenBuyPopup());
            return;
        case Sale::BigTruckDiamonds:
            Clock().OrderWithBigTruck();
            runner->runFor(3);
            BigTruck().OnClick();
            ASSERT_NE(Popup<PopupController_OrderBigTruck>(PopupType::OrderBigTruck), nullptr);
            return;
        }
    }
    void PressIt() {
        switch (GetParam().sale) {
        case Sale::SmallTruck:
        case Sale::DiamondOrder:
            ASSERT_NE(BuyPopup(), nullptr) << "the offer is still there to press";
            Press(BuyPopup()->ButtonBuy);
            return;
        case Sale::Prolong:
            ASSERT_NE(BuyPopup(), nullptr);
            Press(BuyPopup()->ButtonProlong);
            return;
        case Sale::BigTruckDiamonds: {
            auto* popup = Popup<PopupController_OrderBigTruck>(PopupType::OrderBigTruck);
            ASSERT_NE(popup, nullptr) << "the offer is still there to press";
            Press(popup->ButtonBuy[2]);
            return;
        }
        }
    }
    // What the save holds of the sale.
    bool Done(int countdownBefore) {
        if (GetParam().sale == Sale::Prolong)
            return StoredCountdown() > countdownBefore;
        const bool bought = Hub().dbManager->GetTotalVehiclesBought(1) == 1;
        EXPECT_EQ(Hub().dbManager->GetParkingSlot(1, 1)->Vehicles_id != 0, bought);
        EXPECT_EQ(Spot(1).vehicleModel != nullptr, bought) << "the spot shows what the save holds";
        return bought;
    }
};

TEST_P(RefusedDeliveryWrite, TakesNothingAndThePressWorksOnceTheSaveTakesWritesAgain) {
    ASSERT_NO_FATAL_FAILURE(Offer());
    const float money = Co().Money;
    const int diamonds = PlayerData::instance()->GetDiamonds();
    const int countdown = StoredCountdown();
    const float timer = Clock().timer;
    ASSERT_EQ(FileDiamonds(), diamonds);
    Exec(std::string("CREATE TRIGGER refuse BEFORE ") + GetParam().refused +
         " ON Companies BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    ASSERT_NO_FATAL_FAILURE(PressIt());
    EXPECT_FALSE(Done(countdown));
    EXPECT_FLOAT_EQ(Co().Money, money);
    EXPECT_FLOAT_EQ(StoredMoney(), money);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds);
    EXPECT_EQ(FileDiamonds(), diamonds);
    EXPECT_EQ(Co().Points, 0);
    EXPECT_FLOAT_EQ(Clock().timer, timer);
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::NotEnoughMoney));
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::NotEnoughDiamonds));

    Exec("DROP TRIGGER refuse");
    const long writes = durable::WriteCount();
    ASSERT_NO_FATAL_FAILURE(PressIt());
    EXPECT_EQ(durable::WriteCount() - writes, 2) << "one commit of the save, then the preferences file";
    EXPECT_TRUE(Done(countdown));
    EXPECT_TRUE(Co().Money < money || PlayerData::instance()->GetDiamonds() < diamonds ||
                GetParam().sale == Sale::DiamondOrder)
        << "charged once it went through";
    EXPECT_FLOAT_EQ(StoredMoney(), std::nearbyint(Co().Money));
    EXPECT_EQ(FileDiamonds(), PlayerData::instance()->GetDiamonds());
}

// The bidding's order taken as one action: short of diamonds, their prompt and no order; the
// save refusing the countdown, no order and the diamonds still held, in memory and in the file;
// then the same order goes, its diamonds taken, and the truck brings the vehicle.
TEST_F(RefusedDeliveryWrite, AnOrderForDiamondsIsWholeOrNotAtAll) {
    const auto& vehicle = Hub().Vehicles.at(2);
    const int cost = vehicle->DiamondsForOrder;
    ASSERT_GT(cost, 0);
    Hub().SetDiamonds(cost - 1 - PlayerData::instance()->GetDiamonds());
    EXPECT_FALSE(Clock().OrderVehicleForDiamonds(vehicle));
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
    Popups().CloseAll();

    Hub().SetDiamonds(1);
    Exec("CREATE TRIGGER refuse BEFORE UPDATE OF SecondsToNextUnit ON Companies BEGIN SELECT RAISE(ABORT, "
         "'disk full'); END");
    EXPECT_FALSE(Clock().OrderVehicleForDiamonds(vehicle));
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
    EXPECT_FALSE(Clock().blocked);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), cost);
    EXPECT_EQ(FileDiamonds(), cost);

    Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(Clock().OrderVehicleForDiamonds(vehicle));
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, vehicle);
    EXPECT_TRUE(Clock().blocked);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 0);
    EXPECT_EQ(FileDiamonds(), 0);
    ASSERT_TRUE(Truck().vehicleModel);
    EXPECT_EQ(Truck().vehicleModel->vehicle, vehicle);
    // A second order while the first is on its way takes nothing.
    Hub().SetDiamonds(cost);
    EXPECT_FALSE(Clock().OrderVehicleForDiamonds(Hub().Vehicles.at(1)));
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), cost);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, RefusedDeliveryWrite,
    ::testing::Values(RefusedSale{"SmallTruckForMoney", Sale::SmallTruck, "UPDATE OF Points"},
                      RefusedSale{"ProlongForDiamonds", Sale::Prolong, "UPDATE OF SecondsToNextUnit"},
                      RefusedSale{"BigTrucksDiamondOffer", Sale::BigTruckDiamonds, "UPDATE OF Points"},
                      RefusedSale{"DiamondOrder", Sale::DiamondOrder, "UPDATE OF Points"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
