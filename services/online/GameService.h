#pragma once
// The phone's game service (sign-in with the platform's games account) as the game uses it:
// whether there is one here, its diagnostic log, its activation, the player's sign-in, the
// signed-in player's identifier and a one-time server-side access code for the game's
// backend. A platform provides one as a scene service (scene.setService<GameService>); on the
// desktop there is none and its stand-in (services/desktop/DesktopGameService) says so.
//
// The asynchronous calls complete later than the call, on the engine's main thread.
#include <functional>
#include <string>

namespace rm {

class GameService {
  public:
    virtual ~GameService() = default;

    // False where the platform has no such service: nothing else may be called then.
    virtual bool available() const = 0;
    virtual void setDiagnosticLogging(bool on) = 0;
    virtual void activate() = 0;
    // Signs the player in; `done` gets whether that worked.
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    // The signed-in player's identifier at the service.
    virtual std::string playerId() const = 0;
    // A server-side access code for the game's backend (a fresh one when `forceRefresh`); an
    // empty code when none could be had. A secret: never logged or stored.
    virtual void requestServerSideAccess(bool forceRefresh, std::function<void(std::string code)> done) = 0;
};

} // namespace rm
