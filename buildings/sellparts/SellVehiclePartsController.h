#pragma once
// The parts-sales building in the yard. A tap opens its popup with the stripped vehicles it
// holds; the popup's upgrade button comes back here, where the balance is checked with the
// right prompt before the level rises. The building exists from the company's first day and is
// never bought.
//
// While it is in the scene it is the game state's SellVehiclePartsBuilding, so the ramp's
// not-enough-space popup and the money prompt can take the player here.
#include "core/Forward.h"
#include "core/IYardBuilding.h"
#include "core/model/CurrencyType.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace rm {

class SellVehiclePartsController : public ui::BaseController, public IYardBuilding {
  public:
    enum class SellVehiclePartsAction { Upgrade = 0 };

    struct UpgradeCost {
        int price = 0;
        CurrencyType currency = CurrencyType::DOLLAR;
        bool operator==(const UpgradeCost&) const = default;
    };
    // The upgrade from `level`: the shared price table below 14, its last entry (15 diamonds)
    // from there on, since the level has no upper bound.
    static UpgradeCost UpgradeCostForLevel(int level);

    // The factory the yard loader takes for "SellVehiclePartsController".
    static Component* Create(GameObject& object);

    std::shared_ptr<SellVehiclePartsBuildingModel> sellVehiclePartsBuildingModel;

    void InitStart() override;
    void OnDestroy() override;
    // The driver's "sellParts" key: the building as the save holds it now, each vehicle with
    // the price of every part sold (0 while unsold), and the open popup's offers; null without a
    // company, and the error when the save cannot be read.
    static nlohmann::ordered_json DriverState();
    // Opens the popup with the vehicles read afresh; moves the tutorial from step 10 to 11.
    void OnClick() override;
    // The popup's callback. Upgrade is its only action and the one taken whatever is passed.
    void OnAction(SellVehiclePartsAction action);

  private:
    bool ReadModel();
};

} // namespace rm
