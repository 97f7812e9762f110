/*
 * Records each request in memory and logs it in place of acting on it.
 */
#include "platform/headless/HeadlessAppServices.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlAppServices.h"

namespace rm {

void HeadlessAppServices::openUrl(const std::string& url) {
    log::info("app: would open {}", url);
    urls_.push_back(url);
}

void HeadlessAppServices::composeEmail(const std::string& address, const std::string& subject,
                                       const std::string& body) {
    // Built by the desktop's own function, so a test sees the same escaping the desktop would
    // open.
    openUrl(SdlAppServices::mailtoUrl(address, subject, body));
}

void HeadlessAppServices::quit() {
    log::info("app: quit requested");
    quit_ = true;
}

} // namespace rm
