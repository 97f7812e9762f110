#pragma once
// A class-wide event of the input sources. Handlers may be connected and disconnected from any
// thread: the handler list is never edited in place, each change publishes a new list with an
// atomic compare-and-swap and retries when another change won the race. Raising takes the list
// as it stands at that moment (on the main thread), so a change made while raising applies from
// the next raise on. The Connection handed back removes the handler when it goes; one that
// outlives the event is inert.
#include "engine/event/Connection.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rm::ui {

template <class... Args> class InputEvent {
  public:
    using Handler = std::function<void(Args...)>;

    InputEvent() : core_(std::make_shared<Core>()) {}
    InputEvent(const InputEvent&) = delete;
    InputEvent& operator=(const InputEvent&) = delete;

    [[nodiscard]] Connection connect(Handler handler) {
        const Connection::Id id = core_->add(std::move(handler));
        return Connection(std::weak_ptr<Connection::Source>(core_), id);
    }
    size_t count() const { return core_->count(); }
    bool empty() const { return count() == 0; }

    // Calls every handler; an event without handlers is skipped.
    void invoke(Args... args) const { core_->invoke(args...); }

  private:
    class Core final : public Connection::Source {
      public:
        Connection::Id add(Handler handler) {
            const Connection::Id id = next_.fetch_add(1, std::memory_order_relaxed);
            // Copied, not moved: a lost race runs the change again.
            update([&](List& list) { list.push_back({id, handler}); });
            return id;
        }
        void disconnect(Connection::Id id) noexcept override {
            update([id](List& list) { std::erase_if(list, [id](const Slot& s) { return s.id == id; }); });
        }
        bool holds(Connection::Id id) const noexcept override {
            auto list = list_.load();
            return list &&
                   std::any_of(list->begin(), list->end(), [id](const Slot& s) { return s.id == id; });
        }
        size_t count() const {
            auto list = list_.load();
            return list ? list->size() : 0;
        }
        void invoke(Args... args) const {
            auto list = list_.load();
            if (!list)
                return;
            for (const Slot& s : *list)
                s.fn(args...);
        }

      private:
        struct Slot {
            Connection::Id id;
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
        std::atomic<Connection::Id> next_{1};
    };

    std::shared_ptr<Core> core_;
};

} // namespace rm::ui
