#pragma once
// Wiring the ramps into a scene: the templates of the ramp popup and of the purchase and
// upgrade popups, and the driver's "ramps" state key.
//
//   RegisterRampPopups(*popups);             // with the other templates
//   RegisterRampStateKey(scene, owner);      // with the other state keys
//   yard options: controllers["RampController"] = &RampController::Create;

namespace rm {

class GameObject;
class PopupsManager;
class Scene;

void RegisterRampPopups(PopupsManager& popups);
// "ramps": one object per ramp in scene order (owned, level, the vehicle's catalogue id,
// detachStarted, and its seven parts' secondsLeft and collected), so scripts can follow the
// dismantling. Drops out with `owner`.
void RegisterRampStateKey(Scene& scene, const GameObject* owner);

} // namespace rm
