#pragma once
// What a finished web request brought back. Three outcomes, told apart by `result`:
//   Success          an answer with a status below 400
//   ProtocolError    an answer with an error status: `status`, `body` and `headers` are the
//                    server's, `error` reads "HTTP 500 Internal Server Error"
//   ConnectionError  no usable answer (refused, unreachable, timed out, aborted, too large):
//                    `status` is 0 and `error` is curl's message
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rm {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };

// "Success", "ConnectionError"... as the game's log and messages name the outcome.
const char* toString(WebResult result);

struct WebResponse {
    WebResult result = WebResult::InProgress;
    long status = 0;
    std::string body;
    // The final answer's headers in the order received (after redirects), names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;

    bool ok() const { return result == WebResult::Success; }
    bool transportFailed() const { return result == WebResult::ConnectionError; }
    bool httpError() const { return result == WebResult::ProtocolError; }

    // The first header of that name, ignoring case; "" when absent (see hasHeader).
    std::string header(std::string_view name) const;
    bool hasHeader(std::string_view name) const;
};

} // namespace rm
