#pragma once
// Shows the local wall clock on a label, changed once a second: on the desktop it shows the
// frame loop and the text cache at work, headless it shows the simulated clock moving with the
// frames (start it with --now).
#include "engine/scene/Component.h"

#include <cstdint>

namespace rm::game {

class ClockLabel : public Component {
  public:
    void Update() override;

  private:
    std::int64_t shownSecond_ = -1;
};

} // namespace rm::game
