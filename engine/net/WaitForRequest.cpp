/*
 * Turns a request into the condition given to WaitUntil; a null or unsent request gets one that is
 * already true.
 */
#include "engine/net/WaitForRequest.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace rm {
namespace {
std::function<bool()> doneCondition(std::shared_ptr<WebRequest> request) {
    if (!request) {
        log::error("WaitForRequest: no request to wait for");
        return [] { return true; };
    }
    if (!request->sent()) {
        log::error("WaitForRequest: {} {} was never sent; not waiting", request->methodName(),
                   request->url());
        return [] { return true; };
    }
    // The lambda shares ownership, so the request lives at least as long as the condition.
    return [r = std::move(request)] { return r->done(); };
}
} // namespace

WaitForRequest::WaitForRequest(std::shared_ptr<WebRequest> request)
    : WaitUntil{doneCondition(std::move(request))} {}

} // namespace rm
