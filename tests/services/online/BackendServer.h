#pragma once
// A stand-in for the game's backend and the maker's web site on 127.0.0.1 (cpp-httplib, at a
// port the system picks): the version manifest, the sign-in and the user-data endpoints. Each
// answer can be set per test; every request is recorded with its method, path, headers and
// body.
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rm::test {

class BackendServer {
  public:
    struct Seen {
        std::string method, path, body, contentType, authorization;
        bool hasAuthorization = false;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    BackendServer() {
        server_.set_keep_alive_max_count(1);
        for (const char* path : {"/rustmere.json", "/login", "/storeUserData", "/retrieveUserData"}) {
            auto handler = [this, p = std::string(path)](const httplib::Request& req,
                                                         httplib::Response& res) {
                record(req);
                Answer a;
                {
                    std::unique_lock lock(mutex_);
                    a = answers_[p];
                    if (held_ == p)
                        gate_.wait(lock, [this] { return held_.empty(); });
                }
                res.status = a.status;
                res.set_content(a.body, a.contentType);
            };
            server_.Get(path, handler);
            server_.Post(path, handler);
        }
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BackendServer() {
        release();
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void answer(const std::string& path, Answer a) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(a);
    }
    // Requests to `path` wait in the server until release().
    void hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_ = path;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        gate_.notify_all();
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                         req.get_header_value("Authorization"), req.has_header("Authorization")});
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable gate_;
    std::map<std::string, Answer> answers_;
    std::string held_;
    std::vector<Seen> seen_;
};

} // namespace rm::test
