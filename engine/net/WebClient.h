#pragma once
// The network thread: runs every started request at once on one libcurl multi handle, so a
// slow server holds up nobody else, and the main thread never waits on the network.
// Completions are reported on the network thread; WebRequests turns them into main-thread
// callbacks. Destroying the client (or shutdown()) aborts whatever is in flight and returns
// promptly, without waiting for timeouts.
#include "engine/net/WebResponse.h"

#include <functional>
#include <memory>

namespace rm {

class WebRequest;

class WebClient {
  public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The process's client, shut down at exit.
    static WebClient& shared();

    // Called exactly once per started request, on the network thread (or on the caller's, when
    // the client is already shut down). Must be quick and must not touch the scene.
    using Finished = std::function<void(WebResponse)>;
    void start(std::shared_ptr<WebRequest> request, Finished finished);

    // Aborts everything in flight (each finishes with "Request aborted") and stops the
    // thread. Later start() calls finish at once with a ConnectionError. Idempotent.
    void shutdown();

    // Requests started and not finished yet.
    size_t active() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rm
