#pragma once
// Wiring the parking spots into a scene: the templates of their three popups, and the notices
// through which the game state's moves between spots and ramps speak to the player.
//
//   RegisterParkingPopups(*popups);          // with the other templates
//   InstallParkingNotices(*dataManager);     // a spot does this itself when it starts
//   yard options: controllers["ParkingSpotController"] = &ParkingSpotController::Create;

namespace rm {

class DataManager;
class Object;
class PopupsManager;
class Scene;

void RegisterParkingPopups(PopupsManager& popups);
// The general message in the player's language, CloseAll and the tutorial, through the
// scene's PopupsManager as it is when each notice is given.
void InstallParkingNotices(DataManager& hub);
// The automation driver's "spots": one entry per spot in scene order, {"id", "owned",
// "level", "vehicle" (catalogue id, 0 when empty), "buyButton" (shown)}. A spot does this
// itself when it starts; the key lasts as long as `owner`.
void RegisterParkingStateKey(Scene& scene, const Object* owner);

} // namespace rm
