#pragma once
// One body waiting in the press storage, in the press popup's body list: the vehicle, how
// long it would press at the current speed, and the button that starts the job.
#include "core/Forward.h"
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

class Row_Vehicle_For_PressJob : public Component {
  public:
    // A row named "Row_Vehicle_For_PressJob<index>" at the end of `parent`.
    static Row_Vehicle_For_PressJob* build(GameObject* parent, int index);

    ui::Image* VehicleImage = nullptr;
    ui::Label* VehicleTitle = nullptr;
    ui::Label* VehicleTime = nullptr;
    ui::Button* AddButton = nullptr;
    ui::Button* AddButtonInner = nullptr;

    std::shared_ptr<VehiclePress_Vehicle> vehiclePress_Vehicle;

    // Fills the row for that body at the press's current speed; both buttons call onAdd.
    void SetData(std::shared_ptr<VehiclePress_Vehicle> v, const VehiclePressModel& press,
                 std::function<void(const std::shared_ptr<VehiclePress_Vehicle>&)> onAdd);

  private:
    void Add();

    std::function<void(const std::shared_ptr<VehiclePress_Vehicle>&)> onAdd_;
};

} // namespace rm
