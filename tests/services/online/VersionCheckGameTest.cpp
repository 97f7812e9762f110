// The version check in the whole game as it runs headless: started after the company load with
// the manifest address of the settings, it opens the update prompt only for a newer version,
// and the driver's `online` key tells what it found and that the desktop did not sign in.
#include "../../game/GameFixture.h"
#include "BackendServer.h"
#include "ui/popups/PopupsManager.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using namespace rm;
using namespace std::chrono_literals;

namespace {

class VersionCheckGameTest : public test::GameFixture, public ::testing::WithParamInterface<int> {
  protected:
    void StartWithManifest(const std::string& body) {
        test::ClearProxyEnvironment();
        server.answer("/rustmere.json", {200, body});
        settings.manifestUrl = server.url("/rustmere.json");
        Restart();
        ASSERT_EQ(startupError, "");
    }
    // Frames until the check has an answer, in real time with a cap.
    bool RunUntilChecked() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (State()["online"]["versionCheck"] == "checking") {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            runner->runFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        runner->runFrames(1);
        return true;
    }
    test::BackendServer server;
};

TEST_P(VersionCheckGameTest, TheUpdatePromptOpensForANewerVersionOnly) {
    const int published = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithManifest(R"({"v":)" + std::to_string(published) + "}"));
    ASSERT_TRUE(RunUntilChecked());
    const auto online = State()["online"];
    EXPECT_EQ(online["versionCheck"], published > 4 ? "newer" : "upToDate") << online.dump();
    EXPECT_EQ(online["publishedVersion"], published);
    EXPECT_EQ(online["signIn"], "skipped") << "the desktop has no game service";
    EXPECT_EQ(online["signedIn"], false);
    EXPECT_EQ(game->popups()->IsPopupActive(PopupType::UpdateGame), published > 4);
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].method, "GET");
}

INSTANTIATE_TEST_SUITE_P(Published, VersionCheckGameTest, ::testing::Values(3, 4, 5));

TEST_F(VersionCheckGameTest, WithoutAManifestAddressTheCheckIsOff) {
    const auto online = State()["online"];
    EXPECT_EQ(online["versionCheck"], "off") << online.dump();
    EXPECT_TRUE(server.seen().empty());
}

} // namespace
