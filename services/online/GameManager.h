#pragma once
// The online services' start-up: makes sure the scene has a UserDataManager and adds the
// sign-in (GooglePlayGamesManager) beside itself, asks the analytics backend to check what it
// needs, and listens to the push messaging for the run. None of it holds the game up; each
// outcome is a log line. The registration token is never logged.
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"

#include <string>

namespace rm {

class AnalyticsService;
class GooglePlayGamesManager;
class UserDataManager;

class GameManager : public Component {
  public:
    // The backend's base address (the backendUrl setting), handed to the sign-in and the user
    // data when this wakes.
    std::string serverUrl;
    // The analytics backend, once its check said it is usable; null before and otherwise.
    AnalyticsService* app = nullptr;

    UserDataManager* userData() const { return userData_; }
    GooglePlayGamesManager* signIn() const { return signIn_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    UserDataManager* userData_ = nullptr;
    GooglePlayGamesManager* signIn_ = nullptr;
    Connection tokenReceived_;
    Connection messageReceived_;
};

} // namespace rm
