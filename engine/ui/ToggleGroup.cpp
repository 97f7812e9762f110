#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace rm::ui {

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        t->set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::Start() {
    // A group that must keep one on starts with its first one on.
    if (!allowSwitchOff && !toggles_.empty() && !anyTogglesOn())
        toggles_.front()->setIsOn(true);
}

void ToggleGroup::add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end())
        toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) {
            t->isOn_ = false;
            t->showGraphic();
            if (notify)
                t->onValueChanged(false);
        }
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_)
        t->registered_ = false;
}

} // namespace rm::ui
