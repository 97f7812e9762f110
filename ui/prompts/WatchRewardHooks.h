#pragma once
// The watch button of a prompt (not enough diamonds, the diamond exchange, not enough energy):
// usable exactly while a rewarded advertisement is ready, and one press shows it for one
// diamond. The prompt attaches the hooks when it is shown and detaches them when it is hidden
// or destroyed:
//
//   void OnEnable() override { watch_.Attach(scene(), WatchRewardButton, {}); }
//   void OnDisable() override { watch_.Detach(); }
//   void OnDestroy() override { watch_.Detach(); }
//
// While attached: a readiness change sets the button's usability again; a reward result asks
// for the next advertisement when none is ready, then tells the prompt (`onResult`).
#include "engine/event/Connection.h"
#include "engine/scene/Object.h"

#include <functional>

namespace rm {

class RewardedAds;
class Scene;

namespace ui {
class Button;
}

class WatchRewardHooks {
  public:
    // What one watched advertisement of a prompt is worth.
    static constexpr int kRewardDiamonds = 1;

    using ResultHandler = std::function<void(bool granted, int amount)>;

    WatchRewardHooks() = default;
    WatchRewardHooks(const WatchRewardHooks&) = delete;
    WatchRewardHooks& operator=(const WatchRewardHooks&) = delete;
    ~WatchRewardHooks() { Detach(); }

    // Sets the button from the current readiness, subscribes to readiness and results, and asks
    // for an advertisement when none is ready. Attaching again first detaches.
    void Attach(Scene& scene, ui::Button* watchButton, ResultHandler onResult);
    // Unsubscribes from both (a no-op when not attached).
    void Detach();
    bool attached() const { return ads_ != nullptr; }

    // The watch button's press: shows the ready advertisement for one diamond. Without the
    // advertising service, or with no advertisement ready, nothing happens.
    void Watch();

  private:
    void RefreshButton();
    // The service still on the scene is the one attached to (an adapter that went away took
    // itself off the scene, so it must not be called).
    RewardedAds* LiveAds() const;

    Scene* scene_ = nullptr;
    RewardedAds* ads_ = nullptr;
    WeakRef<ui::Button> button_;
    ResultHandler onResult_;
    Connection status_;
    Connection granted_;
};

} // namespace rm
