#pragma once
// One vehicle of the bidding list: its picture, name, diamond price, the dollar range a
// delivery of it is priced in, and the button that orders it.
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

class Vehicle;

class Row_Bid_Vehicle : public Component {
  public:
    // A new row under `parent` (the list's content), named after the catalogue id.
    static Row_Bid_Vehicle* build(GameObject* parent, int vehicleId);

    std::shared_ptr<const Vehicle> vehicle;
    ui::Label* VTitle = nullptr;
    ui::Label* VPrice = nullptr;
    ui::Label* MinPrice = nullptr;
    ui::Label* MaxPrice = nullptr;
    ui::Image* VImage = nullptr;
    ui::Button* BuyButton = nullptr;

    // Shows the vehicle and sends the buy button to `onBuy`.
    void Set(std::shared_ptr<const Vehicle> shown, std::function<void(Row_Bid_Vehicle&)> onBuy);
    // Writes the texts again (a change of language).
    void ShowTexts();

  private:
    std::function<void(Row_Bid_Vehicle&)> onBuy_;
};

} // namespace rm
