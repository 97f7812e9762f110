#pragma once
// Application services for runs without a desktop: nothing is opened, everything asked for is
// remembered (and logged) so tests and scripts can see what the game wanted.
#include "engine/core/AppServices.h"

#include <string>
#include <vector>

namespace rm {

class HeadlessAppServices : public AppServices {
  public:
    void openUrl(const std::string& url) override;
    void composeEmail(const std::string& address, const std::string& subject,
                      const std::string& body) override;
    void quit() override;

    // Addresses in the order asked; e-mails appear as their "mailto:" address.
    const std::vector<std::string>& openedUrls() const { return urls_; }
    bool quitRequested() const { return quit_; }

  private:
    std::vector<std::string> urls_;
    bool quit_ = false;
};

} // namespace rm
