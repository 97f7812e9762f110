#pragma once
// A short pop-in each time its object is shown: the popup's panel grows from a little under its
// size to its size with a slight overshoot. Hidden again mid-way, it is put back at full size,
// so the next show starts clean.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace rm::skin {

class PopIn : public Component {
  public:
    float fromScale = 0.86f;
    float duration = 0.18f; // seconds

    void OnEnable() override;
    void OnDisable() override;

  private:
    TweenId tween_ = 0;
};

} // namespace rm::skin
