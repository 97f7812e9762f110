// Rewarded advertising from the popups' side: consent before any request, the ready flag, one
// reward per advertisement watched, nothing for one cut short.
#include "AdsFixture.h"

namespace rm::test {
namespace {

using AdsFlowTest = AdsFixture;

TEST_F(AdsFlowTest, ConsentIsGatheredBeforeAnyAdvertisementIsRequested) {
    LogCapture log;
    ads->RefetchReward(); // a popup asks before the first frame
    Frame();              // the wrapper starts and asks for consent
    EXPECT_TRUE(log.contains("Google Mobile Ads gathering consent."));
    EXPECT_TRUE(services.loadedUnits.empty()) << "no request before consent";
    EXPECT_EQ(services.initializeCalls, 0) << "the service does not start before consent";

    services.AnswerAll(); // consent obtained, then the service initialised
    EXPECT_TRUE(log.contains("Google Mobile Ads consent updated: Obtained"));
    EXPECT_TRUE(log.contains("Adapter FakeAdapter is Ready"));
    EXPECT_EQ(services.initializeCalls, 1);
    EXPECT_TRUE(google->initialized);
    ASSERT_EQ(services.loadedUnits.size(), 1u) << "the waiting request goes out once consent is there";
    EXPECT_EQ(services.loadedUnits[0], google->TagRewardAndroid);
    EXPECT_TRUE(services.mainThread) << "events are asked for on the main thread";
    EXPECT_FALSE(services.configuration.tagForChildDirectedTreatment);
}

TEST_F(AdsFlowTest, RefusedConsentKeepsAdvertisingOff) {
    services.updateError = ConsentError{5, "offline"};
    LogCapture log;
    ads->RefetchReward();
    Frame();
    services.AnswerAll();
    EXPECT_TRUE(log.contains("Failed to gather consent with error: offline"));
    EXPECT_EQ(services.initializeCalls, 0);
    EXPECT_TRUE(services.loadedUnits.empty());
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
}

TEST_F(AdsFlowTest, ConsentAlreadyGivenStartsTheServiceAtOnce) {
    services.status = rm::ConsentStatus::Obtained;
    Frame();
    EXPECT_EQ(services.initializeCalls, 1) << "before consent is gathered again";
    services.AnswerAll();
    EXPECT_EQ(services.initializeCalls, 1) << "started once, however often it is asked";
}

TEST_F(AdsFlowTest, PassingTheAgeCheckStartsTheService) {
    services.status = rm::ConsentStatus::Obtained;
    ASSERT_TRUE(PopupController_AgeConsent::StartAdvertising);
    Frame();
    services.AnswerAll();
    EXPECT_TRUE(google->initialized);
    PopupController_AgeConsent::StartAdvertising();
    EXPECT_EQ(services.initializeCalls, 1);
}

TEST_F(AdsFlowTest, ALoadedAdvertisementIsReadyAndTheListenersAreTold) {
    StartWithConsent();
    EXPECT_FALSE(ads->RewardIsReadyToDisplay) << "ready only through a load";
    LogCapture log;
    ads->RefetchReward();
    EXPECT_TRUE(log.contains("requesting reward ad... first step"));
    EXPECT_TRUE(log.contains("Requesting Rewarded Ad."));
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
    services.DeliverAd();
    EXPECT_TRUE(log.contains("Rewarded ad loaded with response : fake response"));
    EXPECT_TRUE(ads->RewardIsReadyToDisplay);
    EXPECT_EQ(statusChanges, std::vector<bool>{true});
}

TEST_F(AdsFlowTest, AWatchedAdvertisementGrantsExactlyOneDiamond) {
    StartWithConsent();
    auto ad = Ready();
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(1);
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
    EXPECT_EQ(statusChanges, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ad->shown);

    ad->WatchToTheEnd();
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(grants, (std::vector<Grant>{{true, 1}}));

    // A service that reports the reward again pays nothing more.
    LogCapture log;
    if (ad->reward)
        ad->reward(AdReward{1, "Reward"});
    google->OnUserEarnedRewardEvent();
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(grants.size(), 1u);
    EXPECT_TRUE(log.contains("nothing is granted"));
}

TEST_F(AdsFlowTest, ClosingEarlyGrantsNothingAndTellsTheListeners) {
    StartWithConsent();
    auto ad = Ready();
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(1);
    ad->CloseEarly();
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(grants, (std::vector<Grant>{{false, 1}}));
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
}

TEST_F(AdsFlowTest, AFailureToShowGrantsNothing) {
    StartWithConsent();
    auto ad = Ready();
    int failedToShow = 0;
    ads->onAdFailedToShow.add([&] { ++failedToShow; });
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(1);
    ad->FailToShow();
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(grants, (std::vector<Grant>{{false, 1}}));
    EXPECT_EQ(failedToShow, 1);
}

TEST_F(AdsFlowTest, TheBigTrucksAdvertisementEarnsNoDiamondsButIsGranted) {
    StartWithConsent();
    auto ad = Ready();
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(0);
    ad->WatchToTheEnd();
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(grants, (std::vector<Grant>{{true, 0}}));
}

TEST_F(AdsFlowTest, ShowingWithoutAReadyAdvertisementOnlyLogs) {
    StartWithConsent();
    LogCapture log;
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(1);
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet."));
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
    google->OnUserEarnedRewardEvent(); // a stray notice
    EXPECT_EQ(Diamonds(), before);
    EXPECT_TRUE(grants.empty());
}

TEST_F(AdsFlowTest, ASecondShowWhileOneIsOnScreenChangesNothing) {
    StartWithConsent();
    auto ad = Ready();
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(1);
    ads->ShowRewardAdForDressupItem(0); // the big truck's button, pressed through the card
    EXPECT_EQ(ads->itemWithReward, 1);
    ad->WatchToTheEnd();
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(grants, (std::vector<Grant>{{true, 1}}));
}

TEST_F(AdsFlowTest, AListenerAskingForTheNextOneAtOnceDoesNotCutTheShowingShort) {
    StartWithConsent();
    auto ad = Ready();
    // As the delivery component does: not ready, so ask for one.
    ads->onRewardStatusChange.add([this](bool ready) {
        if (!ready)
            ads->RefetchReward();
    });
    const int before = Diamonds();
    ads->ShowRewardAdForDressupItem(1);
    EXPECT_TRUE(ad->shown);
    EXPECT_FALSE(ad->destroyed);
    EXPECT_EQ(services.loadedUnits.size(), 1u) << "the next load waits for the showing to end";
    ad->WatchToTheEnd();
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(services.loadedUnits.size(), 2u) << "and goes out once it has closed";
    EXPECT_TRUE(ad->destroyed);
}

TEST_F(AdsFlowTest, AnAdvertisementIsShownOnce) {
    StartWithConsent();
    auto ad = Ready();
    ads->ShowRewardAdForDressupItem(1);
    ad->WatchToTheEnd();
    LogCapture log;
    ads->ShowRewardAdForDressupItem(1);
    EXPECT_TRUE(log.contains("Rewarded ad is not ready yet."));
    EXPECT_EQ(grants.size(), 1u);
}

TEST_F(AdsFlowTest, ALoadFailureIsReportedAndNotRetried) {
    StartWithConsent();
    LogCapture log;
    ads->RefetchReward();
    services.FailLoad("No fill.");
    EXPECT_TRUE(log.contains("Rewarded ad failed to load an ad with error : No fill."));
    EXPECT_EQ(loadFailures, std::vector<std::string>{"No fill."});
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
    EXPECT_EQ(services.loadedUnits.size(), 1u);
    ads->RefetchReward(); // the popups ask again; that is the only retry
    EXPECT_EQ(services.loadedUnits.size(), 2u);
}

TEST_F(AdsFlowTest, RequestsWhileALoadIsUnderWayJoinIt) {
    StartWithConsent();
    ads->RefetchReward();
    ads->RefetchReward(); // two popups shown at once
    EXPECT_EQ(services.loadedUnits.size(), 1u);
    services.DeliverAd();
    EXPECT_EQ(statusChanges, std::vector<bool>{true});
}

TEST_F(AdsFlowTest, AnEmptyAnswerIsUnexpected) {
    StartWithConsent();
    LogCapture log;
    ads->RefetchReward();
    auto done = std::move(services.pendingLoad);
    done(nullptr, nullptr);
    EXPECT_TRUE(log.contains("Unexpected error: Rewarded load event fired with null ad and null error."));
    EXPECT_FALSE(ads->RewardIsReadyToDisplay);
}

TEST_F(AdsFlowTest, ASecondAdsManagerDestroysItself) {
    GameObject* other = scene->createObject("MoreAds");
    auto* second = other->addComponent<AdsManager>();
    Frame();
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_NE(second, ads);
    EXPECT_EQ(scene->find("MoreAds", true), nullptr);
}

TEST_F(AdsFlowTest, ConsentCanBeReset) {
    StartWithConsent();
    LogCapture log;
    setup.ump->ResetConsentInformation();
    EXPECT_EQ(services.resets, 1);
    EXPECT_TRUE(log.contains("Consent information has been reset."));
    EXPECT_FALSE(setup.ump->CanRequestAds());
}

} // namespace
} // namespace rm::test

namespace rm::test {
namespace {

TEST_F(AdsFlowTest, ThePromptsSeeTheManagerThroughTheirSeam) {
    RewardedAds* prompts = scene->service<RewardedAds>();
    ASSERT_NE(prompts, nullptr);
    StartWithConsent();
    std::vector<bool> seen;
    prompts->onRewardStatusChange().add([&](bool r) { seen.push_back(r); });
    prompts->RefetchReward();
    auto ad = services.DeliverAd();
    EXPECT_TRUE(prompts->RewardIsReadyToDisplay());
    const int before = Diamonds();
    prompts->ShowRewardAdForDressupItem(1);
    ad->WatchToTheEnd();
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    scene->destroy(setup.object);
    Frame();
    EXPECT_EQ(scene->service<RewardedAds>(), nullptr) << "gone with the manager";
}

} // namespace
} // namespace rm::test
