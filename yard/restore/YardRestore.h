#pragma once
// The yard as the save left it, restored once per start right after the company load (the
// game-state hub's yard restore stage): the press record, the owned parking spots and ramps
// with their vehicles, the time away credited to dismantling and to running scans, the buy
// buttons by level, and the tutorial page the player left open.
//
//   YardRestore::Install(*hub);   // before the scene starts; sets hub->yardRestoreStage
//
// A read that fails (DbError) is let through: the hub ends the start-up there, so the steps
// after it do not run on a half-read save.
#include "core/Forward.h"

#include <memory>

namespace rm {

class RampController;

class YardRestore {
  public:
    static void Install(DataManager& hub);
    // The whole restore, in its order: press, spots, ramps, tutorial.
    static void Run(DataManager& hub);

    // Every ramp of the scene from the company's ramp rows, then its look by level.
    static void RestoreRamps(DataManager& hub);
    // One ramp on its own (a ramp the stage did not reach, made later or in a scene without
    // the stage): its row, its vehicle with the catch-ups, its look.
    static void RestoreRamp(DataManager& hub, RampController& ramp);

    // The time since dismantling started, credited to the parts; a body finished by it moves
    // tutorial step 5 on to 6 and opens that page.
    static DetachAwayCredit CatchUpDismantling(DataManager& hub, const std::shared_ptr<VehicleModel>& vm);
    // The running scan of that ramp, its time away taken off; a scan that ended while away is
    // deleted and the ramp shows none.
    static void CatchUpScan(DataManager& hub, RampController& ramp);

    // Tutorial steps whose page is reopened at start.
    static constexpr int kTutorialPagesAtStart[] = {2, 3};

  private:
    // Removes the ramp's scan row when it is of another vehicle than the one on the ramp
    // (vehicleRowId; 0 for none), with one log line.
    static void DropStaleScan(DataManager& hub, RampController& ramp, int vehicleRowId);
    static void RestoreOwnedRamp(DataManager& hub, RampController& ramp, std::shared_ptr<RampModel> record);
};

} // namespace rm
