#pragma once
// The solar panels in the yard. Once bought they make 3 energy a minute while the game runs,
// stored in the panels up to their cap, and the minutes the game was closed are credited at
// the next start. A tap opens the panels' popup: the price before the purchase, the stored
// energy after it, which the player collects into the company's energy up to its limit.
//
// The minute clock is armed at the purchase as it is at a start, so panels bought during a run
// make their first 3 a minute later rather than waiting for the next start.
#include "engine/event/Event.h"
#include "engine/time/SecondTicker.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace rm {

struct SolarPanelsModel;

class SolarPanelsController : public ui::BaseController {
  public:
    enum class SolarPanelAction { BuySolarPanel = 0, CollectEnergy = 1 };

    // The factory the yard loader takes for "SolarPanelsController".
    static Component* Create(GameObject& object);

    // The company's record; Status 0 while the panels are not bought.
    std::shared_ptr<SolarPanelsModel> solarPanelsModel;
    // The stored energy after the last tick.
    int currentBallance = 0;
    // The stored energy, each time it changes (a tick, a collection).
    Event<int> energyCollectedValueChanged;

    void InitStart() override;
    void Update() override;
    // Opens the popup on a fresh read of the record.
    void OnClick() override;
    // One minute's production: 3 more, within 0 .. the cap, stored and announced.
    void UpdateEnergy();
    // Arms the minute clock with a whole minute, or with `seconds`.
    void ResetBtn();
    void InitTimer(int seconds);
    // The popup's callback.
    void OnAction(SolarPanelAction action);

    bool Owned() const;
    // Whole seconds until the next tick (0 while the clock is not armed).
    int SecondsToNextTick() const { return armed_ ? secondsToNextTick_ : 0; }

    // The driver's "solarPanels" key: owned, level, collected, cap and the seconds to the next
    // tick; null without a record.
    nlohmann::ordered_json DriverState() const;

  private:
    bool ReadModel();
    // The credit for the time away at this start, stored as one unit, and the clock armed with
    // the rest of the minute that was running.
    void CreditTimeAway();
    void Buy();
    void Collect();
    void Announce();

    // The store as the save holds it: a tick or a credit writes only what differs.
    int storedCollected_ = 0;
    bool armed_ = false;
    int secondsToNextTick_ = 0;
    SecondTicker ticker_;
};

} // namespace rm
