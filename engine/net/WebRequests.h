#pragma once
// The scene's door to the web. It sends requests through a WebClient (off the main thread)
// and runs their completions on the main thread: finished requests wait in a MainThreadQueue
// that this scene system drains once per frame, before any Update. So a callback can touch
// popups, preferences and records freely, and a routine's `co_await WaitForRequest{r}` wakes
// in the frame the answer is delivered.
//
// It lives on its own object "WebRequests" in the scene: attach() makes it (once) and returns
// it. Destroying it (or the scene) aborts what it has in flight; those requests read as done
// with a ConnectionError and their callbacks are dropped.
#include "engine/net/WebRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace rm {

class MainThreadQueue;
class WebClient;

class WebRequests : public Component, public SceneSystem {
  public:
    // The scene's WebRequests, made on first use. `client` defaults to WebClient::shared().
    static WebRequests& attach(Scene& scene, WebClient* client = nullptr);
    // The scene's WebRequests, or null before attach().
    static WebRequests* of(const Scene& scene);

    explicit WebRequests(WebClient& client);
    ~WebRequests() override;

    using Callback = std::function<void(const WebResponse&)>;
    // Starts the request. `done` runs on the main thread when the answer is delivered.
    void send(const std::shared_ptr<WebRequest>& request, Callback done = {});
    // The same, but `done` is dropped quietly if `owner` has been destroyed by then.
    void send(const std::shared_ptr<WebRequest>& request, Component* owner, Callback done);

    // Delivers what has finished: runs the callbacks on the calling (main) thread. The scene
    // calls this each frame; a test without a frame loop may call it directly.
    size_t deliver();
    // Sent and not delivered yet.
    size_t inFlight() const { return pending_.size(); }
    // Finished on the network thread, waiting for the next deliver().
    size_t waiting() const;

    void preUpdate(Scene&) override { deliver(); }
    void OnDestroy() override { shutDown(); }

  private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        WeakRef<Component> owner;
        bool hasOwner = false;
        Callback done;
    };
    void complete(std::uint64_t id, WebResponse response);
    void shutDown();

    WebClient& client_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::uint64_t next_ = 1;
    Scene* scene_ = nullptr;
    bool shutDown_ = false;
};

} // namespace rm
