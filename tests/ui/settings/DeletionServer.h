/*
 * Runs a real HTTP server on its own thread, so that a test can send a genuine request and then
 * inspect what arrived. The constructor returns only once the server is listening or the bind has
 * failed, so a test checks that port() is positive before using base(). The handler fills the
 * record on the server's side while seen() copies it under the same mutex.
 */
#pragma once
// The analytics backend's installations service on 127.0.0.1 at a port the system picks: it
// answers a DELETE of /v1/projects/<project>/installations/<id> with the status the test sets,
// and remembers what it was sent.
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace rm::test {

class DeletionServer {
  public:
    struct Seen {
        int requests = 0;
        std::string method, path, key, authorization, body;
    };

    DeletionServer() {
        server_.set_keep_alive_max_count(1);
        server_.Delete(R"(/v1/projects/([^/]+)/installations/([^/]*))", [this](const httplib::Request& req,
                                                                               httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                ++seen_.requests;
                seen_.method = req.method;
                seen_.path = req.path;
                // The parameter arrives already unescaped, so tests compare it with the plain key.
                seen_.key = req.get_param_value("key");
                seen_.authorization = req.get_header_value("Authorization");
                seen_.body = req.body;
            }
            res.status = status.load();
            res.set_content(res.status < 400 ? "{}" : "{\"error\":\"no\"}", "application/json");
        });
        // Binding before the thread starts makes the port known here.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // With no port the server never runs, and waiting would not end.
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DeletionServer() {
        // Stopping first makes the listening call return; otherwise the join would wait forever.
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    DeletionServer(const DeletionServer&) = delete;
    DeletionServer& operator=(const DeletionServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    Seen seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    std::atomic<int> status{200};

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    Seen seen_;
};

} // namespace rm::test
