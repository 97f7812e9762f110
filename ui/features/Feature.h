#pragma once
// One feature of the yard (the parking spots, the ramps, a building...) described in one place,
// beside its code: the classes that answer the taps on its yard objects, its popup templates,
// the sounds it plays, its keys in the driver's state line and what it hooks into the scene
// once the yard and the status bar stand. The game's assembly, the test fixtures and the
// benchmarks build their scenes from a list of these (FeatureList), the whole list or a part of
// it, so that a new building is one more entry:
//
//   Feature ShowroomFeature() {
//       Feature f;
//       f.name = "showroom";
//       f.controllers = {{"ShowroomController", &ShowroomController::Create}};
//       f.popups = [](PopupsManager& p) { PopupController_Showroom::Register(p); };
//       f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table { return {{"showroom", ...}}; };
//       return f;
//   }
//
// Every part is optional. The state keys are made per scene (a provider usually finds its
// controllers there) and last as long as the owner the list is given, so a key reads null in
// a scene that has the feature's keys but not its objects.
#include "core/Forward.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rm {

class EnergyManager;
class PopupsManager;

// Adds the named class to a placed object and returns it (a BaseController, for taps).
using ControllerFactory = std::function<Component*(GameObject&)>;

// What a feature's hooks are handed: the scene as far as it is put together. Nothing has woken.
struct FeatureScene {
    Scene& scene;
    // The game state; null in a scene without one.
    DataManager* hub = nullptr;
    // The status bar; null in a scene without one.
    EnergyManager* statusBar = nullptr;
};

struct Feature {
    // How a fixture or a benchmark picks it ("parking"); unique in a list.
    std::string name;
    // Factories by the class name the yard file gives its objects ("RampController").
    std::vector<std::pair<std::string, ControllerFactory>> controllers;
    // Its popup templates, and the status bar's openers for them.
    std::function<void(PopupsManager&)> popups;
    // The sound names it plays, for the start-up check of packaged files.
    std::vector<std::string> sounds;
    // Its keys in the driver's state line, in their order.
    std::function<driver::StateKeys::Table(Scene&)> stateKeys;
    // Objects and hooks of its own, once the yard and the status bar are built.
    std::function<void(const FeatureScene&)> hooks;
};

} // namespace rm
