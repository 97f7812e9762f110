#pragma once
// Wiring the vehicle press into a scene:
//
//   RegisterPressPopups(*popups);           // with the other templates
//   InstallPressNotifications(*hub);        // the press does this itself when it wakes
//   yard options: controllers["CarBalerController"] = &CarBalerController::Create;

namespace rm {

class DataManager;
class PopupsManager;

// The press popup and the ramp's full-storage notice.
void RegisterPressPopups(PopupsManager& popups);
// The game state's press-job notifications through the scene's notifications console, as it is
// when each job starts or ends; the id is the stable hash of the job's key, so a job started
// before a restart is still cancelled after it.
void InstallPressNotifications(DataManager& hub);

} // namespace rm
