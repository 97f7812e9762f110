/*
 * Gives the driver a JSON view of the diagnosis on the ramps. RepairFeature hands over
 * RepairStateKeys, whose function walks the scene's ramps when it is called and asks ScanState for
 * an entry for each. ScanState joins the running scan held by the ramp with the needs read through
 * DataManager, and PartKey turns their part row ids into part keys.
 */
#include "yard/repair/RepairSetup.h"

#include "core/DataManager.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"
#include "yard/ramps/RampController.h"

#include <nlohmann/json.hpp>

namespace rm {

namespace {

using Json = nlohmann::ordered_json;

// The part key ("engine") of the vehicle's part with that row id; null when none matches.
Json PartKey(const VehicleModel& vm, int unitPartId) {
    for (const VehiclePart& part : VehiclePartTable::All())
        if (const auto& p = part.Of(vm); p && p->UnitPartId == unitPartId)
            return part.key;
    return nullptr;
}

Json ScanState(const RampController& r) {
    const VehicleModel* vm = r.vehicleModel.get();
    if (!vm)
        return nullptr;
    Json o;
    o["vehicle"] = vm->_id;
    const RunningRepairScannerModel* scan = r.runningRepairScannerModel.get();
    Json needs = Json::array();
    int foundBy = 0;
    DataManager* hub = DataManager::instance();
    // A failed read is logged and leaves the list empty; the vehicle and a running scan are still
    // reported.
    try {
        if (hub)
            for (const auto& need : hub->GetScannerResults(vm->_id)) {
                // Overwritten by each need, so the last one's scanner is kept; 0 remains when
                // there are none.
                foundBy = need->ScannerID;
                needs.push_back(Json{{"part", PartKey(*vm, need->PartID)},
                                     {"material", need->MaterialID},
                                     {"needed", need->Needed},
                                     {"submitted", need->Submited}});
            }
    } catch (const DbError& e) {
        log::error("State: the repair needs of vehicle {} could not be read: {}", vm->_id, e.what());
    }
    // A running scan wins over the stored needs: with no scan and needs found by scanner 2, this
    // gives scanner 2 and 0 seconds left.
    o["scanner"] = scan ? scan->ScannerID : foundBy;
    o["secondsLeft"] = scan ? scan->DurationLeft : 0;
    o["needs"] = std::move(needs);
    return o;
}

driver::StateKeys::Table RepairStateKeys(Scene& scene) {
    // The scene is held by reference and must outlive the table.
    return {{"scan", [&scene] {
                 Json all = Json::array();
                 for (const RampController* r : scene.findObjectsOfType<RampController>(true))
                     all.push_back(ScanState(*r));
                 return all;
             }}};
}

} // namespace

Feature RepairFeature() {
    Feature f;
    f.name = "repair";
    f.stateKeys = &RepairStateKeys;
    return f;
}

} // namespace rm
