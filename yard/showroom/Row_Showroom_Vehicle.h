#pragma once
// One vehicle in the showroom popup's list: its picture and name, the sale's countdown and
// price while it counts, and the button that starts the sale or collects it. A counting row
// offers only its countdown; it follows the showroom's ticks while it is shown and shows the
// collect button when its sale has run out.
#include "core/Forward.h"
#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class Row_Showroom_Vehicle : public Component {
  public:
    // A row named "Row_Showroom_Vehicle<index>" at the end of `parent` (a layout list).
    static Row_Showroom_Vehicle* build(GameObject* parent, int index);

    ui::Image* image = nullptr;
    ui::Label* title = nullptr;
    // The row's face.
    ui::Button* button = nullptr;
    // Sell, or collect once sold; hidden while the sale counts.
    ui::Button* innerButton = nullptr;
    ui::Label* buttonLabel = nullptr;
    ui::Label* timer = nullptr;
    ui::Label* profit = nullptr;
    std::shared_ptr<ShowroomVehicle> showroomVehicle;

    // Fills the row from the shared record; a counting row listens to `timerChanged`. Both
    // buttons call `onClick` with the row.
    void SetData(std::shared_ptr<ShowroomVehicle> sv, Event<const ShowroomVehicle&>& timerChanged,
                 std::function<void(Row_Showroom_Vehicle&)> onClick);
    // The showroom's tick of `sv`: the countdown of this row's own vehicle, the collect button
    // at 0.
    void OnTimerChanged(const ShowroomVehicle& sv);
    bool listening() const { return timer_.connected(); }

    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowState();

    std::function<void(Row_Showroom_Vehicle&)> onClick_;
    Connection timer_;
};

} // namespace rm
