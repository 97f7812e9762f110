#pragma once
// Application services a platform provides: open a web address, compose an e-mail, quit.
// Reached through Scene::service<AppServices>(); absent in bare tests.
#include <string>

namespace rm {

class AppServices {
  public:
    virtual ~AppServices() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void composeEmail(const std::string& address, const std::string& subject,
                              const std::string& body) = 0;
    virtual void quit() = 0;
};

} // namespace rm
