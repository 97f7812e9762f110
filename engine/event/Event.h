#pragma once
// Multicast event. A listener connects and keeps the Connection it is handed: the handler runs
// until that connection is reset or destroyed, and a connection outliving its event is inert
// (the list of handlers is shared with the connections, which hold it weakly). A handler that
// lives exactly as long as the event, such as an object wiring the buttons of its own children,
// is added for good instead and kept by nobody.
//
// Connecting and disconnecting while the event is being raised is safe: a handler removed
// mid-raise is not called again, one added mid-raise is first called on the next raise. An
// event destroyed by one of its own handlers ends that raise there.
#include "engine/event/Connection.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rm {

template <class... Args> class WeakEvent;

template <class... Args> class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Its connections go inert; a raise under way calls nobody further.
    ~Event() {
        if (core_)
            core_->close();
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler runs until the connection handed back is reset or destroyed.
    [[nodiscard]] Connection connect(Handler handler) {
        Core& core = this->core();
        const Connection::Id id = core.push(std::move(handler));
        return Connection(std::weak_ptr<Connection::Source>(core_), id);
    }
    // A handler for the event's whole life (until clear).
    void add(Handler handler) { core().push(std::move(handler)); }

    void clear() {
        if (core_)
            core_->clear();
    }
    size_t count() const { return core_ ? core_->count() : 0; }
    bool empty() const { return count() == 0; }

    void invoke(Args... args) {
        if (!core_)
            return;
        // Held for the raise: a handler may destroy the event's owner, and with it the event.
        const std::shared_ptr<Core> core = core_;
        core->raise(args...);
    }
    void operator()(Args... args) { invoke(args...); }

  private:
    friend class WeakEvent<Args...>;

    class Core final : public Connection::Source {
      public:
        Connection::Id push(Handler handler) {
            if (closed_)
                return 0;
            slots_.push_back({next_, std::move(handler), false});
            return next_++;
        }
        void disconnect(Connection::Id id) noexcept override {
            auto it = find(slots_, id);
            if (it == slots_.end())
                return;
            if (depth_ > 0)
                it->removed = true; // the raise under way walks the list by place
            else
                slots_.erase(it);
        }
        bool holds(Connection::Id id) const noexcept override {
            auto it = find(slots_, id);
            return it != slots_.end() && !it->removed;
        }
        void clear() noexcept {
            for (auto& s : slots_)
                s.removed = true;
            compact();
        }
        void close() noexcept {
            closed_ = true;
            clear();
        }
        size_t count() const {
            return static_cast<size_t>(
                std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.removed; }));
        }
        bool closed() const { return closed_; }

        void raise(Args... args) {
            // Unwinds too: a handler that throws must not leave the list thinking it is still
            // being raised, or removed handlers would pile up for good.
            struct Depth {
                Core& c;
                explicit Depth(Core& core) : c(core) { ++c.depth_; }
                ~Depth() {
                    --c.depth_;
                    c.compact();
                }
            } depth(*this);
            const size_t n = slots_.size();
            for (size_t i = 0; i < n; ++i) {
                if (slots_[i].removed)
                    continue;
                // A copy: the handler may add others, which can move the list under it, or
                // disconnect itself.
                Handler h = slots_[i].fn;
                h(args...);
            }
        }

      private:
        struct Slot {
            Connection::Id id;
            Handler fn;
            bool removed;
        };
        // Ids only grow and removal keeps the order, so the list stays sorted by id.
        template <class Slots> static auto find(Slots& slots, Connection::Id id) noexcept {
            auto it = std::lower_bound(slots.begin(), slots.end(), id,
                                       [](const Slot& s, Connection::Id v) { return s.id < v; });
            return it != slots.end() && it->id == id ? it : slots.end();
        }
        void compact() noexcept {
            if (depth_ > 0)
                return;
            std::erase_if(slots_, [](const Slot& s) { return s.removed; });
        }

        std::vector<Slot> slots_;
        Connection::Id next_ = 1;
        int depth_ = 0;
        bool closed_ = false;
    };

    Core& core() {
        if (!core_)
            core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;
};

} // namespace rm
