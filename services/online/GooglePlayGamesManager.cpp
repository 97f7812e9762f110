#include "services/online/GooglePlayGamesManager.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/online/AuthRequest.h"
#include "services/online/GameService.h"
#include "services/online/OnlineRequests.h"
#include "services/online/UserDataManager.h"

namespace rm {

const char* GooglePlayGamesManager::StateName(State s) {
    switch (s) {
    case State::NotStarted:
        return "notStarted";
    case State::Skipped:
        return "skipped";
    case State::SigningIn:
        return "signingIn";
    case State::SignedIn:
        return "signedIn";
    case State::Failed:
        return "failed";
    }
    return "?";
}

void GooglePlayGamesManager::Start() {
    if (!userDataManager)
        userDataManager = scene().findObjectOfType<UserDataManager>();
    service_ = scene().service<GameService>();
    if (!service_ || !service_->available()) {
        state_ = State::Skipped;
        log::info("Sign-in: no game service on this platform; playing offline");
        return;
    }
    if (serverUrl.empty()) {
        state_ = State::Skipped;
        log::info("Sign-in: no backend address is set; playing offline");
        return;
    }
    state_ = State::SigningIn;
    service_->setDiagnosticLogging(true);
    service_->activate();
    service_->authenticate([self = WeakRef<GooglePlayGamesManager>(this)](bool success) {
        if (GooglePlayGamesManager* m = self.get())
            m->OnAuthenticated(success);
    });
}

void GooglePlayGamesManager::OnAuthenticated(bool success) {
    if (!success) {
        // The player declined or the service failed: nothing more this run.
        state_ = State::Failed;
        log::info("Sign-in: the game service did not sign the player in");
        return;
    }
    const std::string userId = service_->playerId();
    service_->requestServerSideAccess(
        /*forceRefresh=*/true, [self = WeakRef<GooglePlayGamesManager>(this), userId](std::string code) {
            if (GooglePlayGamesManager* m = self.get())
                m->OnAccessCode(userId, code);
        });
}

void GooglePlayGamesManager::OnAccessCode(const std::string& userId, const std::string& code) {
    log::info("Google Play Games authentication successful");
    const AuthRequest auth{userId, code, "google", ""};
    auto request = WebRequest::postJson(serverUrl + "/login", auth.ToJSON());
    online::Bound(*request);
    WebRequests::attach(scene()).send(request, this, [this](const WebResponse& r) {
        if (!r.ok()) {
            state_ = State::Failed;
            log::warn("Failed to login: {}", r.error);
            return;
        }
        // The answer's token member; an answer without one (or not JSON) leaves it empty.
        authToken = online::StringMember(r.body, "token");
        if (userDataManager)
            userDataManager->SetAuthToken(authToken);
        if (authToken.empty()) {
            state_ = State::Failed;
            log::warn("Failed to login: the backend's answer carried no token");
            return;
        }
        state_ = State::SignedIn;
        log::info("Logged in successfully");
    });
}

} // namespace rm
