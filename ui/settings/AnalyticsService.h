#pragma once
// The analytics backend as the game uses it: its start-up check, this installation's
// identifier, the collection switch and the reset of what was collected here. A platform
// provides one as a scene service (scene.setService<AnalyticsService>), the desktop its
// adapter (services/desktop/DesktopAnalytics).
//
// The asynchronous calls complete later than the call, never inside it, and on the engine's
// main thread, so a completion may touch popups and preferences.
//
// It is declared here, beside its first user (the settings popup), because the user interface
// sits below the services module and may not reach up into it; the services and the platforms
// implement it.
#include <functional>
#include <optional>
#include <string>

namespace rm {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    // Checks (and where it can, repairs) what the backend needs on this device. `done` gets
    // whether it is usable.
    virtual void checkAndFixDependencies(std::function<void(bool available)> done) = 0;
    // This installation's identifier at the backend; none when it could not be had.
    virtual void getInstallationId(std::function<void(std::optional<std::string>)> done) = 0;
    // Whether events are collected and sent. The choice is kept across runs.
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool analyticsCollectionEnabled() const = 0;
    // Forgets everything collected on this device so far.
    virtual void resetAnalyticsData() = 0;
};

} // namespace rm
