#include "engine/net/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace rm {

bool MainThreadQueue::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            tasks_.push_back(std::move(task));
            return true;
        }
    }
    return false; // `task` is destroyed here, outside the lock
}

size_t MainThreadQueue::drain() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    size_t ran = 0;
    for (Task& t : batch) {
        // A task may shut the queue's owner down; what follows belongs to it and must not run.
        if (closed())
            break;
        ++ran;
        try {
            t();
        } catch (const std::exception& e) {
            log::error("A task queued for the main thread failed: {}", e.what());
        } catch (...) {
            log::error("A task queued for the main thread failed");
        }
    }
    return ran;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::close() {
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(tasks_);
    }
}

bool MainThreadQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

} // namespace rm
