#pragma once
// The water tower and the cement factory in the yard: one building, told apart by its table
// (ProductionSite). Not bought, a tap opens the purchase popup; bought, the production popup,
// which works on this building's record itself, so the popup and the building never hold two
// versions of the run. The building runs the clock of a run once per whole second of the game
// clock, saves it when it ends and when the game pauses, credits the time the game was closed
// when it wakes, and has the desktop say so when a run ends behind another window.
#include "core/production/ProductionSite.h"
#include "engine/event/Event.h"
#include "engine/time/SecondTicker.h"
#include "ui/localisation/LanguageSubscription.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace rm {

struct ProductionRun;

class ProductionController : public ui::BaseController {
  public:
    // What the popups ask the building to do.
    enum class Action { Buy = 0, StartProduction = 1, ReduceTime = 2, Upgrade = 3 };

    // The factories the yard loader takes for "WaterTowerController" and "CementFactoryController".
    static Component* CreateWaterTower(GameObject& object);
    static Component* CreateCementFactory(GameObject& object);
    // The scene's building of that kind, or null.
    static ProductionController* Find(Scene& scene, ProductionSite::Kind kind);

    const ProductionSite* site = &ProductionSite::WaterTower();
    // The building's record, shared with its popup; an empty record (Status 0) when not bought.
    std::shared_ptr<ProductionRun> record;
    GameObject* BuyButton = nullptr;
    // The run's clock over the building, shown while a run is on; its world label reads
    // TimerLabel.
    GameObject* TimeLabelHolder = nullptr;
    // What the label above the building reads while a run is on ("01:02:03").
    std::string TimerLabel;
    // Over the building while a finished run waits to be collected, so the player sees from
    // the yard which building to open.
    GameObject* ReadyLabel = nullptr;
    SecondTicker nextUpdate;
    // Each tick of a run: the time left as text and in seconds.
    Event<const std::string&, int> OnTimerChanged;

    void InitAwake() override;
    // The labels once more, now that the stored language is in.
    void InitStart() override;
    void OnClick() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The popups' actions, each one action of the save; true when done.
    bool Buy();
    bool StartRun(int managerId, int amount);
    bool ReduceTime();
    bool Collect();
    bool Upgrade();

    // What the yard shows over the building: the clock's text while a run is on, the ready
    // word while the output waits, else empty.
    std::string ShownLabel() const;

    // The driver's key: owned, level, stock limit, manager, count, seconds left, ready.
    nlohmann::ordered_json DriverState() const;

  private:
    // The label above the building and its text, after any change of the run.
    void ShowClock();
    void SaveRun();
    void ScheduleNotification();
    void CancelNotification();

    // The ready word over the building follows the player's language.
    LanguageSubscription language_;
};

} // namespace rm
