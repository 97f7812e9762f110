#include "engine/net/WebRequests.h"

#include "LocalServer.h"
#include "engine/net/WaitForRequest.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace rm;
using namespace std::chrono_literals;

namespace {

// Waits (in real time, with a generous cap so a broken build fails instead of hanging) for a
// condition that another thread makes true.
template <class F> bool eventually(F condition) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// A local port with nothing listening: bound, never listened on, held for the test.
class ClosedPort {
  public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

class WebRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ClearProxyEnvironment();
        ASSERT_GT(server.port(), 0);
        client = std::make_unique<WebClient>();
        scene = std::make_unique<Scene>();
        web = &WebRequests::attach(*scene, client.get());
        scene->start();
    }
    void TearDown() override {
        scene.reset();
        client.reset();
    }

    // Runs frames until the request has been delivered.
    bool runUntilDone(const std::shared_ptr<WebRequest>& r) {
        return eventually([&] {
            scene->tick(1.0f / 60);
            return r->done();
        });
    }
    std::shared_ptr<WebRequest> sendAndWait(const std::shared_ptr<WebRequest>& r) {
        web->send(r);
        EXPECT_TRUE(runUntilDone(r)) << r->url();
        return r;
    }

    test::LocalServer server;
    std::unique_ptr<WebClient> client;
    std::unique_ptr<Scene> scene;
    WebRequests* web = nullptr;
};

TEST_F(WebRequestsTest, AttachIsOncePerScene) {
    EXPECT_EQ(&WebRequests::attach(*scene, client.get()), web);
    EXPECT_EQ(WebRequests::of(*scene), web);
    Scene other;
    EXPECT_EQ(WebRequests::of(other), nullptr);
}

TEST_F(WebRequestsTest, GetBringsBackStatusBodyAndHeaders) {
    auto r = WebRequest::get(server.url("/hello"));
    r->setHeader("Authorization", "Bearer tok-1");
    sendAndWait(r);
    const WebResponse& res = r->response();
    EXPECT_EQ(res.result, WebResult::Success);
    EXPECT_TRUE(res.ok());
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "hello yard");
    EXPECT_EQ(res.error, "");
    EXPECT_EQ(res.header("x-rustmere-test"), "yes");
    EXPECT_EQ(res.header("Content-Type"), "text/plain");
    EXPECT_EQ(res.header("X-Seen-Authorization"), "Bearer tok-1");
    EXPECT_EQ(server.seen().method, "GET");
}

TEST_F(WebRequestsTest, JsonBodyArrivesIntact) {
    std::string body =
        R"({"userId":"p 42","idToken":"a\"b\\c\n","authType":"google","clientId":"","name":"Zoë ⛽"})";
    auto r = sendAndWait(WebRequest::postJson(server.url("/echo"), body));
    EXPECT_TRUE(r->response().ok()) << r->response().error;
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(r->response().body, body);
}

TEST_F(WebRequestsTest, FormFieldsAreEscapedAndDecodeToWhatWasSent) {
    std::string data = "{\"money\":1200,\"note\":\"a&b=c+d %25 ü\"}";
    auto r = WebRequest::postForm(server.url("/echo"), {{"userId", "p 42&admin=1"}, {"data", data}});
    r->setHeader("Authorization", "Bearer ");
    sendAndWait(r);
    EXPECT_TRUE(r->response().ok()) << r->response().error;
    auto seen = server.seen();
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body.find(' '), std::string::npos) << seen.body;
    ASSERT_EQ(seen.params.count("userId"), 1u);
    EXPECT_EQ(seen.params.find("userId")->second, "p 42&admin=1");
    EXPECT_EQ(seen.params.find("data")->second, data);
    EXPECT_EQ(seen.params.count("admin"), 0u);
}

TEST_F(WebRequestsTest, DeleteSendsPathQueryAndHeaderWithoutABody) {
    auto r = WebRequest::del(server.url("/v1/projects/1234/installations/inst-9?key=web-key"));
    r->setHeader("Authorization", "Bearer web-key");
    sendAndWait(r);
    EXPECT_TRUE(r->response().ok()) << r->response().error;
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "DELETE");
    EXPECT_EQ(seen.path, "/v1/projects/1234/installations/inst-9");
    EXPECT_EQ(seen.key, "web-key");
    EXPECT_EQ(seen.authorization, "Bearer web-key");
    EXPECT_EQ(seen.body, "");
}

TEST_F(WebRequestsTest, ErrorStatusIsAProtocolErrorThatKeepsTheBody) {
    auto r = sendAndWait(WebRequest::get(server.url("/fail")));
    const WebResponse& res = r->response();
    EXPECT_EQ(res.result, WebResult::ProtocolError);
    EXPECT_TRUE(res.httpError());
    EXPECT_FALSE(res.transportFailed());
    EXPECT_EQ(res.status, 500);
    EXPECT_EQ(res.body, "boom");
    EXPECT_EQ(res.error, "HTTP 500 Internal Server Error");
}

TEST_F(WebRequestsTest, UnreachableServerIsATransportErrorWithNoStatus) {
    ClosedPort closed;
    auto r =
        sendAndWait(WebRequest::get("http://127.0.0.1:" + std::to_string(closed.port()) + "/rustmere.json"));
    const WebResponse& res = r->response();
    EXPECT_EQ(res.result, WebResult::ConnectionError);
    EXPECT_TRUE(res.transportFailed());
    EXPECT_EQ(res.status, 0);
    EXPECT_FALSE(res.error.empty());
    EXPECT_NE(res.error.find(std::to_string(closed.port())), std::string::npos)
        << res.error; // curl's own text
    EXPECT_EQ(res.error.rfind("HTTP", 0), std::string::npos);
}

TEST_F(WebRequestsTest, NonWebAddressesAreRefused) {
    auto r = sendAndWait(WebRequest::get("file:///etc/passwd"));
    EXPECT_EQ(r->response().result, WebResult::ConnectionError);
    EXPECT_EQ(r->response().body, "");
}

TEST_F(WebRequestsTest, TimeoutIsATransportError) {
    auto r = WebRequest::get(server.url("/slow"));
    r->setTimeout(300ms);
    sendAndWait(r);
    EXPECT_EQ(r->response().result, WebResult::ConnectionError);
    EXPECT_EQ(r->response().status, 0);
    EXPECT_NE(r->response().error.find("timed out"), std::string::npos) << r->response().error;
}

TEST_F(WebRequestsTest, OversizedAnswerIsCutOffAsAnError) {
    auto r = WebRequest::get(server.url("/big"));
    r->setMaxResponseBytes(1000);
    sendAndWait(r);
    EXPECT_EQ(r->response().result, WebResult::ConnectionError);
    EXPECT_NE(r->response().error.find("larger than 1000"), std::string::npos) << r->response().error;
    EXPECT_EQ(r->response().body, "");
}

TEST_F(WebRequestsTest, ContinuationRunsOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> ranOn;
    long status = 0;
    auto r = WebRequest::get(server.url("/hello"));
    web->send(r, [&](const WebResponse& res) {
        ranOn = std::this_thread::get_id();
        status = res.status;
    });
    // The answer has arrived and waits in the queue; nothing has run yet.
    ASSERT_TRUE(eventually([&] { return web->waiting() > 0; }));
    EXPECT_FALSE(ranOn.has_value());
    EXPECT_FALSE(r->done());
    EXPECT_EQ(r->response().result, WebResult::InProgress);

    scene->tick(1.0f / 60);
    ASSERT_TRUE(ranOn.has_value());
    EXPECT_EQ(*ranOn, mainThread);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(r->done());
    EXPECT_EQ(web->inFlight(), 0u);
}

TEST_F(WebRequestsTest, ContinuationOfADestroyedOwnerIsDroppedQuietly) {
    struct Popup : Component {};
    GameObject* object = scene->createObject("PopupSettings");
    auto* owner = object->addComponent<Popup>();
    bool ran = false;
    auto r = WebRequest::get(server.url("/slow"));
    web->send(r, owner, [&](const WebResponse&) { ran = true; });
    ASSERT_TRUE(eventually([&] { return server.slowArrived() > 0; }));
    scene->destroy(object);
    scene->tick(1.0f / 60); // the object goes at the end of this frame
    test::LogCapture log;
    server.openGate();
    ASSERT_TRUE(runUntilDone(r));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(r->response().ok());
    for (auto& line : log.lines())
        EXPECT_EQ(line.find("fail"), std::string::npos) << line;
}

TEST_F(WebRequestsTest, ContinuationOfALiveOwnerRuns) {
    struct Popup : Component {};
    auto* owner = scene->createObject("PopupSettings")->addComponent<Popup>();
    bool ran = false;
    auto r = WebRequest::get(server.url("/hello"));
    web->send(r, owner, [&](const WebResponse&) { ran = true; });
    ASSERT_TRUE(runUntilDone(r));
    EXPECT_TRUE(ran);
}

struct VersionCheck : Component {
    std::string url;
    bool finished = false;
    long status = -1;
    std::string body;
    explicit VersionCheck(std::string u) : url(std::move(u)) {}
    void Start() override { startRoutine(check()); }
    Routine check() {
        auto request = WebRequest::get(url);
        WebRequests::attach(scene()).send(request);
        co_await WaitForRequest{request};
        status = request->response().status;
        body = request->response().body;
        finished = true;
    }
};

TEST_F(WebRequestsTest, RoutineWaitsForTheAnswer) {
    auto* check = scene->createObject("DataManager")->addComponent<VersionCheck>(server.url("/hello"));
    ASSERT_TRUE(eventually([&] {
        scene->tick(1.0f / 60);
        return check->finished;
    }));
    EXPECT_EQ(check->status, 200);
    EXPECT_EQ(check->body, "hello yard");
}

TEST_F(WebRequestsTest, WaitingForARequestNeverSentDoesNotHang) {
    test::LogCapture log;
    struct Waiter : Component {
        bool finished = false;
        void Start() override { startRoutine(run()); }
        Routine run() {
            co_await WaitForRequest{WebRequest::get("http://127.0.0.1:1/")};
            finished = true;
        }
    };
    auto* w = scene->createObject("Waiter")->addComponent<Waiter>();
    scene->tick(1.0f / 60);
    scene->tick(1.0f / 60);
    EXPECT_TRUE(w->finished);
    EXPECT_TRUE(log.contains("never sent"));
}

TEST_F(WebRequestsTest, AbortEndsARequestThatIsWaitingForTheServer) {
    auto r = WebRequest::get(server.url("/slow"));
    web->send(r);
    ASSERT_TRUE(eventually([&] { return server.slowArrived() > 0; }));
    r->abort();
    ASSERT_TRUE(runUntilDone(r));
    EXPECT_EQ(r->response().result, WebResult::ConnectionError);
    EXPECT_EQ(r->response().error, "Request aborted");
}

TEST_F(WebRequestsTest, SendingTwiceIsIgnored) {
    test::LogCapture log;
    int calls = 0;
    auto r = WebRequest::get(server.url("/hello"));
    web->send(r, [&](const WebResponse&) { ++calls; });
    web->send(r, [&](const WebResponse&) { ++calls; });
    ASSERT_TRUE(runUntilDone(r));
    for (int i = 0; i < 5; ++i)
        scene->tick(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("sent twice"));
}

// Shutting down with a request in flight returns without waiting for the request's timeout
// (ten minutes here: if it waited, the test run's own time limit would fail it).
TEST_F(WebRequestsTest, ShuttingDownWithARequestInFlightAbortsIt) {
    auto r = WebRequest::get(server.url("/slow"));
    r->setTimeout(600s);
    bool ran = false;
    web->send(r, [&](const WebResponse&) { ran = true; });
    ASSERT_TRUE(eventually([&] { return server.slowArrived() > 0; }));

    scene.reset(); // the WebRequests object goes with its scene
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->response().error, "Request aborted");
    client->shutdown();
    EXPECT_EQ(client->active(), 0u);
    EXPECT_FALSE(ran);
}

TEST_F(WebRequestsTest, ShutDownClientFinishesNewRequestsAtOnce) {
    client->shutdown();
    auto r = WebRequest::get(server.url("/hello"));
    web->send(r);
    ASSERT_TRUE(runUntilDone(r));
    EXPECT_EQ(r->response().result, WebResult::ConnectionError);
}

} // namespace
