// The request to delete this installation's analytics data, against a local installations
// service: what is sent, what the player is told, and that collection stops at once.
#include "DeletionServer.h"
#include "SettingsFixture.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace rm::test {
namespace {

using namespace std::chrono_literals;

class DeletionRequestTest : public SettingsFixture {
  protected:
    // The order matters. The base SetUp saves the static deletion service and then blanks it, so
    // an address assigned earlier would be wiped and also restored as the saved value at the end.
    // The proxy variables go first so that the request reaches the local server directly.
    void SetUp() override {
        test::ClearProxyEnvironment();
        SettingsFixture::SetUp();
        ASSERT_GT(server.port(), 0);
        // The space and the slash in the key are there because both need escaping in a query.
        PopupController_Settings::deletionService = {server.base(), "proj-42", "web key/1"};
    }

    // Frames (in real time, capped so that a fault fails instead of hanging) until the player
    // has been told something.
    bool UntilTold() {
        // A steady clock is used because the fixture freezes the game's wall clock, and the reply
        // takes real time.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (GeneralMessage().empty()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The frame lets the popup pick up a finished reply; the short sleep after it gives
            // the server time to produce one.
            Frame();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    DeletionServer server;
};

TEST_F(DeletionRequestTest, SuccessIsToldAndTheRequestCarriesProjectIdentifierAndKey) {
    LogCapture log;
    PopupController_Settings& s = OpenSettingsPopup();
    s.ButtonDeleteAnalyticsData->onClick.invoke();

    // Collection stops at once, before any answer.
    EXPECT_FALSE(analytics.collection);
    // Both values are read before another frame runs, so the click handler itself must have done
    // this.
    EXPECT_EQ(analytics.resets, 1);

    ASSERT_TRUE(UntilTold());
    EXPECT_EQ(GeneralMessage(), "Delete Data|User data deletion request sent successfully.");
    EXPECT_TRUE(log.contains("User data deleted successfully."));
    const DeletionServer::Seen seen = server.seen();
    EXPECT_EQ(seen.requests, 1);
    EXPECT_EQ(seen.method, "DELETE");
    // The last part is the identifier FakeAnalytics hands out, which the popup received while it
    // was being opened.
    EXPECT_EQ(seen.path, "/v1/projects/proj-42/installations/fid-123");
    EXPECT_EQ(seen.key, "web key/1") << "the key is escaped on the way and arrives whole";
    // The key travels twice, in the query and in this header; the header carries it unescaped.
    EXPECT_EQ(seen.authorization, "Bearer web key/1");
    EXPECT_EQ(seen.body, "");
}

TEST_F(DeletionRequestTest, AServerErrorIsToldWithTheStatus) {
    server.status = 500;
    LogCapture log;
    OpenSettingsPopup().OnClickDeleteAnalyticsData();
    ASSERT_TRUE(UntilTold());
    // The player is told only the kind of failure; the status number goes to the log.
    EXPECT_EQ(GeneralMessage(), "Delete Data|Error sending user data deletion request: ProtocolError");
    EXPECT_TRUE(log.contains("Error deleting user data: ProtocolError"));
    EXPECT_TRUE(log.contains("500"));
}

TEST_F(DeletionRequestTest, AnUnreachableServiceIsToldAsAConnectionError) {
    // A port that was open and is no longer: nothing listens there.
    int port = 0;
    {
        // The inner scope destroys this server before its port is used; the fixture's own server
        // keeps running.
        DeletionServer gone;
        port = gone.port();
    }
    PopupController_Settings::deletionService.url = "http://127.0.0.1:" + std::to_string(port);
    OpenSettingsPopup().OnClickDeleteAnalyticsData();
    ASSERT_TRUE(UntilTold());
    EXPECT_EQ(GeneralMessage(), "Delete Data|Error sending user data deletion request: ConnectionError");
}

TEST_F(DeletionRequestTest, WithoutAnAddressNothingIsSentAndThePlayerIsTold) {
    PopupController_Settings::deletionService.url.clear();
    OpenSettingsPopup().OnClickDeleteAnalyticsData();
    Frame();
    EXPECT_EQ(GeneralMessage(),
              "Delete Data|Error sending user data deletion request: the deletion service is not set up");
    EXPECT_FALSE(analytics.collection) << "collection stops here all the same";
    EXPECT_EQ(analytics.resets, 1);
    EXPECT_EQ(server.seen().requests, 0);
}

TEST_F(DeletionRequestTest, BeforeTheIdentifierIsKnownNothingIsSent) {
    // OpenSettingsPopup would deliver the waiting analytics answers, identifier included, so the
    // popup is opened without it.
    GameObject* root = OpenSettings();
    ASSERT_NE(root, nullptr);
    auto* s = root->getComponent<PopupController_Settings>();
    Frame(); // started, the backend not answered yet
    ASSERT_EQ(s->installationId, "");
    s->OnClickDeleteAnalyticsData();
    Frame();
    EXPECT_EQ(GeneralMessage(), "Delete Data|Error sending user data deletion request: this installation's "
                                "identifier is not known yet");
    EXPECT_EQ(server.seen().requests, 0);
}

TEST_F(DeletionRequestTest, TheAddressEscapesEveryPart) {
    PopupController_Settings& s = OpenSettingsPopup();
    // Left unescaped, the slash would add a path segment, the question mark would start the query
    // early, and the hash would cut the key short.
    s.projectId = "a/b";
    s.installationId = "x?y";
    s.webApiKey = "k&=#";
    EXPECT_EQ(s.DeletionUrl(), server.base() + "/v1/projects/a%2Fb/installations/x%3Fy?key=k%26%3D%23");
}

} // namespace
} // namespace rm::test
