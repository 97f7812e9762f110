#pragma once
// One HTTP request: GET, POST with a JSON body or a URL-encoded form, or DELETE. Build it,
// hand it to WebRequests::send (which runs it off the main thread), then read response() once
// done() is true: in the completion callback, or after `co_await WaitForRequest{request}`.
//
//     auto request = WebRequest::postJson(base + "/login", json::toText(auth));
//     WebRequests::attach(scene()).send(request, this, [this](const WebResponse& r) { ... });
//
// Configuration is for before send(); state is read on the main thread. abort() may be
// called from anywhere.
#include "engine/net/WebResponse.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rm {

class WebRequest {
  public:
    enum class Method { Get, Post, Delete };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10000};
    // Nothing the game fetches comes near this; a larger answer is cut off as an error
    // rather than filling memory.
    static constexpr size_t kDefaultMaxResponseBytes = 16u << 20;

    static std::shared_ptr<WebRequest> get(std::string url);
    // Sends `json` as is, with "Content-Type: application/json".
    static std::shared_ptr<WebRequest> postJson(std::string url, std::string json);
    // Sends the fields as application/x-www-form-urlencoded, every name and value escaped.
    static std::shared_ptr<WebRequest> postForm(std::string url, const Fields& fields);
    // `delete` is taken; DELETE with no body.
    static std::shared_ptr<WebRequest> del(std::string url);

    WebRequest(Method method, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Replaces a header of the same name (ignoring case). A name or value that could break the
    // request apart (empty name, ':' or white space in the name, a line break anywhere) is
    // refused and logged.
    WebRequest& setHeader(std::string_view name, std::string_view value);
    WebRequest& setBody(std::string body, std::string_view contentType);
    // Whole request, from start to the last byte of the answer.
    WebRequest& setTimeout(std::chrono::milliseconds timeout);
    WebRequest& setConnectTimeout(std::chrono::milliseconds timeout);
    WebRequest& setMaxResponseBytes(size_t bytes);

    Method method() const { return method_; }
    const char* methodName() const;
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    const Fields& headers() const { return headers_; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
    size_t maxResponseBytes() const { return maxResponseBytes_; }

    bool sent() const { return sent_; }
    // The response has been delivered on the main thread.
    bool done() const { return done_; }
    // Result InProgress until done().
    const WebResponse& response() const { return response_; }

    // Ends the transfer soon with a ConnectionError "Request aborted"; no effect once done.
    void abort() { aborted_.store(true, std::memory_order_relaxed); }
    bool abortRequested() const { return aborted_.load(std::memory_order_relaxed); }

    // "a=1&b=x%20y": names and values escaped with curl_easy_escape.
    static std::string formEncode(const Fields& fields);

    // For WebRequests, on the main thread.
    bool markSent();
    void complete(WebResponse response);

  private:
    bool configurable(const char* what) const;

    Method method_;
    std::string url_;
    std::string body_;
    Fields headers_;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    bool sent_ = false;
    bool done_ = false;
    WebResponse response_;
    std::atomic<bool> aborted_{false};
};

} // namespace rm
