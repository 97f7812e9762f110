#pragma once
// A weak reference to an event, for a listener that connects later than it learns of the event
// and must not outlive it unawares: connecting through it once the event is gone hands back an
// inert connection instead of touching freed memory.
#include "engine/event/Connection.h"
#include "engine/event/Event.h"

#include <memory>
#include <utility>

namespace rm {

template <class... Args> class WeakEvent {
  public:
    using Handler = typename Event<Args...>::Handler;

    WeakEvent() = default;
    explicit WeakEvent(Event<Args...>& event) {
        event.core();
        core_ = event.core_;
    }

    // Connected as Event::connect does while the event lives; an inert connection after.
    [[nodiscard]] Connection connect(Handler handler) const {
        const auto core = core_.lock();
        if (!core || core->closed())
            return {};
        const Connection::Id id = core->push(std::move(handler));
        return Connection(std::weak_ptr<Connection::Source>(core), id);
    }
    // Never set, reset, or the event is gone.
    bool expired() const { return core_.expired(); }
    void reset() { core_.reset(); }

  private:
    std::weak_ptr<typename Event<Args...>::Core> core_;
};

} // namespace rm
