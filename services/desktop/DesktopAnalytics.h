#pragma once
// The analytics backend of the desktop game. Nothing is sent anywhere: what the desktop keeps
// is this installation's identifier, a random one made on first use, and the collection
// switch, both in "analytics.json" in the data folder so they outlive the run. Resetting the
// collected data forgets the identifier; the next request makes a new one, as a fresh
// installation would have.
//
// Added to the scene, it registers itself as the scene's AnalyticsService. Its answers come on
// the main thread from its Update, in the frame after the call at the earliest.
#include "engine/scene/Component.h"
#include "ui/settings/AnalyticsService.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rm {

class DesktopAnalytics : public Component, public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.json";

    // The folder of analytics.json; Paths::current().dataDir() unless set before it wakes.
    std::filesystem::path dataFolder;

    void checkAndFixDependencies(std::function<void(bool available)> done) override;
    void getInstallationId(std::function<void(std::optional<std::string>)> done) override;
    void setAnalyticsCollectionEnabled(bool enabled) override;
    bool analyticsCollectionEnabled() const override;
    void resetAnalyticsData() override;

    // A new random identifier: 32 hexadecimal digits in the 8-4-4-4-12 grouping of a version 4
    // UUID, safe in an address path.
    static std::string newInstallationId();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void load() const;
    void save() const;
    const std::string& installationId() const;

    mutable bool loaded_ = false;
    mutable std::string id_;
    mutable bool collection_ = true;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> pending_;
};

} // namespace rm
