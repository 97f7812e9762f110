#include "buildings/press/CarBalerController.h"

#include "buildings/press/PopupController_VehiclePress.h"
#include "buildings/press/PressSetup.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/persistence/DbError.h"
#include "core/press/PressUpgradeCost.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/WallClock.h"
#include "ui/tutorial/TutorialProgress.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace rm {

Component* CarBalerController::Create(GameObject& object) {
    return object.addComponent<CarBalerController>();
}

void CarBalerController::InitAwake() {
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene; the press stays closed", gameObject().name());
        return;
    }
    hub->VehiclePressBuilding = this;
    if (!hub->schedulePressJobNotification)
        InstallPressNotifications(*hub);
    try {
        vehiclePressModel = hub->GetVehiclePress();
    } catch (const DbError& e) {
        log::error("{}: could not read the press: {}", gameObject().name(), e.what());
    }
}

nlohmann::ordered_json CarBalerController::DriverState() {
    DataManager* hub = DataManager::instance();
    try {
        if (!hub || !Model())
            return nullptr;
        return StateJson(*hub);
    } catch (const DbError& e) {
        return {{"error", e.what()}};
    }
}

nlohmann::ordered_json CarBalerController::StateJson(DataManager& hub) const {
    const VehiclePressModel& model = *vehiclePressModel;
    nlohmann::ordered_json jobs = nlohmann::ordered_json::array();
    for (const auto& job : hub.GetVehiclePressJobs(model._id)) {
        // The remaining time at this moment: the stored time left less the time since it was
        // stored. As in the popup's rows, a clock set back gives no time back, and a stamp that
        // cannot be read takes nothing off.
        std::optional<double> away;
        if (job->vehicleModel)
            away = Countdown::secondsAway(job->vehicleModel->Modified, WallClock::nowSeconds());
        jobs.push_back({{"jobId", job->_id},
                        {"vehicleId", job->vehicleModel ? job->vehicleModel->_id : 0},
                        {"secondsLeft", Countdown(job->PressTimeLeft).leftAfter(away.value_or(0))}});
    }
    return {{"storageLevel", model.StorageLevel},
            {"capacity", model.GetStorageLimit()},
            {"speedLevel", model.PressSpeed},
            {"speedPercent", model.GetCurrentPressSpeed()},
            {"storedVehicles", hub.CountTotalVehiclesForVehiclePress()},
            {"jobs", std::move(jobs)}};
}

void CarBalerController::OnDestroy() {
    if (DataManager* hub = DataManager::instance(); hub && hub->VehiclePressBuilding == this)
        hub->VehiclePressBuilding = nullptr;
}

VehiclePressModel* CarBalerController::Model() {
    // The hub's record is the one everybody reads; the yard restore may have put a fresh one
    // there since this press woke, and an upgrade made on an older copy would not be seen.
    if (DataManager* hub = DataManager::instance()) {
        if (hub->VehiclePress)
            vehiclePressModel = hub->VehiclePress;
        else if (!vehiclePressModel)
            vehiclePressModel = hub->GetVehiclePress();
    }
    return vehiclePressModel.get();
}

void CarBalerController::OnClick() {
    try {
        if (!Model())
            return;
    } catch (const DbError& e) {
        log::error("{}: could not read the press: {}", gameObject().name(), e.what());
        return;
    }
    const WeakRef<CarBalerController> self(this);
    const auto callback = [self](void (CarBalerController::*handler)(VehiclePressAction)) {
        return [self, handler](VehiclePressAction action) {
            if (CarBalerController* press = self.get())
                (press->*handler)(action);
        };
    };
    // The tutorial page explains the popup: without it shown, the step stays for the next tap.
    if (OpenVehiclePress(vehiclePressModel, callback(&CarBalerController::OnStorageUpgrade),
                         callback(&CarBalerController::OnSpeedUpgrade),
                         callback(&CarBalerController::OnVehicleAdded)))
        AdvanceTutorial(kTutorialStepTapPress + 1, kTutorialStepTapPress, kTutorialStepTapPress);
}

namespace {

using PressTrack = int VehiclePressModel::*;
using PressShown = void (PopupController_VehiclePress::*)(const VehiclePressModel&);

// Runs one track's upgrade; the shared record rises only once the save holds the new level.
// `held` finds the shared record when the action is committed (null once the press is gone).
void RunPressUpgrade(DataManager& hub, GameAction upgrade, std::function<VehiclePressModel*()> held,
                     PressTrack track, PressShown shown) {
    upgrade.apply = [held = std::move(held), track, shown] {
        VehiclePressModel* model = held();
        if (!model)
            return;
        model->*track += 1;
        if (PopupController_VehiclePress* popup = PopupController_VehiclePress::Shown())
            (popup->*shown)(*model);
    };
    hub.Run(upgrade);
}

} // namespace

void CarBalerController::OnStorageUpgrade(VehiclePressAction /*action*/) {
    DataManager* hub = DataManager::instance();
    VehiclePressModel* model = hub ? Model() : nullptr;
    if (!model)
        return;
    const PressUpgradeCost cost = PressUpgradeCost::Storage(*model);
    RunPressUpgrade(
        *hub, hub->UpgradeVehiclePressStorageLevelAction(cost.price, cost.currency),
        [self = WeakRef<CarBalerController>(this)] { return self.get() ? self.get()->Model() : nullptr; },
        &VehiclePressModel::StorageLevel, &PopupController_VehiclePress::OnUpgradeCompleteStorageLevel);
}

void CarBalerController::OnSpeedUpgrade(VehiclePressAction /*action*/) {
    DataManager* hub = DataManager::instance();
    VehiclePressModel* model = hub ? Model() : nullptr;
    if (!model)
        return;
    const PressUpgradeCost cost = PressUpgradeCost::Speed(*model);
    RunPressUpgrade(
        *hub, hub->UpgradeVehiclePressSpeedAction(cost.price, cost.currency),
        [self = WeakRef<CarBalerController>(this)] { return self.get() ? self.get()->Model() : nullptr; },
        &VehiclePressModel::PressSpeed, &PopupController_VehiclePress::OnUpgradeCompletePressSpeed);
}

void CarBalerController::OnVehicleAdded(VehiclePressAction /*action*/) {
    if (pressSound.empty())
        return;
    if (Audio* audio = Audio::of(scene()))
        audio->playOneShot(pressSound);
}

} // namespace rm
