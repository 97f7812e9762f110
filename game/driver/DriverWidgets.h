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

struct WidgetPath;

// The widgets the popup commands work.
enum class WidgetKind { Button, Toggle, Slider, Dropdown };

// Whether `object` is a widget of that kind the player could work now: shown, enabled and
// interactable.
bool usableAs(const GameObject& object, WidgetKind kind);

// The object `path` names below `root` (WidgetPath.h); a first step may name `root` itself. Of
// several objects of one name it takes the first that is shown and, for the last step, usable
// as `kind`; else the first shown; else the first (which the caller reports as hidden). Null
// when nothing fits, with `why` saying which step found nothing; `why` stays empty for a plain
// name that nothing below `root` has.
GameObject* findWidget(GameObject& root, const WidgetPath& path, WidgetKind kind, std::string& why);

// Where a finger goes to press the button on `object`: the centre of its rectangle, in screen
// points. Empty `why` when a press there reaches the button (on screen, not covered by
// another part of the interface); else why not ("is not interactable", "is covered by ...").
std::string pressPoint(Scene& scene, GameObject& object, Vec2& at);

std::string clickButton(Scene& scene, GameObject& object);
std::string setToggle(Scene& scene, GameObject& object, bool on);
std::string setSlider(GameObject& object, double value);
std::string setDropdown(Scene& scene, GameObject& object, int index);

} // namespace rm::driver
