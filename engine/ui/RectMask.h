#pragma once
// Clips everything below its object to its rectangle, for drawing and for the pointer alike
// (a row scrolled out of a list can be neither seen nor pressed). A ScrollRect puts one on
// its viewport.
#include "engine/ui/UiBehaviour.h"

namespace rm::ui {

class RectMask : public UiBehaviour {
  public:
    UiRole uiRole() const override { return UiRole::Mask; }
};

} // namespace rm::ui
