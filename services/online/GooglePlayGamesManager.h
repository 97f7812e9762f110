#pragma once
// Signs the player in once a start: the platform's game service authenticates them, hands out a
// server-side access code, and the game's backend turns that into a bearer token, which goes
// to the UserDataManager. Where there is no game service (the desktop) or no backend address is
// set, the sign-in is skipped with one log line and the game plays on offline; any failure
// after that is logged and not retried. The token lives in memory only and is never logged.
#include "engine/scene/Component.h"

#include <string>

namespace rm {

class GameService;
class UserDataManager;

class GooglePlayGamesManager : public Component {
  public:
    enum class State { NotStarted, Skipped, SigningIn, SignedIn, Failed };
    static const char* StateName(State s);

    // The backend's base address (the backendUrl setting), without a trailing slash.
    std::string serverUrl;
    // The bearer token once signed in; empty before, and when the backend gave none.
    std::string authToken;
    UserDataManager* userDataManager = nullptr;

    void Start() override;

    State state() const { return state_; }

  private:
    void OnAuthenticated(bool success);
    void OnAccessCode(const std::string& userId, const std::string& code);

    GameService* service_ = nullptr;
    State state_ = State::NotStarted;
};

} // namespace rm
