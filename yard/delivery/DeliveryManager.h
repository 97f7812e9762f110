#pragma once
// The delivery clock: a countdown in the status bar brings the small truck with one vehicle;
// the truck then waits its stay time (counted down in red) and leaves unless the vehicle is
// bought or skipped first. A vehicle ordered with diamonds and the big truck's offer of three
// interrupt the countdown and freeze it until the player buys from that truck or skips it.
//
// The countdown survives a restart in the company's SecondsToNextUnit, measured from the
// company's last-login stamp: time away runs it down, and a countdown that ran out while the
// game was closed has a truck waiting at once with a full stay.
//
// The trucks are the yard's objects "Truck" and "TruckBig" (found when the clock starts unless
// set before); the label and the big-truck button are the status bar's.
#include "core/Forward.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SingleInstance.h"

#include <memory>
#include <string>

namespace rm {

class GameObject;
class TruckManager;
class TruckManagerBig;

namespace ui {
class Label;
}

class DeliveryManager : public Component, public SingleInstance<DeliveryManager> {
  public:
    static constexpr int kProlongDiamonds = 3;
    static constexpr int kProlongSeconds = 30;
    // What the label reads while no countdown runs.
    static constexpr const char* kArrivedText = "0sec.";
    static constexpr const char* kWaitingAtStartText = "0s.";

    // ---- Fields ------------------------------------------------------------------------------

    WeakRef<ui::Label> timerLabel;
    // The countdown length: the level's CarDeliverySeconds as the clock starts, for the run.
    float mainTimer = 60;
    // The countdown to the next truck, or while a truck waits its remaining stay.
    float timer = 0;
    bool canCount = false;
    // False once the countdown is armed; the arrival only follows an armed countdown.
    bool doOnce = true;
    // A diamond order or the big truck is waiting: the clock stands still.
    bool blocked = false;
    WeakRef<TruckManager> mTruckManager;
    WeakRef<TruckManagerBig> mTruckManagerBig;
    // Ordered with diamonds and neither bought nor skipped yet; never stored.
    std::shared_ptr<const Vehicle> VehicleOrderdWithDiamonds;
    WeakRef<GameObject> ButtonOrderBigTruck;
    // False once the big truck was ordered in this run.
    bool displayOrderBigTruckButton = true;

    // ---- Operations --------------------------------------------------------------------------

    // The small truck's vehicle is gone (bought, skipped or left): the truck drives off and
    // the countdown starts again.
    void ResetBtn();
    // The same for the big truck.
    void ResetAfterBigTruck();
    // The bidding's order, its diamonds already taken: the small truck comes at once with the
    // vehicle at the lower price and the clock freezes until it is bought or skipped.
    void OrderWithDiamonds(std::shared_ptr<const Vehicle> vehicle);
    // The order itself as one action, for the bidding: the vehicle's DiamondsForOrder and the
    // countdown the clock starts again with, stored whole; then OrderWithDiamonds. Short of
    // diamonds their prompt opens and nothing changes; refused while an order is on its way or
    // without a truck. True when the order went.
    bool OrderVehicleForDiamonds(std::shared_ptr<const Vehicle> vehicle);
    // The rewarded advertisement was granted: the big truck comes with three offers.
    void OrderWithBigTruck();
    void AddTimeToVehicleStay(int seconds);
    // Inside the sale that sends a truck away: stores the countdown the clock starts again with
    // (as ResetBtn and ResetAfterBigTruck set it), so the sale and the new countdown are one
    // commit and the reset that follows finds it stored. False when the save did not take it.
    bool StoreRearmedCountdown();
    // The buy popup's prolong: kProlongDiamonds for kProlongSeconds more of the truck's stay,
    // the diamonds and the longer countdown stored as one action. True when it was done; short
    // of diamonds their prompt opens and nothing changes.
    bool ProlongStay();
    void BlockTimer() { blocked = true; }
    void UnblockTimer() { blocked = false; }
    // Shows the big-truck button once an advertisement can be watched (asking for one first).
    void ShowBigTruckDeliveryButton();

    // "mm:ss" for `seconds` left: whole minutes, then the whole seconds within the minute
    // (59.6 reads 00:59, 60.2 reads 01:00); never below 00:00.
    static std::string CountdownText(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void CatchUp();
    // Writes the countdown to the save, as seconds from the company's last-login stamp.
    void StoreCountdown();
    int CountdownFromStamp() const;
    // The same for `remaining` seconds left.
    int CountdownFromStamp(float remaining) const;
    // The small truck comes with a newly chosen vehicle and its stay starts.
    void Arrive(const char* label);
    void Rearm();
    void SetLabel(const std::string& text);
    void ShowButton(bool shown);
    int DeliverySeconds() const;
    int StaySeconds() const;

    bool caughtUp_ = false;
    // The last-login stamp the stored countdown was measured from.
    std::string storedAgainst_;
    int storedCountdown_ = 0;
    Connection adStatus_;
};

} // namespace rm
