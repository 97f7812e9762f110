#pragma once
// A popup's hold on the game state's language event while it is shown, so that the texts it
// composes itself (a localised word with a number beside it) follow a change of language made
// while it is open. Listen in OnEnable, Stop in OnDisable; it also stops when it goes.
#include "engine/event/Event.h"
#include "engine/scene/Object.h"

#include <functional>

namespace rm {

class DataManager;

class LanguageSubscription {
  public:
    LanguageSubscription() = default;
    ~LanguageSubscription() { Stop(); }
    LanguageSubscription(const LanguageSubscription&) = delete;
    LanguageSubscription& operator=(const LanguageSubscription&) = delete;

    // Replaces any earlier handler; nothing when the scene has no game state.
    void Listen(std::function<void()> onChange);
    void Stop();

  private:
    WeakRef<DataManager> hub_;
    EventHandle handle_ = 0;
};

} // namespace rm
