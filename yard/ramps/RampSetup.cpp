#include "yard/ramps/RampSetup.h"

#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"
#include "ui/popups/PopupsManager.h"
#include "yard/ramps/PopupController_BuyRamp.h"
#include "yard/ramps/PopupController_Ramp.h"
#include "yard/ramps/PopupController_UpgradeRamp.h"
#include "yard/ramps/RampController.h"

#include <nlohmann/json.hpp>

namespace rm {

namespace {

nlohmann::ordered_json RampState(const RampController& r) {
    using Json = nlohmann::ordered_json;
    Json o;
    o["owned"] = r.owned;
    o["level"] = r.rampModel ? r.rampModel->Level : 0;
    const VehicleModel* vm = r.vehicleModel.get();
    o["vehicle"] = vm && vm->vehicle ? vm->vehicle->id : 0;
    o["detachStarted"] = vm ? vm->DetachStarted : 0;
    Json parts = Json::array();
    if (vm)
        for (const VehiclePart& type : VehiclePartTable::All()) {
            const auto& part = type.Of(*vm);
            if (!part) {
                parts.push_back(nullptr);
                continue;
            }
            parts.push_back(Json{{"secondsLeft", part->SecondsToDetach}, {"collected", part->Collected}});
        }
    o["parts"] = std::move(parts);
    return o;
}

// "ramps": one object per ramp in scene order.
driver::StateKeys::Table RampStateKeys(Scene& scene) {
    return {{"ramps", [&scene] {
                 nlohmann::ordered_json all = nlohmann::ordered_json::array();
                 for (const RampController* r : scene.findObjectsOfType<RampController>(true))
                     all.push_back(RampState(*r));
                 return all;
             }}};
}

} // namespace

Feature RampFeature() {
    Feature f;
    f.name = "ramps";
    f.controllers = {{"RampController", &RampController::Create}};
    f.popups = [](PopupsManager& popups) {
        RegisterRampPopup(popups);
        PopupController_BuyRamp::Register(popups);
        PopupController_UpgradeRamp::Register(popups);
    };
    f.sounds = {RampController::kRampSound};
    f.stateKeys = &RampStateKeys;
    return f;
}

} // namespace rm
