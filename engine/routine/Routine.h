#pragma once
// Deferred routines as C++20 coroutines. A routine is a member function returning Routine and
// started with Component::startRoutine; inside it:
//   co_await NextFrame{};            resume on the next frame
//   co_await WaitSeconds{0.1f};      resume once that much engine time has passed
//   co_await WaitUntil{[&]{...}};    resume on the first frame the condition holds
//   co_await OtherRoutine();         run a nested routine to its end
// A routine ends quietly when its component is destroyed or its object deactivated.
// An exception thrown inside a routine ends that routine and is logged.
#include "engine/scene/Component.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rm {

struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Until } kind = Kind::None;
    double until = 0;                // engine time for Seconds
    std::uint64_t frame = 0;         // frame count at which the wait was set: no wait ends in it
    std::function<bool()> condition; // for Until
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        std::coroutine_handle<> continuation; // the parent routine awaiting this one
        bool* doneFlag = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_)
                h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_)
            h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return bool(h_); }

    // Awaiting a routine from another routine runs it as a child (see RoutineRunner).
    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return !child.h_; }
        void await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return {*this}; }
    ChildAwaiter operator co_await() && { return {*this}; }

  private:
    Handle h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Runs the scene's routines once per frame, after Update.
class RoutineRunner {
  public:
    explicit RoutineRunner(Scene& scene) : scene_(scene) {}
    ~RoutineRunner();

    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    bool running(RoutineId id) const;
    size_t count() const { return entries_.size(); }

    void step();

    // Used by the awaiters: the runner resuming a routine right now (so a wait reads the clock
    // of the routine's own scene, not whichever scene ticked last), else null.
    static RoutineRunner* active();
    Scene& scene() { return scene_; }
    void adoptChild(std::coroutine_handle<Routine::promise_type> parent, Routine::Handle child);

  private:
    struct Entry {
        RoutineId id;
        WeakRef<Component> owner;
        Routine::Handle handle;             // the innermost running coroutine of this chain
        std::vector<Routine::Handle> stack; // outer coroutines waiting for their child
        bool stopped = false;
    };
    // Resume the entry until it waits or ends; returns false when it ended.
    bool resume(Entry& e);
    bool ready(const Entry& e) const;
    void destroyEntry(Entry& e);

    Scene& scene_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> added_;
    RoutineId next_ = 1;
    Entry* current_ = nullptr;
    bool stepping_ = false;
};

} // namespace rm
