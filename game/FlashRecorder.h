#pragma once
// For the automation driver: which world objects flashed their tint, in the order they did.
// The flash lasts only while the finger is down (lifting it or dragging restores the colour), so
// a script that taps cannot catch it in a `state` line afterwards; this watches at the end of
// every frame instead and keeps the names. Only the driver's scene has one.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rm::game {

class FlashRecorder : public Component {
  public:
    // The objects whose flash began, in order; a second tap on the same object is listed again.
    const std::vector<std::string>& flashed() const { return flashed_; }

    void LateUpdate() override;

  private:
    std::vector<std::string> flashed_;
    // The objects flashing at the end of the last frame, so a flash counts once.
    std::vector<const Object*> flashing_;
};

} // namespace rm::game
