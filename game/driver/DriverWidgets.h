#pragma once
// The driver's reach into the user-interface toolkit, kept in one place: reading a popup's
// labels and working its widgets the way the player would. Each action returns why it could
// not be done ("is not interactable"), empty on success.
#include "engine/scene/Forward.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace rm::driver {

// Every label shown under `root` (active and enabled), depth first in sibling order, keyed by
// its object's name. A name that several labels share is keyed with its parent's,
// "ButtonOk/Label", and if that too is shared (rows of a list) numbered from 1 in order:
// "Row/LabelName#1", "Row/LabelName#2".
std::vector<std::pair<std::string, std::string>> labelTexts(const GameObject& root);

// What the player has set on the switches, sliders and lists under `root` (active and
// enabled): a toggle's on, a slider's value, a list's chosen index. Keyed like labelTexts.
using WidgetValue = std::variant<bool, float, int>;
std::vector<std::pair<std::string, WidgetValue>> widgetValues(const GameObject& root);

// The buttons under `root` that are shown (active and enabled) but cannot be pressed now, keyed
// like labelTexts: a program driving the game reads them before it clicks instead of being
// stopped by a press the player could not have made.
std::vector<std::string> disabledButtons(const GameObject& root);

std::string clickButton(Scene& scene, GameObject& object);
std::string setToggle(Scene& scene, GameObject& object, bool on);
std::string setSlider(GameObject& object, double value);
std::string setDropdown(Scene& scene, GameObject& object, int index);

} // namespace rm::driver
