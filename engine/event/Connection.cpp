/*
 * Ends a handler's registration through the weak reference to its list; destruction and move
 * assignment both go through reset.
 */
#include "engine/event/Connection.h"

#include <utility>

namespace rm {

Connection::Connection(std::weak_ptr<Source> source, Id id) noexcept : source_(std::move(source)), id_(id) {}

Connection::~Connection() {
    reset();
}

Connection::Connection(Connection&& other) noexcept
    : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    // Without this test, self-assignment would disconnect the handler it should keep.
    if (this != &other) {
        reset();
        source_ = std::move(other.source_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Connection::reset() noexcept {
    // The locked pointer keeps the list alive until disconnect returns.
    if (std::shared_ptr<Source> source = source_.lock())
        source->disconnect(id_);
    source_.reset();
    id_ = 0;
}

bool Connection::connected() const noexcept {
    const std::shared_ptr<Source> source = source_.lock();
    return source && source->holds(id_);
}

} // namespace rm
