#pragma once
// The balances and the status bar as the automation driver's state line shows them:
//
//   "money", "diamonds", "energy", "maxEnergy", "level", "points", "lastLogin" and
//   "statusBar": {"LabelMoney": "500$", "LabelLevel": "Level 1", ...} (every label of the bar
//   by object name, so a script sees it re-label after a language change).
//
// The app adds them to its driver:
//
//   for (auto& [key, provider] : StatusBarState::Providers()) driver.addStateProvider(key, provider);
//
// Each provider reads the scene's hub and status bar when the line is printed; without them
// it gives null.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace rm {

class StatusBarState {
  public:
    using Provider = std::function<nlohmann::ordered_json()>;
    static std::vector<std::pair<std::string, Provider>> Providers();
};

} // namespace rm
