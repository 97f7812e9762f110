#include "services/online/GameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/online/GooglePlayGamesManager.h"
#include "services/online/MessagingService.h"
#include "services/online/UserDataManager.h"
#include "ui/settings/AnalyticsService.h"

namespace rm {

void GameManager::Awake() {
    userData_ = scene().findObjectOfType<UserDataManager>(true);
    if (!userData_)
        userData_ = gameObject().addComponent<UserDataManager>();
    signIn_ = gameObject().addComponent<GooglePlayGamesManager>();
    signIn_->userDataManager = userData_;
    signIn_->serverUrl = serverUrl;
    if (userData_->serverUrl.empty())
        userData_->serverUrl = serverUrl;
}

void GameManager::Start() {
    if (AnalyticsService* analytics = scene().service<AnalyticsService>()) {
        analytics->checkAndFixDependencies([self = WeakRef<GameManager>(this), analytics](bool available) {
            GameManager* m = self.get();
            if (!m)
                return;
            if (!available) {
                log::warn("Could not resolve all analytics dependencies: {}", "unavailable");
                return;
            }
            m->app = analytics;
        });
    } else {
        log::info("Online: no analytics backend in this scene");
    }
    if (MessagingService* messaging = scene().service<MessagingService>()) {
        tokenReceived_ = messaging->tokenReceived.connect(
            [](const std::string&) { log::info("Received a registration token for messages"); });
        messageReceived_ = messaging->messageReceived.connect(
            [](const std::string& sender) { log::info("Received a new message from: {}", sender); });
    }
}

void GameManager::OnDestroy() {
    tokenReceived_.reset();
    messageReceived_.reset();
}

} // namespace rm
