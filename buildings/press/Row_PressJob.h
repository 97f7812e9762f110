#pragma once
// One press job in the press popup: the body, its remaining time and the collect-or-finish
// button. The row credits the time that passed since the job was last stored when it is set,
// counts down on the game clock while it is shown, and stores what is left when it goes.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/time/SecondTicker.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class Row_PressJob : public Component {
  public:
    // A row named "Row_PressJob<index>" at the end of `parent` (a layout list).
    static Row_PressJob* build(GameObject* parent, int index);

    ui::Image* VehicleImage = nullptr;
    // The row's face; pressable only once the job is finished.
    ui::Button* CollectButton = nullptr;
    // Collect when finished, otherwise the paid finish.
    ui::Button* CollectButtonInner = nullptr;
    ui::Label* CollectButtonInnerLabel = nullptr;
    ui::Label* VehicleTitle = nullptr;
    ui::Label* TimerLabel = nullptr;

    std::shared_ptr<VehiclePressJob> vehiclePressJob;
    bool runTimer = false;
    // The game-clock second of the next tick; SetData starts it a whole second on.
    SecondTicker nextUpdate;

    // Sets the job, credits the time since its vehicle's Modified and fills the row.
    void SetData(std::shared_ptr<VehiclePressJob> job);
    // Both buttons call this with the row.
    void SetOnClick(std::function<void(Row_PressJob&)> onClick);
    // Ends the job now: time left 0, stored as finished, the collect button on.
    void Finish();
    // The row of a job whose finish is already stored (the paid finish stores it with its
    // charge): time left 0 and the collect button on, with no second store.
    void ShowFinished();
    // Stores the time left of a running job with a fresh stamp; once per row, however it goes.
    void Release();

    void Update() override;
    void OnDestroy() override;

  private:
    void ShowCollect();

    std::function<void(Row_PressJob&)> onClick_;
    bool released_ = false;
};

} // namespace rm
