#pragma once
// The desktop has no games account to sign in with: this stand-in says so (available() is
// false), so the sign-in is skipped and the game plays offline. Added to the scene, it
// registers itself as the scene's GameService.
#include "engine/scene/Component.h"
#include "services/online/GameService.h"

namespace rm {

class DesktopGameService : public Component, public GameService {
  public:
    bool available() const override { return false; }
    void setDiagnosticLogging(bool) override {}
    void activate() override {}
    // Never signs anyone in; answers at once, as a service that is not there.
    void authenticate(std::function<void(bool success)> done) override;
    std::string playerId() const override { return {}; }
    void requestServerSideAccess(bool forceRefresh, std::function<void(std::string code)> done) override;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace rm
