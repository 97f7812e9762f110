#pragma once
// The scene the game opens on until the real yard exists: a map the camera is bounded by, one
// tappable shed that opens the sample popup and plays a sound, and a clock label ticking every
// second. It also stands in for the popup framework towards the automation driver.
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "game/driver/DriverHost.h"

#include <memory>
#include <string>
#include <vector>

namespace rm::ui {
class EventSystem;
}

namespace rm::game {

class PopupController_Sample;

class PlaceholderYard : public driver::DriverHost {
  public:
    static constexpr const char* kMapSprite = "map";
    static constexpr const char* kShedSprite = "warehouse";
    static constexpr const char* kTapSound = "click";

    // Builds every object into `scene` (not started yet).
    explicit PlaceholderYard(Scene& scene);
    ~PlaceholderYard() override;
    PlaceholderYard(const PlaceholderYard&) = delete;
    PlaceholderYard& operator=(const PlaceholderYard&) = delete;

    driver::DriverHost& popups() { return *this; }
    // The sounds the yard plays, for the start-up check of packaged files.
    static std::vector<std::string> sounds() { return {kTapSound}; }

    // The shed's reaction to a tap: count it, play the tap sound unless muted, open the popup.
    void onShedTapped();
    int taps() const { return taps_; }

    // DriverHost: the sample popup, while it is open.
    std::vector<driver::OpenPopup> openPopups() const override;

  private:
    PopupController_Sample& samplePopup();

    Scene& scene_;
    std::unique_ptr<ui::EventSystem> events_;
    GameObject* canvas_ = nullptr;
    GameObject* shed_ = nullptr;
    // Made from its template on first use and then only shown and hidden.
    WeakRef<PopupController_Sample> sample_;
    int taps_ = 0;
    bool sound_ = true;
    float volume_ = 1;
    int colour_ = 0;
};

} // namespace rm::game
