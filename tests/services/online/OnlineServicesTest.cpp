// The online services against a local stand-in for the backend and the maker's web site: the
// version manifest read leniently and what each answer leads to, the sign-in's exact request
// and its token (never logged), the user-data requests with their form bodies and bearer
// header, and the desktop, where there is no game service and the sign-in is skipped.
#include "BackendServer.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/desktop/DesktopAnalytics.h"
#include "services/desktop/DesktopGameService.h"
#include "services/online/AuthRequest.h"
#include "services/online/GameManager.h"
#include "services/online/GameService.h"
#include "services/online/GooglePlayGamesManager.h"
#include "services/online/MessagingService.h"
#include "services/online/ServerInfo.h"
#include "services/online/UserDataManager.h"
#include "services/online/VersionCheck.h"
#include "support/TestSupport.h"
#include "ui/settings/AnalyticsService.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

using namespace rm;
using namespace std::chrono_literals;

namespace {

// A fault also parses to `v` 0, so the number alone does not tell a fault from a manifest;
// `readable` therefore says whether `problem` must stay empty.
struct ManifestCase {
    const char* text;
    int v;
    bool readable;
};

class ServerInfoParse : public ::testing::TestWithParam<ManifestCase> {};

// Parsing hands back a value for every text here instead of throwing: a fault leaves `v` at 0 and
// puts its reason in `problem`. The text is streamed into each message, so a failing case can be
// told from its neighbours.
TEST_P(ServerInfoParse, ReadsAWholeNumberVAndAnythingElseAsZero) {
    const ServerInfo info = ServerInfo::CreateFromJSON(GetParam().text);
    EXPECT_EQ(info.v, GetParam().v) << GetParam().text;
    EXPECT_EQ(info.problem.empty(), GetParam().readable) << GetParam().text << ": " << info.problem;
}

// The number cases sit on the edges of a 32-bit int. 2147483647 is the largest and is read;
// -2147483649 is one below the smallest and is refused. 4294967301 is 2^32 + 5, which would turn
// into a believable 5 if it were cut down to 32 bits, just as 5.5 would if its fraction were
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Manifests, ServerInfoParse,
    ::testing::Values(ManifestCase{R"({"v":5})", 5, true},
                      ManifestCase{R"({"notes":"x","v":4,"extra":[1]})", 4, true},
                      ManifestCase{R"({"v":-3})", -3, true},
                      ManifestCase{R"({"v":2147483647})", 2147483647, true}, ManifestCase{R"({})", 0, false},
                      ManifestCase{R"({"v":null})", 0, false}, ManifestCase{R"({"v":"5"})", 0, false},
                      ManifestCase{R"({"v":5.5})", 0, false}, ManifestCase{R"({"v":4294967301})", 0, false},
                      ManifestCase{R"({"v":-2147483649})", 0, false}, ManifestCase{R"([5])", 0, false},
                      ManifestCase{"<html>down</html>", 0, false}, ManifestCase{"", 0, false}));

// The body is compared as text, so the order of the members and the lack of spaces count as well
// as the values. The quotes inside the code must come out escaped, and an empty clientId is still
// written.
TEST(AuthRequestBody, ListsItsMembersInOrderWithoutSpaces) {
    const AuthRequest a{"player-7", "code \"x\"", "google", ""};
    EXPECT_EQ(a.ToJSON(),
              R"({"userId":"player-7","idToken":"code \"x\"","authType":"google","clientId":""})");
}

// A game service that signs in as told, answering in the same call as the real one would later.
class FakeGameService : public Component, public GameService {
  public:
    // Read when authenticate() is called, so a test that wants a refusal sets it after AddOnline()
    // and before scene->start().
    bool signsIn = true;
    std::string code = "access-code-51";
    int authentications = 0;
    // Keeps the forceRefresh flag of the last access request, so a test can check that the sign-in
    // asked for a fresh code.
    bool forcedFresh = false;

    bool available() const override { return true; }
    void setDiagnosticLogging(bool) override {}
    void activate() override {}
    // `done` runs before this method returns, so the caller gets its answer while still inside its
    // own call. The count goes up first and is already right when the callback looks at it.
    void authenticate(std::function<void(bool)> done) override {
        ++authentications;
        done(signsIn);
    }
    std::string playerId() const override { return "player-7"; }
    void requestServerSideAccess(bool forceRefresh, std::function<void(std::string)> done) override {
        forcedFresh = forceRefresh;
        done(code);
    }
    // Registered under the interface type, the same key a real game service would use, so nothing
    // that looks it up needs to know about the fake.
    void Awake() override { scene().setService<GameService>(this); }
};

class OnlineServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared before the client is made, so that a proxy set on the developer's machine cannot
        // catch requests meant for the loopback server.
        test::ClearProxyEnvironment();
        ASSERT_GT(server.port(), 0);
        client = std::make_unique<WebClient>();
        scene = std::make_unique<Scene>();
        // The scene is given a plain pointer while the fixture keeps the ownership, so the client
        // has to outlive the scene.
        WebRequests::attach(*scene, client.get());
    }
    // The scene goes first because its requests still point at the client. Swapping the two lines
    // would leave the scene with a dangling pointer while it is being destroyed.
    void TearDown() override {
        scene.reset();
        client.reset();
    }
    // Frames until `condition` holds, in real time with a cap so a fault fails instead of hanging.
    template <class F> bool RunUntil(F condition) {
        // The cap is measured on the steady clock, so a change of the system time cannot shorten
        // or stretch it. The condition is tested before the first frame, so one that already holds
        // runs no frame at all.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Each pass moves the scene on by a fixed 1/60 second while only a little over a
            // millisecond may pass in reality. The sleep gives the server and the network time to
            // answer between frames.
            scene->tick(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Only prepares the check; the caller starts the scene and then calls CheckVersion(). With
    // thisVersion at 4, a manifest with 4 is up to date and one with 5 is newer.
    VersionCheck& AddVersionCheck(const std::string& url) {
        auto* check = scene->createObject("Online")->addComponent<VersionCheck>();
        check->manifestUrl = url;
        check->thisVersion = 4;
        check->onNewerVersion = [this] { ++updatePrompts; };
        return *check;
    }
    // Puts the game service, fake or desktop, into the scene before the manager that depends on
    // it. The scene is not started here, so the caller can still change the fake or the manager.
    GameManager& AddOnline(bool withGameService = true) {
        if (withGameService)
            service = scene->createObject("GameService")->addComponent<FakeGameService>();
        else
            scene->createObject("DesktopServices")->addComponent<DesktopGameService>();
        auto* game = scene->createObject("OnlineServices")->addComponent<GameManager>();
        game->serverUrl = server.url();
        return *game;
    }
    // Frames until the sign-in has started and ended, one way or the other.
    bool SignInSettled(GameManager& game) {
        using State = GooglePlayGamesManager::State;
        // Both early states must be excluded: right after the start the sign-in may still be
        // NotStarted, and stopping there would end the wait too soon. SignedIn, Failed and Skipped
        // all count as settled, so the caller still has to check which one it was.
        return RunUntil([&] {
            const State s = game.signIn()->state();
            return s != State::NotStarted && s != State::SigningIn;
        });
    }
    // Looks for the fake's access code and for the token used in the login answers. It sees only
    // what has been logged so far, so it belongs after the steps it is meant to cover.
    void ExpectNoSecretLogged() {
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("access-code-51"), std::string::npos) << line;
            EXPECT_EQ(line.find("tok-9f3"), std::string::npos) << line;
        }
    }

    // Declared first and so destroyed last: the capture is still in place while the server, the
    // client and the scene go away.
    test::LogCapture log;
    test::BackendServer server;
    std::unique_ptr<WebClient> client;
    std::unique_ptr<Scene> scene;
    // Set by AddOnline() only when the fake is used. It stays null in the desktop tests, which
    // must not touch it.
    FakeGameService* service = nullptr;
    int updatePrompts = 0;
};

// `logged` is a part of the expected log text, not a whole line. `body` is a std::string because
// one case builds its text at run time.
struct VersionCase {
    int status;
    std::string body;
    VersionCheck::Result result;
    int prompts;
    const char* logged;
};

class VersionCheckAnswers : public OnlineServicesTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckAnswers, OnlyANewerVOpensTheUpdatePromptAndEveryFaultIsLogged) {
    const VersionCase& c = GetParam();
    // The answer is set before the check starts, so the request cannot reach the server ahead of
    // it.
    server.answer("/rustmere.json", {c.status, c.body});
    VersionCheck& check = AddVersionCheck(server.url("/rustmere.json"));
    scene->start();
    check.CheckVersion();
    ASSERT_TRUE(RunUntil([&] { return check.result() != VersionCheck::Result::Checking; }));
    EXPECT_EQ(check.result(), c.result);
    EXPECT_EQ(updatePrompts, c.prompts);
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/rustmere.json");
    // The first check has settled by now, so this call could start another one; the count of
    // requests must stay at one.
    check.CheckVersion();
    EXPECT_EQ(server.seen().size(), 1u) << "once a start";
}

// Two of the faults carry a version 9 that would open the prompt if it were believed. With HTTP
// 500 the status decides and the body does not count. The 200000 leading spaces are valid JSON
// whitespace, so it is the limit of 65536 bytes that makes that answer fail, not its syntax.
INSTANTIATE_TEST_SUITE_P(
    Answers, VersionCheckAnswers,
    ::testing::Values(VersionCase{200, R"({"v":4})", VersionCheck::Result::UpToDate, 0,
                                  R"(Version check: {"v":4})"},
                      VersionCase{200, R"({"v":5})", VersionCheck::Result::Newer, 1, "version 5 is out"},
                      VersionCase{200, R"({"v":"5"})", VersionCheck::Result::Failed, 0, "not a whole number"},
                      VersionCase{200, R"({"version":9})", VersionCheck::Result::Failed, 0, "has no v"},
                      VersionCase{200, "Service Unavailable", VersionCheck::Result::Failed, 0, "is not JSON"},
                      VersionCase{500, R"({"v":9})", VersionCheck::Result::Failed, 0, "HTTP 500"},
                      VersionCase{200, std::string(200000, ' ') + R"({"v":9})", VersionCheck::Result::Failed,
                                  0, "Response larger than 65536 bytes"}));

TEST_F(OnlineServicesTest, AnUnreachableSiteIsLoggedAndOpensNothing) {
    // Port 9 on the loopback: nothing listens there.
    VersionCheck& check = AddVersionCheck("http://127.0.0.1:9/rustmere.json");
    scene->start();
    check.CheckVersion();
    ASSERT_TRUE(RunUntil([&] { return check.result() != VersionCheck::Result::Checking; }));
    EXPECT_EQ(check.result(), VersionCheck::Result::Failed);
    EXPECT_EQ(updatePrompts, 0);
    // Exactly one line for the whole failure: neither silence nor a message on every frame that
    // follows.
    EXPECT_EQ(log.count("Version check: "), 1u);
}

TEST_F(OnlineServicesTest, ASlowServerNeverHoldsAFrameAndIsGivenUpAfterTheTimeout) {
    server.answer("/rustmere.json", {200, R"({"v":9})"});
    // The server keeps the answer back until release(), so the check can end only through its own
    // timeout. The held body says version 9, which makes a prompt the sign that it got through
    // after all.
    server.hold("/rustmere.json");
    VersionCheck& check = AddVersionCheck(server.url("/rustmere.json"));
    check.timeout = 300ms;
    scene->start();
    check.CheckVersion();
    const auto before = std::chrono::steady_clock::now();
    scene->tick(1.0f / 60);
    // The limit of 100 ms lies well under the timeout of 300 ms, so a frame that blocked until the
    // request gave up would be caught. It is still wide enough for a slow test machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms) << "a frame waits for no answer";
    EXPECT_EQ(check.result(), VersionCheck::Result::Checking);
    ASSERT_TRUE(RunUntil([&] { return check.result() != VersionCheck::Result::Checking; }));
    EXPECT_EQ(check.result(), VersionCheck::Result::Failed);
    EXPECT_EQ(updatePrompts, 0);
    server.release();
}

TEST_F(OnlineServicesTest, WithoutAManifestAddressNothingIsAsked) {
    VersionCheck& check = AddVersionCheck("");
    scene->start();
    check.CheckVersion();
    // Off is reached inside the call itself, which is why no frame is run before looking.
    EXPECT_EQ(check.result(), VersionCheck::Result::Off);
    EXPECT_TRUE(server.seen().empty());
}

// Follows one token all the way: the fake's code goes out in the login, the answer's token lands
// in the sign-in and in the user data, and the later requests carry it in their header.
TEST_F(OnlineServicesTest, SignInPostsTheExactLoginAndHandsTheTokenToTheUserData) {
    server.answer("/login", {200, R"({"expires":3600,"token":"tok-9f3"})"});
    GameManager& game = AddOnline();
    scene->start();
    ASSERT_NE(game.signIn(), nullptr);
    ASSERT_TRUE(SignInSettled(game));
    EXPECT_EQ(game.signIn()->state(), GooglePlayGamesManager::State::SignedIn);
    EXPECT_EQ(game.signIn()->authToken, "tok-9f3");
    EXPECT_TRUE(game.userData()->HasAuthToken());
    EXPECT_TRUE(service->forcedFresh);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/login");
    EXPECT_EQ(seen[0].contentType, "application/json");
    // player-7 and access-code-51 come from the fake service, so this also shows that its id and
    // code reach the right members.
    EXPECT_EQ(seen[0].body,
              R"({"userId":"player-7","idToken":"access-code-51","authType":"google","clientId":""})");
    EXPECT_EQ(log.count("Google Play Games authentication successful"), 1u);
    EXPECT_EQ(log.count("Logged in successfully"), 1u);
    ExpectNoSecretLogged();

    // The user data rides on that token.
    game.userData()->StoreUserData("player-7", "yard & 3 cars");
    ASSERT_TRUE(RunUntil([&] { return log.contains("User data stored successfully"); }));
    // Set only now, after the store request has finished. The answer's `data` is what must show up
    // in retrievedData(), without the JSON around it.
    server.answer("/retrieveUserData", {200, R"({"userId":"player-7","data":"yard & 3 cars","v":1})"});
    game.userData()->RetrieveUserData("player-7");
    ASSERT_TRUE(RunUntil([&] { return !game.userData()->retrievedData().empty(); }));
    EXPECT_EQ(game.userData()->retrievedData(), "yard & 3 cars");
    // The server's list keeps growing over the test: index 0 is the login checked above, 1 the
    // store and 2 the retrieval.
    const auto all = server.seen();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].method, "POST");
    EXPECT_EQ(all[1].path, "/storeUserData");
    EXPECT_EQ(all[1].contentType, "application/x-www-form-urlencoded");
    // The ampersand has to become %26, or the server would read the rest of the text as another
    // form field. Spaces are expected as %20 rather than as a plus sign.
    EXPECT_EQ(all[1].body, "userId=player-7&data=yard%20%26%203%20cars");
    EXPECT_EQ(all[1].authorization, "Bearer tok-9f3");
    EXPECT_EQ(all[2].path, "/retrieveUserData");
    EXPECT_EQ(all[2].body, "userId=player-7");
    EXPECT_EQ(all[2].authorization, "Bearer tok-9f3");
    EXPECT_EQ(log.count("User data retrieved: yard & 3 cars"), 1u);
    // Checked a second time because the requests made since then carried the token and wrote log
    // lines of their own.
    ExpectNoSecretLogged();
}

struct LoginCase {
    int status;
    const char* body;
    const char* logged;
};

class SignInFailures : public OnlineServicesTest, public ::testing::WithParamInterface<LoginCase> {};

// Whatever goes wrong, the outcome has the same shape: state Failed, no token in the sign-in or
// the user data, and the reason logged once.
TEST_P(SignInFailures, LeaveTheTokenEmptyAndAreLogged) {
    server.answer("/login", {GetParam().status, GetParam().body});
    GameManager& game = AddOnline();
    scene->start();
    ASSERT_TRUE(SignInSettled(game));
    EXPECT_EQ(game.signIn()->state(), GooglePlayGamesManager::State::Failed);
    EXPECT_EQ(game.signIn()->authToken, "");
    EXPECT_FALSE(game.userData()->HasAuthToken());
    EXPECT_EQ(log.count(GetParam().logged), 1u) << GetParam().logged;
    EXPECT_EQ(log.count("Logged in successfully"), 0u);
    ExpectNoSecretLogged();
}

// The last case has a well-formed token in an HTTP 500 answer, which must be ignored because of
// its status. The token 42 is a number and is refused instead of being turned into text.
INSTANTIATE_TEST_SUITE_P(Answers, SignInFailures,
                         ::testing::Values(LoginCase{200, R"({"user":"player-7"})", "carried no token"},
                                           LoginCase{200, "not json", "carried no token"},
                                           LoginCase{200, R"({"token":42})", "carried no token"},
                                           LoginCase{500, R"({"token":"tok-9f3"})",
                                                     "Failed to login: HTTP 500"}));

TEST_F(OnlineServicesTest, APlayerTheGameServiceDoesNotSignInSendsNothing) {
    GameManager& game = AddOnline();
    // AddOnline() has created the fake but the scene has not started, so the sign-in will meet the
    // refusal on its first try.
    service->signsIn = false;
    scene->start();
    ASSERT_TRUE(SignInSettled(game));
    EXPECT_EQ(game.signIn()->state(), GooglePlayGamesManager::State::Failed);
    EXPECT_EQ(service->authentications, 1);
    // One more frame after the failure, so that a login sent late would have a chance to go out
    // before the server is checked.
    scene->tick(1.0f / 60);
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(OnlineServicesTest, OnTheDesktopTheSignInIsSkippedWithOneLineAndNothingIsSent) {
    GameManager& game = AddOnline(/*withGameService=*/false);
    scene->start();
    scene->tick(1.0f / 60);
    EXPECT_EQ(game.signIn()->state(), GooglePlayGamesManager::State::Skipped);
    EXPECT_EQ(log.count("Sign-in: "), 1u);
    EXPECT_EQ(log.count("no game service on this platform"), 1u);
    EXPECT_EQ(game.signIn()->authToken, "");
    EXPECT_TRUE(server.seen().empty());
}

// The manager is used on its own here, with no sign-in to hand it a token.
TEST_F(OnlineServicesTest, UserDataWithoutATokenStillSendsTheBearerHeader) {
    auto* data = scene->createObject("UserData")->addComponent<UserDataManager>();
    data->serverUrl = server.url();
    scene->start();
    data->StoreUserData("p", "x");
    // Waits for both ends: the request has reached the server and its answer has been handled in a
    // frame.
    ASSERT_TRUE(RunUntil([&] { return !server.seen().empty() && log.contains("User data stored"); }));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].hasAuthorization);
    // "Bearer " with the empty token; the server may drop the trailing blank.
    EXPECT_EQ(seen[0].authorization.rfind("Bearer", 0), 0u) << seen[0].authorization;
}

TEST_F(OnlineServicesTest, RetrievedUserDataIsKeptWholeAndLoggedByItsStart) {
    auto* data = scene->createObject("UserData")->addComponent<UserDataManager>();
    data->serverUrl = server.url();
    scene->start();
    // Far larger than a log line may be, which separates the two promises: the data is kept to the
    // last byte, while the log shows its start and the length.
    const std::string big(100000, 'y');
    server.answer("/retrieveUserData", {200, R"({"userId":"p","data":")" + big + R"("})"});
    data->RetrieveUserData("p");
    ASSERT_TRUE(RunUntil([&] { return !data->retrievedData().empty(); }));
    EXPECT_EQ(data->retrievedData(), big);
    ASSERT_EQ(log.count("User data retrieved: "), 1u);
    EXPECT_EQ(log.count("(100000 bytes)"), 1u);
    for (const std::string& line : log.lines())
        EXPECT_LT(line.size(), 400u) << line.substr(0, 200);
}

// Only registers itself; the test plays the messaging system by firing the inherited events by
// hand.
class FakeMessaging : public Component, public MessagingService {
  public:
    void Awake() override { scene().setService<MessagingService>(this); }
};

TEST_F(OnlineServicesTest, TheStartUpTakesTheAnalyticsOnceUsableAndLogsMessagesButNotTheToken) {
    test::TempDir folder;
    GameObject* platform = scene->createObject("Platform");
    platform->addComponent<DesktopAnalytics>()->dataFolder = folder.path();
    auto* messaging = platform->addComponent<FakeMessaging>();
    GameManager& game = AddOnline(/*withGameService=*/false);
    scene->start();
    // The analytics may need some frames before they are usable, so `app` is waited for rather
    // than expected right after the start.
    ASSERT_TRUE(RunUntil([&] { return game.app != nullptr; }));
    EXPECT_EQ(game.app, scene->service<AnalyticsService>());

    messaging->tokenReceived.invoke("device-token-77");
    messaging->messageReceived.invoke("yard-news");
    EXPECT_EQ(log.count("Received a new message from: yard-news"), 1u);
    // The arrival of the token is logged, but the loop below makes sure its value is in none of
    // the lines.
    EXPECT_EQ(log.count("registration token"), 1u);
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("device-token-77"), std::string::npos) << line;

    // Gone with the start-up: the events reach nobody.
    scene->destroy(&game.gameObject());
    // The messaging component sits on the Platform object and survives, so its event can still be
    // fired after this frame. A handler left connected would then log late-sender.
    scene->tick(1.0f / 60);
    messaging->messageReceived.invoke("late-sender");
    EXPECT_EQ(log.count("late-sender"), 0u);
}

} // namespace
