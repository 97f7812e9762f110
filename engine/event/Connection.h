#pragma once
// A handler's hold on an event. Connecting to an event hands one back; the handler stays until
// the connection is reset, destroyed or overwritten by another, and a connection whose event
// went first is simply inert. Either side may therefore go first: a listener keeps its
// connections as plain members and needs no check of its own that the event still lives.
//
// Move-only. Discarding the connection an event hands back disconnects at once, hence
// [[nodiscard]]: a handler meant to live as long as the event is added with Event::add.
#include <cstdint>
#include <memory>

namespace rm {

class [[nodiscard]] Connection {
  public:
    using Id = std::uint64_t;

    // What a connection reaches back to: the list of handlers an event shares with its
    // connections. The connection holds it weakly, so it never keeps an event's list alive.
    class Source {
      public:
        virtual ~Source() = default;
        virtual void disconnect(Id id) noexcept = 0;
        virtual bool holds(Id id) const noexcept = 0;
    };

    Connection() noexcept = default;
    Connection(std::weak_ptr<Source> source, Id id) noexcept;
    ~Connection();
    Connection(Connection&& other) noexcept;
    // Disconnects the handler this one held, then takes the other's.
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Disconnects now; harmless when already disconnected or when the event is gone.
    void reset() noexcept;
    // The handler is still in its event's list: neither reset, nor cleared by the event, nor
    // gone with it.
    bool connected() const noexcept;
    explicit operator bool() const noexcept { return connected(); }

  private:
    std::weak_ptr<Source> source_;
    Id id_ = 0;
};

} // namespace rm
