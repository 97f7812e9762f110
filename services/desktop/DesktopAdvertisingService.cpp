#include "services/desktop/DesktopAdvertisingService.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/time/WallClock.h"
#include "services/ads/ConsentForm.h"
#include "services/desktop/DesktopInterstitialAd.h"
#include "services/desktop/DesktopRewardedAd.h"

#include <cmath>
#include <fmt/format.h>
#include <type_traits>
#include <utility>

namespace rm {

namespace {

// The desktop's consent form: there is nothing to read, so the simulated player answers it
// at once. It reaches its service only while the service lives.
class DesktopConsentForm : public ConsentForm {
  public:
    explicit DesktopConsentForm(DesktopAdvertisingService* service) : service_(service) {}
    void show(std::function<void(std::optional<ConsentError>)> dismissed) override {
        if (DesktopAdvertisingService* s = service_.get())
            s->answerConsentForm(std::move(dismissed));
        else if (dismissed)
            dismissed(ConsentError{4, "The consent service has gone."});
    }

  private:
    WeakRef<DesktopAdvertisingService> service_;
};

} // namespace

void DesktopAdvertisingService::Awake() {
    scene().setService<AdvertisingService>(this);
    scene().setService<ConsentService>(this);
}

void DesktopAdvertisingService::OnDestroy() {
    pending_.clear();
    if (scene().service<AdvertisingService>() == this)
        scene().setService<AdvertisingService>(nullptr);
    if (scene().service<ConsentService>() == this)
        scene().setService<ConsentService>(nullptr);
}

void DesktopAdvertisingService::later(float delay, std::function<void()> task) {
    pending_.push_back({scene().clock().time() + delay, scene().clock().frameCount() + 1, std::move(task)});
}

void DesktopAdvertisingService::Update() {
    const double now = scene().clock().time();
    const std::uint64_t frame = scene().clock().frameCount();
    // Take the due ones out first: a task may ask for more work, which waits for its own time.
    std::vector<Task> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now && it->notBeforeFrame <= frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Task& t : due)
        t.run();
}

void DesktopAdvertisingService::initialize(InitializationDone done) {
    later(0, [this, done = std::move(done)] {
        initialized_ = true;
        if (done)
            done({AdapterStatus{"DesktopSimulation", "Ready", "simulated advertisements for the desktop"}});
    });
}

template <class Ad, class Answer>
void DesktopAdvertisingService::loadLater(const std::string& adUnitId, const char* kind, Answer done) {
    later(loadSeconds, [this, adUnitId, kind, done = std::move(done)] {
        if (!done)
            return;
        if (!initialized_) {
            const AdError e{3, "The ad service has not been initialised."};
            done(nullptr, &e);
        } else if (adUnitId.empty()) {
            const AdError e{1, fmt::format("No {} ad unit is set.", kind)};
            done(nullptr, &e);
        } else if constexpr (std::is_same_v<Ad, DesktopRewardedAd>) {
            if (!fillRewarded()) {
                const double wait = rewardedLimit.secondsUntilNext(WallClock::nowSeconds());
                const AdError e{
                    AdError::kNoFill,
                    wait > 0 ? fmt::format("No fill: the frequency cap allows the next in {:.0f} s.", wait)
                             : std::string("No fill.")};
                done(nullptr, &e);
                return;
            }
            auto ad = std::make_shared<Ad>(scene(), adUnitId, showSeconds);
            WeakRef<DesktopAdvertisingService> self(this);
            ad->onEarned = [self] {
                if (DesktopAdvertisingService* me = self.get())
                    me->rewardedLimit.rewarded(WallClock::nowSeconds());
            };
            done(std::move(ad), nullptr);
        } else {
            done(std::make_shared<Ad>(scene(), adUnitId, showSeconds), nullptr);
        }
    });
}

void DesktopAdvertisingService::loadRewardedAd(const std::string& adUnitId, RewardedLoaded done) {
    ++rewardedLoads_;
    loadLater<DesktopRewardedAd>(adUnitId, "rewarded", std::move(done));
}

bool DesktopAdvertisingService::fillRewarded() {
    if (rewardedLimit.secondsUntilNext(WallClock::nowSeconds()) > 0)
        return false;
    double draw;
    if (fillDraw) {
        draw = fillDraw();
    } else {
        // A fixed, even spread over [0, 1): the golden-ratio sequence.
        draw = std::fmod(0.5 + 0.6180339887498949 * fallbackDraws_++, 1.0);
    }
    return rewardedLimit.fills(WallClock::nowSeconds(), draw);
}

double DesktopAdvertisingService::rewardedAvailableIn() const {
    return rewardedLimit.secondsUntilNext(WallClock::nowSeconds());
}

void DesktopAdvertisingService::loadInterstitialAd(const std::string& adUnitId, InterstitialLoaded done) {
    loadLater<DesktopInterstitialAd>(adUnitId, "interstitial", std::move(done));
}

void DesktopAdvertisingService::requestConsentInfoUpdate(const ConsentRequestParameters&, Done done) {
    later(0, [this, done = std::move(done)] {
        if (status_ != rm::ConsentStatus::Obtained)
            status_ = consentRequired ? rm::ConsentStatus::Required : rm::ConsentStatus::NotRequired;
        if (done)
            done(std::nullopt);
    });
}

bool DesktopAdvertisingService::canRequestAds() const {
    return status_ == rm::ConsentStatus::Obtained || status_ == rm::ConsentStatus::NotRequired;
}

void DesktopAdvertisingService::loadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) {
    later(0, [this, done = std::move(done)] {
        if (!done)
            return;
        if (status_ != rm::ConsentStatus::Required) {
            done(nullptr, ConsentError{2, "No consent form is needed here."});
            return;
        }
        done(std::make_shared<DesktopConsentForm>(this), std::nullopt);
    });
}

void DesktopAdvertisingService::answerConsentForm(
    std::function<void(std::optional<ConsentError>)> dismissed) {
    later(0, [this, dismissed = std::move(dismissed)] {
        status_ = rm::ConsentStatus::Obtained;
        if (dismissed)
            dismissed(std::nullopt);
    });
}

void DesktopAdvertisingService::loadAndShowConsentFormIfRequired(Done done) {
    later(0, [this, done = std::move(done)] {
        // The simulated player answers the form at once.
        if (status_ == rm::ConsentStatus::Required)
            status_ = rm::ConsentStatus::Obtained;
        if (done)
            done(std::nullopt);
    });
}

} // namespace rm
