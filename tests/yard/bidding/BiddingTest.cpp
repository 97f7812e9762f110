// The vehicle bidding in the whole game as it runs headless: the hammer opens the list of the
// catalogue's vehicles with their diamond prices, an order takes exactly those diamonds and puts
// the vehicle on the small truck at once, in place of any vehicle waiting there, and the
// vehicle is then bought from the truck without money.
#include "../../game/GameFixture.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/scene/YardScene.h"
#include "support/Require.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/EnergyManager.h"
#include "yard/bidding/PopupsController_BidVehicles.h"
#include "yard/bidding/Row_Bid_Vehicle.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/PopupController_BuyVehicle.h"
#include "yard/delivery/TruckManager.h"
#include "yard/delivery/TruckManagerBig.h"
#include "yard/parking/ParkingSpotController.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace rm;

namespace {

// A vehicle id and whether the bidding should offer it.
struct ListedCase {
    int id;
    bool listed;
};

// Needs no game: the rule is a static function of the vehicle.
class BiddingListed : public ::testing::TestWithParam<ListedCase> {};

// The vehicle has nothing set but its id, so the answer cannot depend on a price or a name.
TEST_P(BiddingListed, OnlyIdsTwelveAndThirteenAreKeptOut) {
    Vehicle v;
    v.id = GetParam().id;
    EXPECT_EQ(PopupsController_BidVehicles::Listed(v), GetParam().listed) << v.id;
}

// 11 and 14 are the neighbours on either side of the two excluded ids, so a range that is one too
// wide shows up.
INSTANTIATE_TEST_SUITE_P(Ids, BiddingListed,
                         ::testing::Values(ListedCase{1, true}, ListedCase{11, true}, ListedCase{12, false},
                                           ListedCase{13, false}, ListedCase{14, true}));

// Runs the real game. The accessors look everything up at each call and keep nothing, so they can
// still be used after Restart.
class BiddingTest : public test::GameFixture {
  protected:
    DataManager& Hub() { return *game->hub(); }
    Company& Co() { return *game->hub()->company; }
    DeliveryManager& Clock() { return *DeliveryManager::instance(); }
    TruckManager& Truck() {
        return *test::Require(game->yard().truck->getComponent<TruckManager>(), "the truck");
    }
    PopupsManager& Popups() { return *game->popups(); }
    int Diamonds() { return PlayerData::instance()->GetDiamonds(); }
    // Null while the popup is closed, even though its controller may still exist in the hub. The
    // tests use this to tell an open list from a closed one.
    PopupsController_BidVehicles* Bidding() {
        return Popups().IsPopupActive(PopupType::BidVehicles)
                   ? Popups().GetPopupController<PopupsController_BidVehicles>(PopupType::BidVehicles)
                   : nullptr;
    }
    // The hammer of the status bar, as the player presses it.
    PopupsController_BidVehicles* OpenWithTheHammer() {
        // Calls the handler directly; a null result below then means that it declined to open the
        // list.
        game->statusBar()->OnClickBidVehicle();
        return Bidding();
    }
    // The list has to be open. Rows without a vehicle are skipped, and an id that is not offered
    // gives null.
    Row_Bid_Vehicle* RowOf(int vehicleId) {
        for (Row_Bid_Vehicle* row : test::Require(Bidding(), "the bidding popup")->Rows())
            if (row->vehicle && row->vehicle->id == vehicleId)
                return row;
        return nullptr;
    }
    // Invoking the event directly would also work on a button the player cannot use, so its state
    // is checked first. The function returns void because the fatal assertions require it.
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable() && button->gameObject().activeInHierarchy())
            << button->gameObject().name();
        button->onClick.invoke();
    }
    // A failed assertion leaves only this function, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Order(int vehicleId) {
        ASSERT_NE(OpenWithTheHammer(), nullptr);
        Row_Bid_Vehicle* row = RowOf(vehicleId);
        ASSERT_NE(row, nullptr) << vehicleId;
        Press(row->BuyButton);
    }
};

TEST_F(BiddingTest, TheHammerListsTheCatalogueInOrderWithoutTwelveAndThirteen) {
    ASSERT_NE(OpenWithTheHammer(), nullptr);
    std::vector<int> want;
    // The expected list is taken from the catalogue itself, so new vehicles need no change here,
    // and the comparison below covers the order too.
    for (const auto& v : Hub().Vehicles)
        if (v->id != 12 && v->id != 13)
            want.push_back(v->id);
    ASSERT_FALSE(want.empty());
    ASSERT_LT(want.size(), Hub().Vehicles.size()) << "the catalogue has a vehicle 12 to leave out";
    std::vector<int> shown;
    for (Row_Bid_Vehicle* row : Bidding()->Rows())
        shown.push_back(row->vehicle->id);
    EXPECT_EQ(shown, want);

    const Row_Bid_Vehicle* first = Bidding()->Rows().front();
    const Vehicle& v = *first->vehicle;
    EXPECT_EQ(first->VTitle->text(), v.name);
    // The price is followed by the sprite tag that the label draws as a diamond.
    EXPECT_EQ(first->VPrice->text(), std::to_string(v.DiamondsForOrder) + " <sprite name=diamond>");
    EXPECT_EQ(first->MinPrice->text(), "Min. price " + fmt::format("{}", v.minPrice) + "$");
    EXPECT_EQ(first->MaxPrice->text(), "Max. price " + fmt::format("{}", v.maxPrice) + "$");
}

TEST_F(BiddingTest, ExactlyTheOrderPriceInDiamondsOrdersAndLeavesNoneAndTheFileKeepsIt) {
    const auto vehicle = Hub().GetVehicleById(3);
    ASSERT_TRUE(vehicle);
    // Exactly the price, so an order that asked for more than the price would fail here.
    PlayerData::instance()->diamonds = vehicle->DiamondsForOrder;
    ASSERT_NO_FATAL_FAILURE(Order(3));
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Bidding(), nullptr) << "the order closes the popup";
    // Compares the pointer, so it has to be the catalogue's own vehicle and not a copy.
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, vehicle);
    // The delivery stays blocked until the ordered vehicle is bought.
    EXPECT_TRUE(Clock().blocked);
    ASSERT_TRUE(Truck().vehicleModel);
    EXPECT_EQ(Truck().vehicleModel->vehicle, vehicle);
    EXPECT_FLOAT_EQ(Co().Money, 500) << "an order costs no money";
    EXPECT_EQ(Co().Points, 0) << "no points for ordering";

    EXPECT_EQ(OpenWithTheHammer(), nullptr) << "one diamond order at a time";
    // Nor through the action itself, whatever opened it.
    auto* popup = Popups().GetPopupController<PopupsController_BidVehicles>(PopupType::BidVehicles);
    ASSERT_NE(popup, nullptr);
    // Plenty of diamonds, so the refusal can only come from the order already under way. The
    // balance must still be 500 afterwards.
    PlayerData::instance()->diamonds = 500;
    EXPECT_EQ(Hub().Run(popup->OrderAction(Hub().GetVehicleById(1))), ActionOutcome::Refused);
    EXPECT_EQ(Diamonds(), 500);
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, vehicle);
    // Back to what the order left, so the zero read after the restart is the balance that the
    // order produced.
    PlayerData::instance()->diamonds = 0;

    // The diamonds are in the preferences file; the order itself ends with the run.
    Restart();
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
}

// The counterpart of the exact price: with one diamond less nothing is charged, no truck sets out
// and the delivery is not blocked.
TEST_F(BiddingTest, OneDiamondShortOpensTheDiamondPromptAndOrdersNothing) {
    const auto vehicle = Hub().GetVehicleById(2);
    PlayerData::instance()->diamonds = vehicle->DiamondsForOrder - 1;
    ASSERT_NO_FATAL_FAILURE(Order(2));
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(Diamonds(), vehicle->DiamondsForOrder - 1);
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
    EXPECT_FALSE(Clock().blocked);
    EXPECT_EQ(Truck().motion(), TruckMotion::Away);
    EXPECT_TRUE(Popups().IsPopupActive(PopupType::BidVehicles)) << "the list stays for another choice";
}

TEST_F(BiddingTest, AnOrderWhileATruckWaitsReplacesItsVehicleAtOnceAndIsBoughtWithoutMoney) {
    // Long enough for the first delivery to arrive, which brings vehicle 1. The order for vehicle
    // 3 can then be told apart from it.
    runner->runFor(8.5);
    ASSERT_EQ(Truck().motion(), TruckMotion::Waiting);
    const auto waiting = Truck().vehicleModel;
    ASSERT_TRUE(waiting && waiting->vehicle);
    ASSERT_EQ(waiting->vehicle->id, 1);

    const auto ordered = Hub().GetVehicleById(3);
    PlayerData::instance()->diamonds = 100;
    ASSERT_NO_FATAL_FAILURE(Order(3));
    // The diamonds are taken when the order is placed, not when the vehicle is bought.
    EXPECT_EQ(Diamonds(), 100 - ordered->DiamondsForOrder);
    ASSERT_TRUE(Truck().vehicleModel);
    EXPECT_EQ(Truck().vehicleModel->vehicle, ordered) << "the waiting vehicle went with the old truck";
    EXPECT_NE(Truck().motion(), TruckMotion::Waiting) << "the truck comes in again with the order";
    // Placing the order must not open the purchase; the player still has to click the truck.
    EXPECT_FALSE(Popups().IsPopupActive(PopupType::BuyVehicle));

    // Gives the truck time to drive in again, since the purchase starts from a waiting truck.
    runner->runFor(3);
    ASSERT_EQ(Truck().motion(), TruckMotion::Waiting);
    Truck().OnClick();
    auto* buy = Popups().GetPopupController<PopupController_BuyVehicle>(PopupType::BuyVehicle);
    ASSERT_TRUE(buy && Popups().IsPopupActive(PopupType::BuyVehicle));
    EXPECT_EQ(buy->VehicleTitle->text(), ordered->name);
    // The vehicle was paid for with the order, so the money stays at 500. Buying it also clears
    // the order and the block, and moves the vehicle to the first parking spot.
    Press(buy->ButtonBuy);
    EXPECT_FLOAT_EQ(Co().Money, 500);
    EXPECT_EQ(Diamonds(), 100 - ordered->DiamondsForOrder) << "the purchase takes no second charge";
    EXPECT_EQ(Clock().VehicleOrderdWithDiamonds, nullptr);
    EXPECT_FALSE(Clock().blocked);
    auto* spot = test::Require(game->yard().parkingSpots.front()->getComponent<ParkingSpotController>(),
                               "parking spot 1");
    ASSERT_TRUE(spot->vehicleModel);
    EXPECT_EQ(spot->vehicleModel->vehicle, ordered);
    EXPECT_NE(OpenWithTheHammer(), nullptr) << "the bidding opens again once the order is in";
}

// Ties the two prices together: a vehicle offered here for 5 diamonds costs 4 by the big truck.
// The loop goes over the rows, so vehicles 12 and 13 are not covered.
TEST_F(BiddingTest, TheBigTrucksDiamondPriceIsOneLessThanTheBiddingsForEveryListedVehicle) {
    ASSERT_NE(OpenWithTheHammer(), nullptr);
    for (Row_Bid_Vehicle* row : test::Require(Bidding(), "the bidding popup")->Rows()) {
        const Vehicle& v = *row->vehicle;
        // Checks the price the player sees as well as the field, so the difference of one also
        // holds for what is on screen.
        EXPECT_EQ(row->VPrice->text(), std::to_string(v.DiamondsForOrder) + " <sprite name=diamond>");
        EXPECT_EQ(TruckManagerBig::DiamondCost(v), v.DiamondsForOrder - 1) << v.name;
    }
}
} // namespace
