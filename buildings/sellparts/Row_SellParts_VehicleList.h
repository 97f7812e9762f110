#pragma once
// One vehicle in the parts-sales list: its picture, its name and how many of its six parts
// are sold; the whole row and its button both open the vehicle's parts.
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

class Row_SellParts_VehicleList : public Component {
  public:
    static constexpr float kHeight = 150;

    // A row under `parent` (the list's content), sized by the list's layout.
    static Row_SellParts_VehicleList* build(GameObject* parent);

    std::shared_ptr<VehicleModel> vehicleModel;
    ui::Image* VehicleImage = nullptr;
    ui::Label* VehicleTitle = nullptr;
    ui::Label* PartsCounter = nullptr;
    ui::Button* SelectButton = nullptr;
    ui::Button* SelectButtonInner = nullptr;

    // Shows the vehicle and puts `onSelect` behind both buttons. A vehicle whose catalogue
    // entry is gone shows no name and no picture.
    void SetVehicle(std::shared_ptr<VehicleModel> vm,
                    const std::function<void(const std::shared_ptr<VehicleModel>&)>& onSelect);

    // How many of the six sellable parts hold a price: those already sold.
    static int SoldParts(const VehicleModel& vm);
};

} // namespace rm
