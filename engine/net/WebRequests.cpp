#include "engine/net/WebRequests.h"

#include "engine/core/Log.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/WebClient.h"

#include <exception>

namespace rm {

WebRequests& WebRequests::attach(Scene& scene, WebClient* client) {
    if (WebRequests* existing = of(scene))
        return *existing;
    GameObject* object = scene.createObject("WebRequests");
    auto* w = object->addComponent<WebRequests>(client ? *client : WebClient::shared());
    w->scene_ = &scene;
    scene.addSystem(w);
    scene.setService<WebRequests>(w);
    return *w;
}

WebRequests* WebRequests::of(const Scene& scene) {
    return scene.service<WebRequests>();
}

WebRequests::WebRequests(WebClient& client) : client_(client), queue_(std::make_shared<MainThreadQueue>()) {}

WebRequests::~WebRequests() {
    shutDown();
}

void WebRequests::send(const std::shared_ptr<WebRequest>& request, Callback done) {
    if (!request) {
        log::error("WebRequests: asked to send no request");
        return;
    }
    if (shutDown_) {
        log::error("WebRequests: {} {} sent after shut-down; dropped", request->methodName(), request->url());
        if (request->markSent()) {
            WebResponse r;
            r.result = WebResult::ConnectionError;
            r.error = "Request aborted";
            request->complete(std::move(r));
        }
        return;
    }
    if (!request->markSent()) {
        log::error("WebRequests: {} {} was sent twice; the second send is ignored", request->methodName(),
                   request->url());
        return;
    }
    std::uint64_t id = next_++;
    pending_[id] = Pending{request, {}, false, std::move(done)};
    std::weak_ptr<MainThreadQueue> queue = queue_;
    // Runs on the network thread: only hand the answer over.
    client_.start(request, [queue, id, this](WebResponse response) {
        if (auto q = queue.lock())
            q->post([this, id, r = std::move(response)]() mutable { complete(id, std::move(r)); });
    });
}

void WebRequests::send(const std::shared_ptr<WebRequest>& request, Component* owner, Callback done) {
    std::uint64_t id = next_;
    send(request, std::move(done));
    if (auto it = pending_.find(id); it != pending_.end()) {
        it->second.owner = WeakRef<Component>(owner);
        it->second.hasOwner = true;
    }
}

size_t WebRequests::deliver() {
    return shutDown_ ? 0 : queue_->drain();
}

size_t WebRequests::waiting() const {
    return queue_->pending();
}

void WebRequests::complete(std::uint64_t id, WebResponse response) {
    auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    Pending p = std::move(it->second);
    pending_.erase(it);
    p.request->complete(std::move(response));
    if (!p.done)
        return;
    if (p.hasOwner && !p.owner) {
        log::debug("WebRequests: the owner of {} {} is gone; its continuation is dropped",
                   p.request->methodName(), p.request->url());
        return;
    }
    try {
        p.done(p.request->response());
    } catch (const std::exception& e) {
        log::error("The continuation of {} {} failed: {}", p.request->methodName(), p.request->url(),
                   e.what());
    } catch (...) {
        log::error("The continuation of {} {} failed", p.request->methodName(), p.request->url());
    }
}

void WebRequests::shutDown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    queue_->close();
    for (auto& [id, p] : pending_) {
        p.request->abort();
        WebResponse r;
        r.result = WebResult::ConnectionError;
        r.error = "Request aborted";
        p.request->complete(std::move(r));
    }
    pending_.clear();
    if (scene_) {
        scene_->removeSystem(this);
        if (scene_->service<WebRequests>() == this)
            scene_->setService<WebRequests>(nullptr);
        scene_ = nullptr;
    }
}

} // namespace rm
