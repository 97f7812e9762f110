// The desktop's simulated rewarded advertisement through the game's advertising part: it is
// ready after a short load, shows a countdown card, pays one diamond when the countdown runs
// out and nothing when the player closes it early.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "core/model/Level.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/TestGameState.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSetup.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/ads/RewardedAd.h"
#include "services/desktop/DesktopAdCard.h"
#include "services/desktop/DesktopAdvertisingService.h"
#include "services/desktop/DesktopServices.h"
#include "support/TestSupport.h"
#include "ui/settings/PopupController_AgeConsent.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace rm::test {
namespace {

class DesktopAdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        scene = std::make_unique<Scene>();
        hub = AddTestGameState(*scene, dir.path());
        service = DesktopServices::AddTo(*scene, dir.path()).ads;
        service->consentRequired = consentRequired;
        setup = AdsSetup::AddTo(*scene);
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        setup.ads->onRewardGranted.add([this](bool g, int amount) { grants.push_back({g, amount}); });
    }
    void TearDown() override {
        scene.reset();
        PopupController_AgeConsent::StartAdvertising = nullptr;
        PlayerData::Release();
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i)
            scene->tick(1.f / 60);
    }
    int Diamonds() { return PlayerData::instance()->diamonds; }
    DesktopAdCard* Card() { return scene->findObjectOfType<DesktopAdCard>(); }

    // Consent and start-up, then an advertisement asked for and given its load time.
    void ReadyAd() {
        Run(0.1f);
        ASSERT_TRUE(setup.google->initialized);
        setup.ads->RefetchReward();
        Run(service->loadSeconds + 0.1f);
        ASSERT_TRUE(setup.ads->RewardIsReadyToDisplay);
    }

    struct Grant {
        bool granted;
        int amount;
        bool operator==(const Grant&) const = default;
    };

    bool consentRequired = false;
    TempDir dir;
    std::unique_ptr<Scene> scene;
    DataManager* hub = nullptr;
    DesktopAdvertisingService* service = nullptr;
    AdsSetup setup;
    std::vector<Grant> grants;
};

TEST_F(DesktopAdsTest, BecomesReadyOnlyAfterItsLoad) {
    Run(0.1f);
    setup.ads->RefetchReward();
    Run(service->loadSeconds - 0.3f);
    EXPECT_FALSE(setup.ads->RewardIsReadyToDisplay);
    Run(0.4f);
    EXPECT_TRUE(setup.ads->RewardIsReadyToDisplay);
    EXPECT_EQ(service->rewardedLoads(), 1);
    EXPECT_TRUE(service->eventsOnMainThread()) << "the consent manager asked for it when it woke";
}

TEST_F(DesktopAdsTest, WatchedToTheEndItGrantsOneDiamond) {
    ReadyAd();
    const int before = Diamonds();
    setup.ads->ShowRewardAdForDressupItem(1);
    Run(0.05f);
    DesktopAdCard* card = Card();
    ASSERT_NE(card, nullptr) << "the countdown card covers the game";
    EXPECT_EQ(card->LabelCountdown->text(), "Reward in 5");
    Run(2.0f);
    EXPECT_EQ(card->LabelCountdown->text(), "Reward in 3");
    EXPECT_EQ(Diamonds(), before) << "nothing before the end";

    Run(3.1f);
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(grants, (std::vector<Grant>{{true, 1}}));
    Run(0.1f);
    EXPECT_EQ(Card(), nullptr) << "the card goes when the countdown ends";

    Run(5);
    EXPECT_EQ(Diamonds(), before + 1) << "and pays once";
    EXPECT_EQ(grants.size(), 1u);
}

TEST_F(DesktopAdsTest, ClosedEarlyItGrantsNothing) {
    ReadyAd();
    const int before = Diamonds();
    setup.ads->ShowRewardAdForDressupItem(1);
    Run(1);
    DesktopAdCard* card = Card();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ButtonClose->isInteractable());
    card->ButtonClose->onClick.invoke();
    Run(0.1f);
    EXPECT_EQ(Card(), nullptr);
    Run(6);
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(grants, (std::vector<Grant>{{false, 1}}));
    EXPECT_FALSE(setup.ads->RewardIsReadyToDisplay);

    // The next one can be had and pays.
    setup.ads->RefetchReward();
    Run(service->loadSeconds + 0.1f);
    ASSERT_TRUE(setup.ads->RewardIsReadyToDisplay);
    setup.ads->ShowRewardAdForDressupItem(1);
    Run(service->showSeconds + 0.2f);
    EXPECT_EQ(Diamonds(), before + 1);
}

TEST_F(DesktopAdsTest, TheWrapperGoingAwayTakesTheCardWithIt) {
    ReadyAd();
    setup.ads->ShowRewardAdForDressupItem(1);
    Run(0.1f);
    ASSERT_NE(Card(), nullptr);
    scene->destroy(setup.object);
    Run(0.1f);
    EXPECT_EQ(Card(), nullptr);
    Run(6);
    EXPECT_TRUE(grants.empty());
}

TEST_F(DesktopAdsTest, AnEmptyUnitFailsToLoad) {
    Run(0.1f);
    setup.google->TagRewardAndroid.clear();
    std::vector<std::string> failures;
    setup.ads->onAdFailedToLoad.add([&](const std::string& m) { failures.push_back(m); });
    setup.ads->RefetchReward();
    Run(service->loadSeconds + 0.1f);
    EXPECT_FALSE(setup.ads->RewardIsReadyToDisplay);
    EXPECT_EQ(failures, std::vector<std::string>{"No rewarded ad unit is set."});
}

class DesktopAdsWithConsentTest : public DesktopAdsTest {
  protected:
    void SetUp() override {
        consentRequired = true;
        DesktopAdsTest::SetUp();
    }
};

TEST_F(DesktopAdsWithConsentTest, TheFormIsAnsweredBeforeTheFirstRequestGoesOut) {
    setup.ads->RefetchReward();
    EXPECT_EQ(service->rewardedLoads(), 0);
    EXPECT_EQ(service->consentStatus(), rm::ConsentStatus::Unknown);
    Run(0.2f);
    EXPECT_EQ(service->consentStatus(), rm::ConsentStatus::Obtained);
    EXPECT_TRUE(setup.google->initialized);
    EXPECT_EQ(service->rewardedLoads(), 1);
    Run(service->loadSeconds);
    EXPECT_TRUE(setup.ads->RewardIsReadyToDisplay);
}

} // namespace
} // namespace rm::test
