#pragma once
// What the automation driver needs from the game's popup framework: which popups are open, in
// drawing order, and the subtree of each. The framework implements it and hands itself to
// AutomationDriver::setHost (PopupsDriverHost, ui/popups).
#include "engine/scene/Forward.h"

#include <string>
#include <vector>

namespace rm::driver {

struct OpenPopup {
    std::string type;           // the popup kind's name ("Ramp", "Settings")
    GameObject* root = nullptr; // the popup's own object; its buttons and labels are below it
};

class DriverHost {
  public:
    virtual ~DriverHost() = default;
    // Every popup shown now, bottom to top.
    virtual std::vector<OpenPopup> openPopups() const = 0;
};

} // namespace rm::driver
