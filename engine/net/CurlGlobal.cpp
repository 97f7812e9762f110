#include "engine/net/CurlGlobal.h"

#include <curl/curl.h>
#include <mutex>

namespace rm::net {
namespace {
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};
} // namespace

void ensureCurlGlobal() {
    // A function-local static: constructed once, thread-safely, and destroyed after any
    // WebClient that was constructed later (WebClient's constructor calls this first).
    static CurlGlobal global;
}

} // namespace rm::net
