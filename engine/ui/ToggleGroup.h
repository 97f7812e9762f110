#pragma once
// Radio buttons: at most one of its toggles is on (exactly one unless allowSwitchOff).
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace rm::ui {

class Toggle;

class ToggleGroup : public UiBehaviour {
  public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void setAllTogglesOff(bool notify = true);

    void Start() override;
    ~ToggleGroup() override;

  private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void notifyToggleOn(Toggle* on, bool notify);
    std::vector<Toggle*> toggles_;
};

} // namespace rm::ui
