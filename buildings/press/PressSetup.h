#pragma once
// Wiring the vehicle press into a scene:
//
//   RegisterPressPopups(*popups);   // with the other templates
//   yard options: controllers["CarBalerController"] = &CarBalerController::Create;

namespace rm {

class PopupsManager;

// The press popup and the ramp's full-storage notice.
void RegisterPressPopups(PopupsManager& popups);

} // namespace rm
