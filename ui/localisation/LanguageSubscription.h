#pragma once
// A hold on the game state's language event, for whatever composes texts itself (a localised
// word with a number beside it) and so must compose them again when the language changes.
// Listen when the texts are shown (a popup's OnEnable), Stop when they are not; it also stops
// when it goes, and is inert once the game state has gone.
#include "core/Forward.h"
#include "engine/event/Connection.h"

#include <functional>

namespace rm {

class LanguageSubscription {
  public:
    // Replaces any earlier handler. The first listens to the scene's game state, and does
    // nothing when there is none.
    void Listen(std::function<void()> onChange);
    void Listen(DataManager& hub, std::function<void()> onChange);
    void Stop() { connection_.reset(); }
    bool listening() const { return connection_.connected(); }

  private:
    Connection connection_;
};

} // namespace rm
