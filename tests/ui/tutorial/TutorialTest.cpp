// The tutorial popup through the hub and its real template: each page's title, message, picture
// and placement, closing and skipping, the last page that finishes, the re-labelling on a
// language change, and the move from one step to the next that the features' triggers make.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/Require.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/prompts/PromptsFixture.h"
#include "ui/tutorial/PopupController_Tutorial.h"
#include "ui/tutorial/TutorialProgress.h"

#include <tuple>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class Tutorial : public PromptsFixture {
  protected:
    PopupController_Tutorial* OpenPage(int step) {
        GameObject* root = popups->OpenTutorial(step);
        return root ? root->getComponent<PopupController_Tutorial>() : nullptr;
    }
};

struct Placement {
    int step;
    Vec2 edge; // anchors and pivot
};

class TutorialPlacement : public Tutorial, public ::testing::WithParamInterface<Placement> {};

TEST_P(TutorialPlacement, EachPageDocksBesideWhatItExplains) {
    const Placement p = GetParam();
    // From the other side, so that every page has to move the panel itself.
    PopupController_Tutorial* c = OpenPage(p.edge.x == 0 ? 2 : 1);
    ASSERT_NE(c, nullptr);
    OpenPage(p.step);
    EXPECT_EQ(c->Step, p.step);
    EXPECT_EQ(c->Panel->anchorMin, p.edge);
    EXPECT_EQ(c->Panel->anchorMax, p.edge);
    EXPECT_EQ(c->Panel->pivot, p.edge);
    EXPECT_EQ(c->TutorialImage->sprite, "tutorial_" + std::to_string(p.step));
    EXPECT_EQ(c->TutorialImage->gameObject().activeSelf(), p.step != 13);
    EXPECT_EQ(c->ButtonSkip->gameObject().activeSelf(), p.step != 13);
}

const Vec2 kLeft{0, 0.5f};
const Vec2 kRight{1, 0.5f};

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialPlacement,
                         ::testing::Values(Placement{1, kLeft}, Placement{2, kRight}, Placement{3, kRight},
                                           Placement{4, kRight}, Placement{5, kRight}, Placement{6, kRight},
                                           Placement{7, kLeft}, Placement{8, kRight}, Placement{9, kRight},
                                           Placement{10, kLeft}, Placement{11, kRight}, Placement{12, kRight},
                                           Placement{13, kRight}),
                         [](const auto& tp) { return "Step" + std::to_string(tp.param.step); });

TEST_F(Tutorial, AStepWithoutAPageLeavesThePlacementAndPictureAlone) {
    PopupController_Tutorial* c = rm::test::Require(OpenPage(7), "tutorial page 7");
    LogCapture log;
    for (int step : {0, 14, -3}) {
        OpenPage(step);
        EXPECT_EQ(c->Step, step);
        EXPECT_EQ(c->Panel->pivot, kLeft) << step;
        EXPECT_EQ(c->TutorialImage->sprite, "tutorial_7") << step;
        EXPECT_TRUE(c->TutorialImage->gameObject().activeSelf()) << step;
        EXPECT_EQ(c->Message->text(), "") << step; // the table has no such message
    }
    EXPECT_EQ(log.count("no page for step"), 3u);
}

TEST_F(Tutorial, TitleAndMessageComeFromTheirKeys) {
    PopupController_Tutorial* c = rm::test::Require(OpenPage(1), "tutorial page 1");
    EXPECT_EQ(c->Title->text(), "Step 1 of 13");
    EXPECT_EQ(c->Message->text(), "Tap the truck to see the vehicle it brings.");
    OpenPage(2);
    EXPECT_EQ(c->Title->text(), "Step 2 of 13");
    EXPECT_EQ(c->Message->text(), "Tap the vehicle {on the spot}."); // doubled braces become single
}

TEST_F(Tutorial, CloseHidesAndKeepsTheStep) {
    player().SetTutorialStep(3);
    GameObject* root = popups->OpenTutorial(3);
    Frame();
    Press(root, "ButtonOK");
    EXPECT_FALSE(popups->IsTutorialShown());
    EXPECT_EQ(player().tutorialStep, 3);
    popups->OpenTutorial(3);
    Press(root, "ButtonClose");
    EXPECT_FALSE(popups->IsTutorialShown());
    EXPECT_EQ(player().tutorialStep, 3);
}

class SkipAtEveryStep : public Tutorial, public ::testing::WithParamInterface<int> {};

TEST_P(SkipAtEveryStep, SkipEndsTheTutorialForGood) {
    const int step = GetParam();
    player().SetTutorialStep(step);
    GameObject* root = popups->OpenTutorial(step);
    Frame();
    Press(root, step == 13 ? "ButtonOK" : "ButtonSkip");
    EXPECT_FALSE(popups->IsTutorialShown());
    EXPECT_EQ(player().tutorialStep, PopupController_Tutorial::kFinished);
    PlayerData::Release();
    EXPECT_EQ(PlayerData::Create(dir.path()).tutorialStep, 14);

    // No trigger matches step 14: no page shows again.
    for (auto [next, low, high] :
         std::vector<std::tuple<int, int, int>>{{1, 1, 1}, {2, 1, 1}, {4, 3, 4}, {7, 1, 6}, {13, 12, 12}})
        EXPECT_FALSE(AdvanceTutorial(next, low, high));
    EXPECT_FALSE(popups->IsTutorialShown());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, SkipAtEveryStep, ::testing::Range(1, 14),
                         [](const auto& i) { return test::CaseName("Step", i.param); });

// The caption of a button of a page; a page without it fails the test.
std::string CaptionOf(GameObject* root, const char* button) {
    GameObject* b = root ? root->findDeep(button) : nullptr;
    ui::Label* label = b ? b->getComponentInChildren<ui::Label>() : nullptr;
    if (!label) {
        ADD_FAILURE() << "no caption on " << button;
        return {};
    }
    return label->text();
}

TEST_F(Tutorial, TheLastPageFinishesFromEitherButton) {
    for (const char* button : {"ButtonOK", "ButtonClose"}) {
        player().SetTutorialStep(13);
        GameObject* root = popups->OpenTutorial(13);
        Frame();
        EXPECT_EQ(CaptionOf(root, "ButtonOK"), "Finish");
        Press(root, button);
        EXPECT_EQ(player().tutorialStep, 14) << button;
        EXPECT_FALSE(popups->IsTutorialShown());
    }
    // Back on an earlier page the caption is OK again and the skip button is back.
    GameObject* root = popups->OpenTutorial(5);
    Frame();
    EXPECT_EQ(CaptionOf(root, "ButtonOK"), "OK");
    EXPECT_TRUE(root->findDeep("ButtonSkip")->activeSelf());
}

TEST_F(Tutorial, TheOpenPageFollowsALanguageChangeEachTimeItIsShown) {
    PopupController_Tutorial* c = rm::test::Require(OpenPage(4), "tutorial page 4");
    Frame();
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana);
    EXPECT_EQ(c->Title->text(), "Pasul 4 din 13");
    EXPECT_EQ(c->Message->text(), "Pagina 4");

    // Hidden and shown again: it still listens.
    popups->CloseTutorial();
    OpenPage(4);
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::English);
    EXPECT_EQ(c->Title->text(), "Step 4 of 13");

    // While hidden the page is not rebuilt; the next open writes the current language.
    popups->CloseTutorial();
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana);
    EXPECT_EQ(c->Title->text(), "Step 4 of 13");
    OpenPage(5);
    EXPECT_EQ(c->Title->text(), "Pasul 5 din 13");
}

TEST_F(Tutorial, ATriggerMovesTheStepOnAndShowsItsPage) {
    EXPECT_TRUE(AdvanceTutorial(2, 1, 1)); // a vehicle bought at step 1
    EXPECT_EQ(player().tutorialStep, 2);
    ASSERT_TRUE(popups->IsTutorialShown());
    auto* c = popups->activePopupTutorial()->getComponent<PopupController_Tutorial>();
    EXPECT_EQ(c->Step, 2);
    PlayerData::Release();
    EXPECT_EQ(PlayerData::Create(dir.path()).tutorialStep, 2);

    EXPECT_FALSE(AdvanceTutorial(5, 4, 4)); // not at step 4: nothing
    EXPECT_EQ(player().tutorialStep, 2);
    EXPECT_EQ(c->Step, 2);

    EXPECT_TRUE(AdvanceTutorial(7, 1, 6)); // a body collected at step 6 or lower
    EXPECT_EQ(player().tutorialStep, 7);
    EXPECT_EQ(c->Step, 7);
    EXPECT_EQ(c->Panel->pivot, kLeft);
}

} // namespace
