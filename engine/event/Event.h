#pragma once
// Multicast event. Handlers are added and removed by handle; adding or removing while the
// event is being raised is safe: a handler removed mid-raise is not called again, one added
// mid-raise is first called on the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace rm {

using EventHandle = int;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle add(Handler handler) {
        slots_.push_back({next_, std::move(handler), false});
        return next_++;
    }
    void remove(EventHandle handle) {
        for (auto& s : slots_)
            if (s.id == handle) s.removed = true;
        compact();
    }
    void clear() {
        for (auto& s : slots_) s.removed = true;
        compact();
    }
    size_t count() const {
        size_t n = 0;
        for (auto& s : slots_) n += !s.removed;
        return n;
    }
    bool empty() const { return count() == 0; }

    void invoke(Args... args) {
        // Unwinds too: a handler that throws must not leave the event thinking it is still
        // being raised, or removed handlers would pile up for good.
        struct Depth {
            Event& e;
            explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
            ~Depth() {
                --e.depth_;
                e.compact();
            }
        } depth(*this);
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            if (slots_[i].removed) continue;
            // A copy: the handler may add others, which can move the list under it.
            Handler h = slots_[i].fn;
            h(args...);
        }
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Slot {
        EventHandle id;
        Handler fn;
        bool removed;
    };
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(slots_, [](const Slot& s) { return s.removed; });
    }
    std::vector<Slot> slots_;
    EventHandle next_ = 1;
    int depth_ = 0;
};

} // namespace rm
