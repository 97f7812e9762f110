// Rewarded videos within their limit, through the game's advertising part on the desktop's
// simulated network and the simulated clock: after a reward the next video waits for the
// frequency cap, the watch button says how long, the day's share lasts until midnight, and the
// network fills only its share of the requests, the same ones again for the same draws.
#include "core/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "services/TestGameState.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSetup.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/ads/RewardedAd.h"
#include "services/desktop/DesktopAdvertisingService.h"
#include "services/desktop/DesktopServices.h"
#include "support/Require.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/prompts/PromptWidgets.h"
#include "ui/prompts/WatchButtonWait.h"
#include "ui/settings/PopupController_AgeConsent.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace rm::test {
namespace {

class DesktopAdsLimitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WallClock::simulate(start);
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        LocalisationSystem::Init();
        PlayerData::Release();
        scene = std::make_unique<Scene>();
        scene->setScreenSize({1920, 1080});
        hub = AddTestGameState(*scene, dir.path());
        service = DesktopServices::AddTo(*scene, dir.path()).ads;
        service->rewardedLimit.setRules(rules);
        setup = AdsSetup::AddTo(*scene);
        GameObject* canvas = ui::Builder::canvas(*scene, "CanvasUI").get();
        watch = prompts::watchButton(canvas, [] {}).get();
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        // Consent and the service's start take a few frames.
        Run(1);
        ASSERT_TRUE(setup.google->initialized);
    }
    void TearDown() override {
        scene.reset();
        PopupController_AgeConsent::StartAdvertising = nullptr;
        PlayerData::Release();
        LocalisationSystem::Reset();
        WallClock::useRealClock();
    }

    // Engine and wall clock move together, as in the game; a tenth of a second a frame.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 10 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            scene->tick(0.1f);
            WallClock::advance(0.1);
        }
    }
    bool Ready() const { return setup.ads->RewardIsReadyToDisplay; }
    int Diamonds() const { return PlayerData::instance()->diamonds; }
    std::string Caption() const {
        GameObject* label = watch->find("Label");
        return label ? rm::test::Require(label->getComponent<ui::Label>(), "the label")->text() : "";
    }
    // Asks for a video, gives it its load, watches it to the end.
    void WatchOne() {
        if (!Ready()) {
            setup.ads->RefetchReward();
            Run(service->loadSeconds + 0.2f);
        }
        ASSERT_TRUE(Ready());
        setup.ads->ShowRewardAdForDressupItem(1);
        Run(service->showSeconds + 0.2f);
        // What a watch button does after a result: ask for the next.
        setup.ads->RefetchReward();
    }

    LocalDateTime start{2024, 5, 1, 8, 0, 0};
    RewardedAdLimit::Rules rules{1, 180, 20};
    TempDir dir;
    std::unique_ptr<Scene> scene;
    DataManager* hub = nullptr;
    DesktopAdvertisingService* service = nullptr;
    AdsSetup setup;
    GameObject* watch = nullptr;
};

TEST_F(DesktopAdsLimitTest, AfterARewardTheNextVideoWaitsForTheCapAndTheButtonSaysHowLong) {
    const std::string own = Caption();
    EXPECT_EQ(own, "Watch video");
    const int before = Diamonds();
    WatchOne();
    EXPECT_EQ(Diamonds(), before + 1);

    // The next request finds no fill; the wrapper asks again when the cap lifts.
    Run(2);
    EXPECT_FALSE(Ready());
    EXPECT_GT(setup.google->nextRewardedIn(), 170);
    EXPECT_LE(setup.google->nextRewardedIn(), 180);
    EXPECT_EQ(Caption().rfind("Next video in 02:5", 0), 0u) << Caption();

    Run(60);
    EXPECT_FALSE(Ready());
    EXPECT_EQ(Caption().rfind("Next video in 01:5", 0), 0u) << Caption();

    // Three minutes after the reward (and the load's time) a video is there again.
    Run(120);
    EXPECT_TRUE(Ready());
    EXPECT_EQ(setup.google->nextRewardedIn(), 0);
    EXPECT_EQ(Caption(), own) << "the button's own caption comes back";
    WatchOne();
    EXPECT_EQ(Diamonds(), before + 2);
}

class DesktopAdsDailyCapTest : public DesktopAdsLimitTest {
  protected:
    void SetUp() override {
        start = {2024, 5, 1, 23, 50, 0};
        rules = {1, 0, 3};
        DesktopAdsLimitTest::SetUp();
    }
};

TEST_F(DesktopAdsDailyCapTest, TheDaysShareLastsUntilMidnight) {
    const int before = Diamonds();
    for (int i = 0; i < 3; ++i)
        WatchOne();
    EXPECT_EQ(Diamonds(), before + 3);
    Run(2);
    EXPECT_FALSE(Ready()) << "three a day";
    // About ten minutes to midnight, shown as such.
    EXPECT_GT(setup.google->nextRewardedIn(), 9 * 60);
    EXPECT_LT(setup.google->nextRewardedIn(), 10 * 60);
    EXPECT_EQ(Caption().rfind("Next video in 09:", 0), 0u) << Caption();
    Run(8 * 60);
    EXPECT_FALSE(Ready());
    Run(2 * 60);
    EXPECT_TRUE(Ready()) << "a new day, a new share";
}

// Asks the network `requests` times; `filled` gets, as the answers come, which were filled.
void Request(DesktopAdvertisingService& service, int requests, std::vector<bool>& filled) {
    for (int i = 0; i < requests; ++i)
        service.loadRewardedAd("unit", [&filled](std::shared_ptr<RewardedAd> ad, const AdError* error) {
            filled.push_back(ad != nullptr);
            if (error) {
                EXPECT_EQ(error->code, AdError::kNoFill);
            }
        });
}

TEST_F(DesktopAdsLimitTest, TheNetworkFillsItsShareOfTheRequestsTheSameForTheSameDraws) {
    struct Case {
        double fillRate;
        double least, most;
    };
    const Case cases[] = {{0.8, 0.75, 0.85}, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {0.3, 0.25, 0.35}};
    for (const Case& c : cases) {
        std::vector<std::vector<bool>> runs;
        for (int run = 0; run < 2; ++run) {
            service->rewardedLimit.setRules({c.fillRate, 0, 0});
            std::mt19937 draws(7);
            service->fillDraw = [&draws] { return std::uniform_real_distribution<double>(0, 1)(draws); };
            std::vector<bool> filled;
            Request(*service, 1000, filled);
            Run(service->loadSeconds + 0.2f);
            runs.push_back(filled);
            service->fillDraw = nullptr;
        }
        ASSERT_EQ(runs[0].size(), 1000u);
        double share = 0;
        for (bool f : runs[0])
            share += f;
        share /= 1000;
        EXPECT_GE(share, c.least) << c.fillRate;
        EXPECT_LE(share, c.most) << c.fillRate;
        EXPECT_EQ(runs[0], runs[1]) << "the same draws fill the same requests";
    }
}

} // namespace
} // namespace rm::test
