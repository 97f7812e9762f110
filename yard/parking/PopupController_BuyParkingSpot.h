#pragma once
// The purchase of a parking spot: its name and price, buy or cancel. Either answer goes back
// to the spot through the callback, which checks the balance; then the popup closes.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;
struct ParkingSpot;

class PopupController_BuyParkingSpot : public Component {
  public:
    // The template (PopupType::BuyParkingSpot) in the house frame; `close` hides it.
    static PopupController_BuyParkingSpot* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelPrice = nullptr;
    ui::Button* BuyButton = nullptr;
    ui::Button* CancelButton = nullptr;

    // Fills the texts and puts this spot's callback behind both buttons.
    void SetData(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(bool)> callback);
    void OnClickClose();

    const ParkingSpot* parkingSpot() const { return parkingSpot_.get(); }

  private:
    void Answer(bool buy);

    std::shared_ptr<ParkingSpot> parkingSpot_;
    std::function<void(bool)> callback_;
    std::function<void()> close_;
};

// Opens the purchase popup for that spot; returns its root, or null.
GameObject* OpenBuyParkingSpot(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(bool)> callback);

} // namespace rm
