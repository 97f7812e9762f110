#pragma once
// Web addresses and e-mail through the desktop's own handlers (SDL_OpenURL), and quit.
#include "engine/core/AppServices.h"

#include <functional>
#include <string>

namespace rm {

class SdlAppServices : public AppServices {
  public:
    using Opener = std::function<bool(const std::string& url)>;

    // `onQuit` ends the loop; `opener` hands an address to the desktop (SDL_OpenURL unless a
    // test replaces it).
    explicit SdlAppServices(std::function<void()> onQuit, Opener opener = {});

    void openUrl(const std::string& url) override;
    void composeEmail(const std::string& address, const std::string& subject,
                      const std::string& body) override;
    void quit() override;

    // "mailto:ADDRESS?subject=...&body=..." with everything but plain characters escaped.
    static std::string mailtoUrl(const std::string& address, const std::string& subject,
                                 const std::string& body);
    // Only web pages and e-mail leave the game; a settings file must not start programs.
    static bool allowedUrl(const std::string& url);

  private:
    std::function<void()> onQuit_;
    Opener opener_;
};

} // namespace rm
