#pragma once
// A cpp-httplib server on 127.0.0.1 at a port the system picks, for the web request tests.
// It records what it received and can hold answers back behind a gate.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace rm::test {

class LocalServer {
  public:
    struct Seen {
        std::string method, path, body, contentType, authorization, key;
        httplib::Params params;
    };

    LocalServer() {
        // One request per connection, so stopping never waits out a keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_header("X-Rustmere-Test", "yes");
            res.set_header("X-Seen-Authorization", req.get_header_value("Authorization"));
            res.set_content("hello yard", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(req.body, "application/json");
        });
        server_.Delete(R"(/v1/projects/([^/]+)/installations/([^/]*))",
                       [this](const httplib::Request& req, httplib::Response& res) {
                           record(req);
                           res.set_content("{}", "application/json");
                       });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            arrived_.fetch_add(1);
            std::unique_lock lock(gateMutex_);
            gate_.wait(lock, [this] { return open_; });
            res.set_content("finally", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop has begun is lost and the loop then runs forever, so
        // do not hand the server out before it runs.
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        openGate();
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Requests to /slow that have reached the handler.
    int slowArrived() const { return arrived_.load(); }
    void openGate() {
        {
            std::lock_guard lock(gateMutex_);
            open_ = true;
        }
        gate_.notify_all();
    }

    Seen seen() const {
        std::lock_guard lock(seenMutex_);
        return seen_;
    }

  private:
    void record(const httplib::Request& req) {
        std::lock_guard lock(seenMutex_);
        seen_ = {req.method,
                 req.path,
                 req.body,
                 req.get_header_value("Content-Type"),
                 req.get_header_value("Authorization"),
                 req.get_param_value("key"),
                 req.params};
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> arrived_{0};
    std::mutex gateMutex_;
    std::condition_variable gate_;
    bool open_ = false;
    mutable std::mutex seenMutex_;
    Seen seen_;
};

} // namespace rm::test
