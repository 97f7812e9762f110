/*
 * Describes one HTTP request and holds its answer. The factories pick the method and body, and the
 * setters return the request so calls can be chained. Every setter asks configurable() first, so
 * once markSent() has succeeded, later changes are logged and ignored. complete() then stores the
 * response.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/net/CurlGlobal.h"

#include <climits>
#include <curl/curl.h>
#include <strings.h>

namespace rm {
namespace {

// The unsigned type makes bytes from 0x80 up compare as large values, so non-ASCII is refused
// along with spaces, control characters and the colon that would end the name.
bool validHeaderName(std::string_view name) {
    if (name.empty())
        return false;
    for (unsigned char c : name)
        if (c <= ' ' || c >= 0x7f || c == ':')
            return false;
    return true;
}

// A CR or LF would break the header line in two, and a zero byte would cut it short when passed on
// as a C string.
bool validHeaderValue(std::string_view value) {
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

// Percent-encodes one name or value: "a b&c" becomes "a%20b%26c".
std::string escape(const std::string& s) {
    if (s.empty())
        return {};
    // libcurl takes the length as an int, so a longer string cannot be passed.
    if (s.size() > size_t(INT_MAX)) {
        log::error("WebRequest: a form field of {} bytes is too large to send", s.size());
        return {};
    }
    // The handle argument is unused by curl_easy_escape (curl_escape passes none either).
    char* out = curl_easy_escape(nullptr, s.data(), int(s.size()));
    if (!out)
        return {};
    std::string r(out);
    // The buffer was allocated by libcurl and has to go back through its own free function.
    curl_free(out);
    return r;
}

} // namespace

WebRequest::WebRequest(Method method, std::string url) : method_(method), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return std::make_shared<WebRequest>(Method::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::postJson(std::string url, std::string json) {
    auto r = std::make_shared<WebRequest>(Method::Post, std::move(url));
    r->setBody(std::move(json), "application/json");
    return r;
}

std::shared_ptr<WebRequest> WebRequest::postForm(std::string url, const Fields& fields) {
    auto r = std::make_shared<WebRequest>(Method::Post, std::move(url));
    r->setBody(formEncode(fields), "application/x-www-form-urlencoded");
    return r;
}

std::shared_ptr<WebRequest> WebRequest::del(std::string url) {
    return std::make_shared<WebRequest>(Method::Delete, std::move(url));
}

const char* WebRequest::methodName() const {
    switch (method_) {
    case Method::Get:
        return "GET";
    case Method::Post:
        return "POST";
    case Method::Delete:
        return "DELETE";
    }
    return "GET";
}

bool WebRequest::configurable(const char* what) const {
    if (!sent_)
        return true;
    log::error("WebRequest: {} of {} changed after it was sent; ignored", what, url_);
    return false;
}

WebRequest& WebRequest::setHeader(std::string_view name, std::string_view value) {
    if (!configurable("a header"))
        return *this;
    if (!validHeaderName(name) || !validHeaderValue(value)) {
        log::error("WebRequest: refusing a malformed header '{}' for {}", name, url_);
        return *this;
    }
    // Names match regardless of case: setting "content-type" after "Content-Type" replaces the
    // value and keeps the first spelling.
    for (auto& [n, v] : headers_) {
        if (n.size() == name.size() && ::strncasecmp(n.data(), name.data(), n.size()) == 0) {
            v = std::string(value);
            return *this;
        }
    }
    headers_.emplace_back(std::string(name), std::string(value));
    return *this;
}

WebRequest& WebRequest::setBody(std::string body, std::string_view contentType) {
    if (!configurable("the body"))
        return *this;
    body_ = std::move(body);
    // An empty type leaves an earlier Content-Type in place.
    if (!contentType.empty())
        setHeader("Content-Type", contentType);
    return *this;
}

WebRequest& WebRequest::setTimeout(std::chrono::milliseconds timeout) {
    if (configurable("the timeout"))
        timeout_ = timeout;
    return *this;
}

WebRequest& WebRequest::setConnectTimeout(std::chrono::milliseconds timeout) {
    if (configurable("the connect timeout"))
        connectTimeout_ = timeout;
    return *this;
}

WebRequest& WebRequest::setMaxResponseBytes(size_t bytes) {
    if (configurable("the response limit"))
        maxResponseBytes_ = bytes;
    return *this;
}

// The fields {a, "1 2"} and {b, ""} give "a=1%202&b=". Each pair adds at least "=", so a non-empty
// `out` means a separator is due.
std::string WebRequest::formEncode(const Fields& fields) {
    net::ensureCurlGlobal();
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += escape(name);
        out += '=';
        out += escape(value);
    }
    return out;
}

// True only for the first call, so a request can be claimed for sending once.
bool WebRequest::markSent() {
    if (sent_)
        return false;
    sent_ = true;
    return true;
}

// The first response stays; later calls change nothing.
void WebRequest::complete(WebResponse response) {
    if (done_)
        return;
    response_ = std::move(response);
    done_ = true;
}

} // namespace rm
