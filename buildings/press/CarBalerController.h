#pragma once
// The vehicle press in the yard. A tap opens the press popup; the popup's upgrade buttons and
// its new jobs come back here, where the balance is checked and the sound is played.
//
// The press record is the game state's shared one (DataManager::VehiclePress), so an upgrade
// bought here is seen at once by the ramp's space check and by every label.
#include "core/Forward.h"
#include "core/IYardBuilding.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace rm {

class CarBalerController : public ui::BaseController, public IYardBuilding {
  public:
    enum class VehiclePressAction {
        UpgradeStorageLevel = 0,
        UpgradePressSpeed = 1,
        VehicleAddedToPress = 2,
    };

    // The tutorial steps the press moves on: a tap on the press at step 7 goes to 8.
    static constexpr int kTutorialStepTapPress = 7;

    // The factory the yard loader takes for "CarBalerController".
    static Component* Create(GameObject& object);

    std::shared_ptr<VehiclePressModel> vehiclePressModel;
    // The building's own sound for a body going into the press; empty for none.
    static constexpr const char* kPressSound = "press";
    std::string pressSound = kPressSound;

    void InitAwake() override;
    void OnDestroy() override;
    // Opens the press popup; also how the full-storage notice takes the player here.
    void OnClick() override;

    // The popup's three callbacks.
    void OnStorageUpgrade(VehiclePressAction action);
    void OnSpeedUpgrade(VehiclePressAction action);
    void OnVehicleAdded(VehiclePressAction action);

    // The driver's "press" key: the two levels, the waiting bodies and each job's time left;
    // null without a game state or a press record, and the error when the save cannot be read.
    nlohmann::ordered_json DriverState();
    nlohmann::ordered_json StateJson(DataManager& hub) const;

  private:
    // The record to act on: the held one, read when there is none yet.
    VehiclePressModel* Model();
};

} // namespace rm
