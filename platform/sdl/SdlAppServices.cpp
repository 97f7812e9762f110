/*
 * Hands web and mail addresses to a replaceable opener and passes quit to a callback. composeEmail
 * builds a mailto: address and goes through openUrl, so mail meets the same check as web pages.
 * Refusals and failures are logged, not returned to the caller.
 */
#include "platform/sdl/SdlAppServices.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstring>

namespace rm {
namespace {
// Works on bytes, so a space (0x20) becomes %20 and a two-byte UTF-8 letter becomes two escapes.
// Characters in alsoKeep stay as they are.
std::string percentEncode(const std::string& text, const char* alsoKeep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // strchr also matches the terminating zero, so without the c != 0 test a zero byte would
        // pass unescaped.
        bool plain = std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~' ||
                     (c != 0 && std::strchr(alsoKeep, c) != nullptr);
        if (plain) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

SdlAppServices::SdlAppServices(std::function<void()> onQuit, Opener opener)
    : onQuit_(std::move(onQuit)), opener_(std::move(opener)) {
    if (!opener_)
        opener_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

bool SdlAppServices::allowedUrl(const std::string& url) {
    std::string l = lower(url.substr(0, 8));
    bool scheme = l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("mailto:", 0) == 0;
    // A control character anywhere, such as a line break, refuses the whole address.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    return scheme && clean;
}

std::string SdlAppServices::mailtoUrl(const std::string& address, const std::string& subject,
                                      const std::string& body) {
    // '?' and '&' are not in the kept set, so an address containing them cannot start or add a
    // field.
    std::string url = "mailto:" + percentEncode(address, "@+!$'*,;=");
    // The first field present takes '?', later ones '&'; with no subject the result is
    // "mailto:a@b?body=Hi".
    char sep = '?';
    if (!subject.empty()) {
        url += sep + std::string("subject=") + percentEncode(subject, "");
        sep = '&';
    }
    if (!body.empty())
        url += sep + std::string("body=") + percentEncode(body, "");
    return url;
}

void SdlAppServices::openUrl(const std::string& url) {
    if (!allowedUrl(url)) {
        log::warn("app: not opening \"{}\": only http, https and mailto addresses are opened", url);
        return;
    }
    if (!opener_(url))
        log::warn("app: cannot open {}: {}", url, SDL_GetError());
}

void SdlAppServices::composeEmail(const std::string& address, const std::string& subject,
                                  const std::string& body) {
    if (address.empty()) {
        log::warn("app: no e-mail address to write to");
        return;
    }
    openUrl(mailtoUrl(address, subject, body));
}

void SdlAppServices::quit() {
    log::info("app: quit requested");
    if (onQuit_)
        onQuit_();
}

} // namespace rm
