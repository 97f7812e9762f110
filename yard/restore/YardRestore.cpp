#include "yard/restore/YardRestore.h"

#include "core/DataManager.h"
#include "core/DataManagerDismantling.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Ramp.h"
#include "core/model/RampModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/UnitPartModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "ui/popups/PopupsManager.h"
#include "yard/parking/ParkingSpotController.h"
#include "yard/ramps/RampController.h"

#include <algorithm>
#include <string>
#include <utility>

namespace rm {

namespace {

constexpr int kTutorialBodyFinished = 5;

bool EveryPartCollected(const VehicleModel& vm) {
    for (const VehiclePart& type : VehiclePartTable::All()) {
        const auto& part = type.Of(vm);
        if (!part || part->Collected == 0)
            return false;
    }
    return true;
}

void OpenTutorialPageNow(int step) {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenTutorial(step);
    else
        log::warn("Yard restore: tutorial page {} has no popup hub to open in", step);
}

Routine OpenTutorialPageOnFirstFrame(int step) {
    co_await NextFrame{};
    OpenTutorialPageNow(step);
}

// The restore runs while the scene wakes, before the interface's canvas has registered, so a
// page asked for then would find nowhere to go: it opens on the first frame instead.
void OpenTutorialPage(DataManager& hub, int step) {
    if (ui::Canvas::all(hub.scene()).empty())
        hub.startRoutine(OpenTutorialPageOnFirstFrame(step));
    else
        OpenTutorialPageNow(step);
}

} // namespace

void YardRestore::Install(DataManager& hub) {
    hub.yardRestoreStage = [&hub] { Run(hub); };
}

void YardRestore::Run(DataManager& hub) {
    if (!hub.dbManager || !hub.company) {
        log::error("Yard restore: there is no company (the start-up did not load it)");
        return;
    }
    // The whole restore is one unit of the save: the parts a year away finished on every
    // ramp, their found items, the scans that ended and the ramps freed are one commit, and
    // the tutorial step follows it. A read that fails still ends the start-up.
    hub.StoreOrThrow("yard restore", [&hub] {
        hub.VehiclePress = hub.dbManager->GetVehiclePress(hub.company->CID);

        // The spots read their own rows; a spot restored here skips its own read when it starts.
        for (ParkingSpotController* spot : hub.scene().findObjectsOfType<ParkingSpotController>(true))
            spot->Restore();

        RestoreRamps(hub);
    });

    if (const PlayerData* player = PlayerData::instance()) {
        const int step = player->GetTutorialStep();
        if (std::find(std::begin(kTutorialPagesAtStart), std::end(kTutorialPagesAtStart), step) !=
            std::end(kTutorialPagesAtStart))
            OpenTutorialPage(hub, step);
    }
}

void YardRestore::RestoreRamps(DataManager& hub) {
    const std::vector<RampController*> ramps = hub.scene().findObjectsOfType<RampController>(true);
    for (RampController* ramp : ramps)
        ramp->Bind();
    for (const std::shared_ptr<RampModel>& record : hub.dbManager->GetRamps(hub.company->CID)) {
        if (!record)
            continue;
        for (RampController* ramp : ramps)
            // The first ramp of that id takes the row; a duplicate row (there should be none)
            // must not hand the same vehicle to the ramp twice.
            if (ramp->ramp && ramp->ramp->id == record->RampId && !ramp->owned) {
                RestoreOwnedRamp(hub, *ramp, record);
                break;
            }
    }
    for (RampController* ramp : ramps) {
        ramp->restored = true;
        ramp->ApplyLook(hub.company->Level);
    }
}

void YardRestore::RestoreRamp(DataManager& hub, RampController& ramp) {
    ramp.restored = true;
    if (!ramp.Bind() || !hub.dbManager || !hub.company) {
        ramp.ApplyLook(hub.company ? hub.company->Level : 0);
        return;
    }
    hub.StoreOrThrow("restore " + ramp.gameObject().name(), [&hub, &ramp] {
        std::shared_ptr<RampModel> record = hub.GetRampModelById(ramp.ramp->id);
        if (record && record->_id != 0 && !ramp.owned)
            RestoreOwnedRamp(hub, ramp, record);
    });
    ramp.ApplyLook(hub.company->Level);
}

void YardRestore::RestoreOwnedRamp(DataManager& hub, RampController& ramp,
                                   std::shared_ptr<RampModel> record) {
    const int vehicleId = record->VehicleId;
    const int vehicleRowId = record->Vehicles_id;
    ramp.SetModel(std::move(record));
    if (vehicleId <= 0) {
        DropStaleScan(hub, ramp, 0);
        return;
    }
    std::shared_ptr<VehicleModel> vm = hub.dbManager->GetVehicle(vehicleId, vehicleRowId, hub.company->CID);
    if (!vm || vm->_id == 0) {
        log::warn("{}: its vehicle {} is not in the save; the ramp is restored empty",
                  ramp.gameObject().name(), vehicleRowId);
        DropStaleScan(hub, ramp, 0);
        return;
    }
    hub.dbManager->GetVehicleParts(vm);
    if (vm->DetachStarted == 1 && EveryPartCollected(*vm)) {
        // The body's collection was stored but the ramp was not cleared (the game stopped
        // between the two writes): nothing is left to take off, and a stripped vehicle kept
        // here would hold the ramp for good. The ramp is freed as the collection would have.
        log::warn("{}: vehicle {} is stripped of every part; the ramp is freed", ramp.gameObject().name(),
                  vm->_id);
        if (ramp.ramp)
            hub.RemoveVehicleFromRamp(*ramp.ramp);
        ramp.rampModel->VehicleId = 0;
        ramp.rampModel->Vehicles_id = 0;
        return;
    }
    if (vm->DetachStarted == 1) {
        CatchUpDismantling(hub, vm);
    } else {
        DropStaleScan(hub, ramp, vm->_id);
        CatchUpScan(hub, ramp);
    }
    ramp.AddVehicle(vm);
}

DetachAwayCredit YardRestore::CatchUpDismantling(DataManager& hub, const std::shared_ptr<VehicleModel>& vm) {
    DetachAwayCredit credit = hub.CreditDetachTimeAway(vm);
    if (credit.bodyFinished)
        if (PlayerData* player = PlayerData::instance();
            player && player->GetTutorialStep() == kTutorialBodyFinished) {
            player->SetTutorialStep(kTutorialBodyFinished + 1);
            OpenTutorialPage(hub, kTutorialBodyFinished + 1);
        }
    return credit;
}

void YardRestore::DropStaleScan(DataManager& hub, RampController& ramp, int vehicleRowId) {
    if (!ramp.rampModel)
        return;
    const std::shared_ptr<RunningRepairScannerModel> scan = hub.GetRunningRepairScanner(ramp.rampModel->_id);
    if (!scan || scan->VehicleID == vehicleRowId)
        return;
    // A scan of a vehicle no longer on the ramp would count down, and end, for the next one.
    log::warn("{}: a scan of vehicle {} was left on the ramp, which holds {}; it is removed",
              ramp.gameObject().name(), scan->VehicleID,
              vehicleRowId ? "vehicle " + std::to_string(vehicleRowId) : std::string("no vehicle"));
    hub.RemoveRunningRepairScanner(scan->_id);
}

void YardRestore::CatchUpScan(DataManager& hub, RampController& ramp) {
    ramp.runningRepairScannerModel.reset();
    if (!ramp.rampModel)
        return;
    std::shared_ptr<RunningRepairScannerModel> scan = hub.GetRunningRepairScanner(ramp.rampModel->_id);
    if (!scan)
        return;
    // Counted from the scan's start to the login, in whole seconds. A clock set back since the
    // scan started takes nothing off rather than adding time.
    const auto away =
        Countdown::secondsAway(scan->Created, static_cast<double>(WallClock::toSeconds(hub.LoginTime)));
    if (!away) {
        // Counting from 1970 would end every scan; the scan keeps its stored time instead.
        log::warn("Scan {} has no readable start (\"{}\"); no time away is taken off", scan->_id,
                  scan->Created);
    } else {
        Countdown(scan->DurationLeft).creditTimeAway(*away);
    }
    if (scan->DurationLeft <= 0) {
        hub.RemoveRunningRepairScanner(scan->_id);
        scan.reset();
    }
    ramp.runningRepairScannerModel = std::move(scan);
}

} // namespace rm
