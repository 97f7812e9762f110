// Web addresses and e-mail leave the game only as http(s) and mailto addresses.
#include "platform/sdl/SdlAppServices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm {
namespace {

TEST(SdlAppServicesTest, MailtoEscapesSubjectAndBody) {
    EXPECT_EQ(SdlAppServices::mailtoUrl("help@rustmere.example", "Feedback", ""),
              "mailto:help@rustmere.example?subject=Feedback");
    EXPECT_EQ(SdlAppServices::mailtoUrl("a+b@x.example", "Hi & bye?", "line 1\nline 2"),
              "mailto:a+b@x.example?subject=Hi%20%26%20bye%3F&body=line%201%0Aline%202");
    // An address cannot smuggle in extra fields.
    EXPECT_EQ(SdlAppServices::mailtoUrl("x@y.example?cc=z@w.example", "", ""),
              "mailto:x@y.example%3Fcc=z@w.example");
}

TEST(SdlAppServicesTest, OnlyWebAndMailAddressesAreOpened) {
    std::vector<std::string> opened;
    bool quit = false;
    SdlAppServices app([&] { quit = true; },
                       [&](const std::string& url) {
                           opened.push_back(url);
                           return true;
                       });
    app.openUrl("https://store.example/rustmere");
    app.openUrl("HTTP://store.example/");
    app.openUrl("file:///etc/passwd");
    app.openUrl("javascript:alert(1)");
    app.openUrl("https://store.example/\nrm -rf");
    app.composeEmail("help@rustmere.example", "Feedback", "");
    app.composeEmail("", "Feedback", "");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/rustmere", "HTTP://store.example/",
                                                "mailto:help@rustmere.example?subject=Feedback"}));
    EXPECT_FALSE(quit);
    app.quit();
    EXPECT_TRUE(quit);
}

} // namespace
} // namespace rm
