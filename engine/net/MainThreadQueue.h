#pragma once
// Work posted from other threads (a finished web request) to be run on the main thread, when
// the queue is drained once per frame. Posting is safe from any thread; draining is for the
// main thread only. Once closed, the queue drops what it holds and refuses new work, so a
// worker that finishes after its scene has gone has nowhere to run anything.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace rm {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // False when the queue is closed (the task is dropped on the caller's thread).
    bool post(Task task);
    // Runs the tasks posted before this call, in order; a task posted while draining waits for
    // the next drain, so one frame cannot spin forever. A task that throws is logged and the
    // rest still run; if a task closes the queue, the rest are dropped. Returns how many ran.
    size_t drain();
    size_t pending() const;

    void close();
    bool closed() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    bool closed_ = false;
};

} // namespace rm
