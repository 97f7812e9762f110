#pragma once
// Puts an outline round a label when it starts: the label set here, or the one on this object.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace rm::ui {

class Label;

class OutlineText : public Component {
  public:
    Label* label = nullptr;
    float outlineWidth = 0.5f;
    Color outlineColor = Color::black();

    void Start() override;
};

} // namespace rm::ui
