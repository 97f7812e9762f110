#pragma once
// A world object the placeholder yard's camera can tap. The real yard's objects derive from the
// popup framework's world-object base instead; this is the least that shows the tap path working.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace rm::game {

class Tappable : public Component {
  public:
    Event<> onClick;
    void OnClick() { onClick(); }
};

} // namespace rm::game
