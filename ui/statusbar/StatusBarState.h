#pragma once
// The balances and the status bar as the automation driver's state line shows them:
//
//   "money", "diamonds", "energy", "maxEnergy", "level", "points", "lastLogin" and
//   "statusBar": {"LabelMoney": "500$", "LabelLevel": "Level 1", ...} (every label of the bar
//   by object name, so a script sees it re-label after a language change).
//
// The status bar adds them to the scene's driver::StateKeys at its first frame, owned by
// itself, so they go with it. Each provider reads the scene's hub and status bar when the line
// is printed; without them it gives null.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace rm {

class Object;
class Scene;

class StatusBarState {
  public:
    using Provider = std::function<nlohmann::ordered_json()>;
    static std::vector<std::pair<std::string, Provider>> Providers();
    // Adds every key to the scene's state line, owned by `owner`.
    static void Register(Scene& scene, const Object* owner);
};

} // namespace rm
