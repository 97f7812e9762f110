#pragma once
// The big truck's three vehicles side by side: two for money, the third for diamonds at a
// reduced price. One buy button per vehicle and a skip; the truck decides what a purchase does,
// the skip and the close button hide the popup.
#include "core/Forward.h"
#include "core/model/VehicleDeliveryAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_OrderBigTruck : public Component {
  public:
    static constexpr std::size_t kOffers = 3;

    static PopupController_OrderBigTruck* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    std::array<ui::Label*, kOffers> VTitle{};
    std::array<ui::Image*, kOffers> VImage{};
    std::array<ui::Label*, kOffers> VPrice{};
    std::array<ui::Button*, kOffers> ButtonBuy{};
    ui::Button* ButtonSkip = nullptr;

    void Open(std::vector<std::shared_ptr<VehicleModel>> vehicles,
              std::function<void(VehicleDeliveryAction, int)> callback);
    // Fills the three columns from the offers (an offer missing leaves its column blank).
    void Populate();
    void OnClickBuy(int index);
    void OnClickSkip();
    void OnClickClose();

  private:
    std::vector<std::shared_ptr<VehicleModel>> vehicles_;
    std::function<void(VehicleDeliveryAction, int)> callback_;
    std::function<void()> close_;
};

GameObject* OpenOrderBigTruck(std::vector<std::shared_ptr<VehicleModel>> vehicles,
                              std::function<void(VehicleDeliveryAction, int)> callback);

} // namespace rm
