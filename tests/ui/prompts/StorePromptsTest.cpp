// The rating and update prompts: which stars go to the store and mark the player as having
// rated, when the rating is offered, and the update button that opens the store page.
#include "engine/ui/Toggle.h"
#include "support/Require.h"
#include "ui/prompts/PopupController_ReviewApp.h"
#include "ui/prompts/PopupController_UpdateGame.h"
#include "ui/prompts/PromptsFixture.h"

#include <tuple>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

// Adds a way to read the whole star row at once on top of the prompt scene that PromptsFixture
// provides.
class StorePrompts : public PromptsFixture {
  protected:
    // The result keeps the order of the toggles list, so index 0 is the first star and a whole row
    // can be compared with a literal.
    std::vector<bool> Stars(const PopupController_ReviewApp& c) {
        std::vector<bool> on;
        for (ui::Toggle* t : c.toggles)
            on.push_back(t->isOn());
        return on;
    }
};

TEST_F(StorePrompts, ThreeStarsCloseWithoutRatingAndThePromptComesBack) {
    GameObject* root = OpenReviewApp();
    ASSERT_NE(root, nullptr);
    auto* c = root->getComponent<PopupController_ReviewApp>();
    Frame();
    int raised = 0;
    // The counter listens to the first star, not the tapped one, so it counts only events caused
    // by the popup filling in the lower stars.
    c->toggles[0]->onValueChanged.add([&](bool) { ++raised; });
    c->toggles[2]->setIsOn(true); // the player taps the third star
    EXPECT_EQ(c->rating_value, 3);
    EXPECT_EQ(Stars(*c), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(raised, 0); // the others are set without their change events
    EXPECT_FALSE(popups->IsPopupActive(PopupType::ReviewApp));
    EXPECT_FALSE(player().appRated);
    EXPECT_TRUE(app.openedUrls().empty());
    EXPECT_TRUE(PopupController_ReviewApp::OfferedAt(6, player().appRated));

    // Offered again: a fresh prompt.
    OpenReviewApp();
    // The pointer from the first opening is read again, so the test relies on the same controller
    // serving both; -1 stands for no answer yet.
    EXPECT_EQ(c->rating_value, -1);
    EXPECT_EQ(Stars(*c), std::vector<bool>(5, false));
}

TEST_F(StorePrompts, FourOrFiveStarsRateAndOpenTheStorePage) {
    // The second pass opens the prompt after four stars have been given, so the two addresses
    // expected below show that answering again opens the page again.
    for (int stars : {4, 5}) {
        auto* c = rm::test::Require(rm::test::Require(OpenReviewApp(), "the review prompt")
                                        ->getComponent<PopupController_ReviewApp>(),
                                    "the PopupController_ReviewApp");
        Frame();
        // Stars count from one and the list from zero: four stars is index 3, five is index 4.
        c->toggles[static_cast<size_t>(stars - 1)]->setIsOn(true);
        EXPECT_FALSE(popups->IsPopupActive(PopupType::ReviewApp)) << stars;
    }
    EXPECT_TRUE(player().appRated);
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{kStorePage, kStorePage}));
    // Saved: the next start does not ask again.
    PlayerData::Release();
    EXPECT_TRUE(PlayerData::Create(dir.path()).appRated);
}

TEST_F(StorePrompts, LaterClosesWithoutAnswering) {
    GameObject* root = OpenReviewApp();
    Frame();
    Press(root, "ButtonLater");
    EXPECT_FALSE(popups->IsPopupActive(PopupType::ReviewApp));
    EXPECT_FALSE(player().appRated);
}

TEST(ReviewOffer, OfferedAtLevelsThreeSixEightAndFromElevenUntilRated) {
    // Each case is level, already rated, expected offer. Levels 10 and 11 sit on either side of
    // the open-ended range; 6 and 12 appear twice to show that a given rating overrules both kinds
    // of level.
    const std::vector<std::tuple<int, bool, bool>> cases{
        {1, false, false}, {3, false, true}, {4, false, false},  {6, false, true},
        {7, false, false}, {8, false, true}, {10, false, false}, {11, false, true},
        {12, false, true}, {6, true, false}, {12, true, false},
    };
    for (auto [level, rated, offered] : cases)
        EXPECT_EQ(PopupController_ReviewApp::OfferedAt(level, rated), offered) << level << " rated " << rated;
}

TEST_F(StorePrompts, UpdateOpensTheStoreAndStaysUp) {
    GameObject* root = OpenUpdateGame();
    ASSERT_NE(root, nullptr);
    Frame();
    Press(root, "ButtonUpdate");
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{kStorePage}));
    // Opening the store does not dismiss this prompt, unlike a high rating; here only ButtonLater
    // does.
    EXPECT_TRUE(popups->IsPopupActive(PopupType::UpdateGame));
    Press(root, "ButtonLater");
    EXPECT_FALSE(popups->IsPopupActive(PopupType::UpdateGame));
}

TEST_F(StorePrompts, WithoutAStorePageNothingIsOpened) {
    auto* c = OpenUpdateGame()->getComponent<PopupController_UpdateGame>();
    c->storePage.clear();
    // The capture must exist before the click, or the message would be missed.
    LogCapture log;
    c->OnClickUpdate();
    EXPECT_TRUE(app.openedUrls().empty());
    EXPECT_TRUE(log.contains("no store page address"));
}

} // namespace
