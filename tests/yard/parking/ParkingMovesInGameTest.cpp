// A delivered vehicle's moves between its parking spot and a ramp in the whole game as it runs
// headless, through the popups' own buttons: 5 energy each way, both rows of the save follow,
// the picture goes along, the driver's "spots" key reports it, and a restart finds the vehicle
// where it was left. Also the yard's taps on spots and trucks while a popup is up.
#include "../../game/GameFixture.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/scene/YardScene.h"
#include "support/Require.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/EnergyManager.h"
#include "yard/delivery/PopupController_BuyVehicle.h"
#include "yard/delivery/TruckManager.h"
#include "yard/delivery/TruckManagerBig.h"
#include "yard/parking/ParkingSpotController.h"
#include "yard/parking/PopupController_MoveToRamp.h"
#include "yard/ramps/PopupController_Ramp.h"
#include "yard/ramps/RampController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

namespace {

class ParkingMovesInGameTest : public test::GameFixture {
  protected:
    DataManager& Hub() { return *game->hub(); }
    Company& Co() { return *game->hub()->company; }
    PopupsManager& Popups() { return *game->popups(); }
    ParkingSpotController& Spot(int n) {
        return *test::Require(game->yard()
                                  .parkingSpots.at(static_cast<std::size_t>(n - 1))
                                  ->getComponent<ParkingSpotController>(),
                              "parking spot " + std::to_string(n));
    }
    RampController& Ramp(int n) {
        return *test::Require(
            game->yard().ramps.at(static_cast<std::size_t>(n - 1))->getComponent<RampController>(),
            "ramp " + std::to_string(n));
    }
    template <class C> C* Popup(PopupType type) {
        return Popups().IsPopupActive(type) ? Popups().GetPopupController<C>(type) : nullptr;
    }
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable() && button->gameObject().activeInHierarchy())
            << button->gameObject().name();
        button->onClick.invoke();
    }
    // The first truck's vehicle, bought onto spot 1.
    void BuyTheFirstVehicle() {
        runner->runFor(8.5);
        auto* truck = test::Require(game->yard().truck->getComponent<TruckManager>(), "the TruckManager");
        truck->OnClick();
        auto* popup = Popup<PopupController_BuyVehicle>(PopupType::BuyVehicle);
        ASSERT_NE(popup, nullptr);
        Press(popup->ButtonBuy);
        ASSERT_TRUE(Spot(1).vehicleModel);
    }
    void TapSpotAndMove() {
        Spot(1).OnClick();
        auto* popup = Popup<PopupController_MoveToRamp>(PopupType::MoveToRamp);
        ASSERT_NE(popup, nullptr);
        Press(popup->ButtonMove);
    }
    nlohmann::json SpotState(int n) { return State()["spots"].at(static_cast<std::size_t>(n - 1)); }
};

TEST_F(ParkingMovesInGameTest, AVehicleGoesToARampAndBackForFiveEnergyEachWayAndStaysThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(BuyTheFirstVehicle());
    const auto vm = Spot(1).vehicleModel;
    const int catalogueId = vm->vehicle->id;
    EXPECT_EQ(SpotState(1),
              (nlohmann::json{
                  {"id", 1}, {"owned", true}, {"level", 0}, {"vehicle", catalogueId}, {"buyButton", false}}));
    EXPECT_EQ(SpotState(2)["owned"], false);
    GameObject* picture = Spot(1).vehicleObject;
    ASSERT_NE(picture, nullptr);
    Co().Energy = 10;

    ASSERT_NO_FATAL_FAILURE(TapSpotAndMove());
    EXPECT_EQ(Co().Energy, 5);
    EXPECT_EQ(Ramp(1).vehicleModel, vm);
    EXPECT_EQ(Ramp(1).goBody, picture);
    EXPECT_EQ(picture->parent(), &Ramp(1).gameObject());
    EXPECT_EQ(Spot(1).vehicleModel, nullptr);
    EXPECT_FALSE(Popups().IsAnyPopupActive()) << "a move closes every popup";
    EXPECT_EQ(Hub().dbManager->GetParkingSlot(1, 1)->Vehicles_id, 0);
    EXPECT_EQ(Hub().dbManager->GetRampById(1, 1)->Vehicles_id, vm->_id);
    EXPECT_EQ(SpotState(1)["vehicle"], 0);

    Ramp(1).OnClick();
    auto* rampPopup = Popup<PopupController_Ramp>(PopupType::Ramp);
    ASSERT_NE(rampPopup, nullptr);
    const long writesBefore = durable::WriteCount();
    Press(rampPopup->ButtonMoveToParkingSpot);
    EXPECT_EQ(durable::WriteCount() - writesBefore, 1) << "the move back is one commit of the save";
    EXPECT_EQ(Co().Energy, 0) << "exactly 5 energy left is enough";
    EXPECT_EQ(Spot(1).vehicleModel, vm);
    EXPECT_EQ(Spot(1).vehicleObject, picture);
    EXPECT_EQ(picture->parent(), &Spot(1).gameObject());
    EXPECT_EQ(picture->transform().localEulerAngles, Vec3{}) << "level on the ground again";
    EXPECT_EQ(Ramp(1).vehicleModel, nullptr);
    EXPECT_EQ(Hub().dbManager->GetParkingSlot(1, 1)->Vehicles_id, vm->_id);
    EXPECT_EQ(Hub().dbManager->GetRampById(1, 1)->Vehicles_id, 0);
    EXPECT_EQ(SpotState(1)["vehicle"], catalogueId);

    // Without the energy the vehicle stays, and the player is told why.
    ASSERT_NO_FATAL_FAILURE(TapSpotAndMove());
    auto* message = Popup<PopupController_GeneralMessage>(PopupType::GeneralMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Message->text(), Loc("no_energy_move_to_ramp"));
    EXPECT_EQ(message->Title->text(), Loc("warning"));
    EXPECT_EQ(Spot(1).vehicleModel, vm);
    EXPECT_EQ(Ramp(1).vehicleModel, nullptr);

    Restart(WallClock::fromSeconds(WallClock::nowSeconds() + 60));
    ASSERT_TRUE(startupError.empty()) << startupError;
    ASSERT_TRUE(Spot(1).vehicleModel);
    EXPECT_EQ(Spot(1).vehicleModel->_id, vm->_id);
    EXPECT_NE(Spot(1).vehicleObject, nullptr);
    EXPECT_EQ(Ramp(1).vehicleModel, nullptr);
    EXPECT_EQ(SpotState(1)["vehicle"], catalogueId);
}

TEST_F(ParkingMovesInGameTest, TapsOnTrucksAndSpotsWhileAPopupIsOpenOpenNothing) {
    Hub().SetLevelPoints(40); // level 2: spot 2 may be bought
    Popups().CloseAll();
    test::Require(game->yard().truckBig->getComponent<TruckManagerBig>(), "the TruckManagerBig")
        ->SetVehiclesList(Hub().GetVehiclesForBigTruck());
    test::Require(game->yard().truckBig->getComponent<TruckManagerBig>(), "the TruckManagerBig")->ShowTruck();
    runner->runFor(8.5); // the small truck is in too
    game->statusBar()->OnClickSettings();
    ASSERT_TRUE(Popups().IsPopupActive(PopupType::Settings));

    struct Tap {
        const char* what;
        ui::BaseController* target;
        PopupType wouldOpen;
    };
    const std::vector<Tap> taps{
        {"small truck", game->yard().truck->getComponent<TruckManager>(), PopupType::BuyVehicle},
        {"big truck", game->yard().truckBig->getComponent<TruckManagerBig>(), PopupType::OrderBigTruck},
        {"empty owned spot", &Spot(1), PopupType::UpgradeParkingSpot},
        {"spot for sale", &Spot(2), PopupType::BuyParkingSpot}};
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.what);
        t.target->OnClick();
        EXPECT_FALSE(Popups().IsPopupActive(t.wouldOpen));
    }
    // The same taps with nothing open.
    Popups().CloseAll();
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.what);
        t.target->OnClick();
        EXPECT_TRUE(Popups().IsPopupActive(t.wouldOpen));
        Popups().CloseAll();
    }
}

} // namespace
