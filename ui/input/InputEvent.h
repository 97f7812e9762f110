#pragma once
// A class-wide event of the input sources. Handlers may be added and removed from any thread:
// the handler list is never edited in place, each change publishes a new list with an atomic
// compare-and-swap and retries when another change won the race. Raising takes the list as it
// stands at that moment (on the main thread), so a change made while raising applies from the
// next raise on.
#include "engine/event/Event.h"

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rm::ui {

template <class... Args> class InputEvent {
  public:
    using Handler = std::function<void(Args...)>;

    EventHandle add(Handler handler) {
        const EventHandle id = next_.fetch_add(1, std::memory_order_relaxed);
        update([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    void remove(EventHandle id) {
        update([id](List& list) { std::erase_if(list, [id](const Slot& s) { return s.id == id; }); });
    }
    size_t count() const {
        auto list = list_.load();
        return list ? list->size() : 0;
    }
    bool empty() const { return count() == 0; }

    // Calls every handler; an event without handlers is skipped.
    void invoke(Args... args) const {
        auto list = list_.load();
        if (!list)
            return;
        for (const Slot& s : *list)
            s.fn(args...);
    }

  private:
    struct Slot {
        EventHandle id;
        Handler fn;
    };
    using List = std::vector<Slot>;

    template <class F> void update(F&& change) {
        std::shared_ptr<const List> current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            change(*next);
            std::shared_ptr<const List> published = std::move(next);
            if (list_.compare_exchange_weak(current, published))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<EventHandle> next_{1};
};

} // namespace rm::ui
