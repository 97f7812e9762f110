#include "PopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "support/Require.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupsDriverHost.h"

#include <gtest/gtest.h>
#include <set>

namespace rm::test {
namespace {

class PopupsManagerTest : public PopupFixture {
  protected:
    PopupsManagerTest() {
        for (PopupType t : {PopupType::Warehouse, PopupType::Settings, PopupType::ShowRoom,
                            PopupType::BuyVehicle, PopupType::MoveToRamp, PopupType::Ramp})
            registerTest(t);
    }
    size_t popupsUnderCanvas(const std::string& popupName) const {
        size_t n = 0;
        for (GameObject* c : canvas->children())
            n += c->name() == popupName;
        return n;
    }
};

TEST_F(PopupsManagerTest, SameKindTwiceIsOneInstanceRaisedWithTheSecondData) {
    TestPopup* first = open(PopupType::Warehouse, "one");
    ASSERT_NE(first, nullptr);
    open(PopupType::Settings);
    TestPopup* second = open(PopupType::Warehouse, "two");

    EXPECT_EQ(second, first);
    EXPECT_EQ(popupsUnderCanvas("PopupWarehouse"), 1u);
    EXPECT_EQ(second->data, "two");
    EXPECT_GT(order(second), order(popups->GetPopup(PopupType::Settings)));
    EXPECT_EQ(&second->gameObject(), popups->GetPopup(PopupType::Warehouse));
    EXPECT_EQ(second->gameObject().parent(), canvas);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Warehouse));
}

TEST_F(PopupsManagerTest, ReopeningRaisesAndClosingUncoversWhatIsBelow) {
    TestPopup* a = open(PopupType::Warehouse);
    TestPopup* b = open(PopupType::Settings);
    open(PopupType::Warehouse);
    EXPECT_GT(order(a), order(b));

    popups->ClosePopup(PopupType::Warehouse);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Warehouse));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Settings));
    EXPECT_TRUE(popups->IsAnyPopupActive());
    // Hidden, not destroyed: the same object comes back.
    frame();
    EXPECT_EQ(open(PopupType::Warehouse), a);
}

TEST_F(PopupsManagerTest, EachShowAndHideRunsTheControllersReactionsWithTheDataAlreadyGiven) {
    TestPopup* p = open(PopupType::Warehouse, "first");
    popups->ClosePopup(PopupType::Warehouse);
    open(PopupType::Warehouse, "second");
    open(PopupType::Warehouse, "third"); // already shown: no second OnEnable

    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->dataAtEnable, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(p->disables, 1);
    EXPECT_EQ(p->data, "third");
}

TEST_F(PopupsManagerTest, CloseAllHidesTheCachedPopupsAndSparesTheTutorial) {
    registerTutorial();
    GameObject* tutorial = popups->OpenTutorial(3);
    ASSERT_NE(tutorial, nullptr);
    open(PopupType::Warehouse);
    open(PopupType::Settings);

    popups->CloseAll();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Warehouse));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Settings));
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_TRUE(popups->IsTutorialShown());
    // Only the tutorial is up: the camera must keep taking input.
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_FALSE(popups->IsPopupActive());
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Tutorial));
}

TEST_F(PopupsManagerTest, TutorialIsMadeOnceRaisedAndGivenEachStep) {
    registerTutorial();
    GameObject* t = popups->OpenTutorial(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent(), canvas);
    open(PopupType::Warehouse);
    popups->CloseTutorial();
    EXPECT_FALSE(popups->IsTutorialShown());

    EXPECT_EQ(popups->OpenTutorial(2), t);
    EXPECT_GT(order(t), order(popups->GetPopup(PopupType::Warehouse)));
    EXPECT_EQ(t->getComponent<TestTutorial>()->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(popups->activePopupTutorial(), t);
    // Never a cache key.
    EXPECT_EQ(popups->GetPopup(PopupType::Tutorial), nullptr);
    LogCapture log;
    EXPECT_EQ(popups->open<TestTutorial>(PopupType::Tutorial), nullptr);
    EXPECT_TRUE(log.contains("OpenTutorial"));
}

TEST_F(PopupsManagerTest, TutorialWithoutATemplateIsAnErrorAndNothingIsMade) {
    LogCapture log;
    const size_t before = canvas->children().size();
    EXPECT_EQ(popups->OpenTutorial(1), nullptr);
    EXPECT_TRUE(log.contains("tutorial"));
    EXPECT_EQ(canvas->children().size(), before);
    popups->CloseTutorial(); // nothing to hide
    EXPECT_FALSE(popups->IsTutorialShown());
}

struct StayOnTopCase {
    PopupType type;
    int step;
    bool tutorialShown;
    bool tutorialOnTop;
};

class TutorialStayOnTopTest : public PopupsManagerTest,
                              public ::testing::WithParamInterface<StayOnTopCase> {};

TEST_P(TutorialStayOnTopTest, TutorialStaysAboveThePopupItExplainsOnlyAtItsStep) {
    const StayOnTopCase c = GetParam();
    registerTutorial();
    PlayerData::instance()->SetTutorialStep(c.step);
    GameObject* tutorial = popups->OpenTutorial(c.step);
    if (!c.tutorialShown)
        popups->CloseTutorial();

    TestPopup* p = open(c.type);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(order(tutorial) > order(p), c.tutorialOnTop);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(tutorial->activeSelf(), c.tutorialShown);
}

INSTANTIATE_TEST_SUITE_P(Rules, TutorialStayOnTopTest,
                         ::testing::Values(StayOnTopCase{PopupType::BuyVehicle, 1, true, true},
                                           StayOnTopCase{PopupType::BuyVehicle, 2, true, false},
                                           StayOnTopCase{PopupType::BuyVehicle, 4, true, false},
                                           StayOnTopCase{PopupType::BuyVehicle, 1, false, false},
                                           StayOnTopCase{PopupType::MoveToRamp, 2, true, true},
                                           StayOnTopCase{PopupType::MoveToRamp, 1, true, false},
                                           StayOnTopCase{PopupType::Ramp, 4, true, true},
                                           StayOnTopCase{PopupType::Ramp, 3, true, false},
                                           StayOnTopCase{PopupType::Warehouse, 1, true, false}),
                         [](const ::testing::TestParamInfo<StayOnTopCase>& i) {
                             return std::string(popupTypeName(i.param.type)) + "AtStep" +
                                    std::to_string(i.param.step) +
                                    (i.param.tutorialShown ? "" : "TutorialHidden");
                         });

TEST_F(PopupsManagerTest, CloseOtherKeepsOnlyTheNamedKinds) {
    for (PopupType t : {PopupType::Warehouse, PopupType::Settings, PopupType::ShowRoom})
        open(t);
    popups->CloseOther(PopupType::Settings);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Warehouse));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Settings));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::ShowRoom));

    for (PopupType t : {PopupType::Warehouse, PopupType::ShowRoom})
        open(t);
    popups->CloseOther({PopupType::Warehouse, PopupType::ShowRoom});
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Warehouse));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Settings));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::ShowRoom));

    popups->CloseOther(std::set<PopupType>{PopupType::Settings});
    EXPECT_FALSE(popups->IsAnyPopupActive());
}

TEST_F(PopupsManagerTest, NeverOpenedKindsAnswerNothingAndHaveNoSideEffects) {
    popups->ClosePopup(PopupType::LevelUp);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::LevelUp));
    EXPECT_EQ(popups->GetPopup(PopupType::LevelUp), nullptr);
    EXPECT_EQ(popups->GetPopupController<TestPopup>(PopupType::LevelUp), nullptr);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    popups->CloseAll();
    popups->CloseOther(PopupType::LevelUp);

    // Opening a kind nobody registered a template for (23 is reserved) makes nothing.
    LogCapture log;
    const size_t before = canvas->children().size();
    EXPECT_EQ(open(PopupType::LevelUp), nullptr);
    EXPECT_EQ(open(static_cast<PopupType>(23)), nullptr);
    EXPECT_EQ(canvas->children().size(), before);
    EXPECT_TRUE(log.contains("LevelUp (28)"));
    EXPECT_TRUE(log.contains("#23"));
}

TEST_F(PopupsManagerTest, AControllerMissingFromTheRootIsReportedAndNotShown) {
    LogCapture log;
    EXPECT_EQ(popups->open<TestTutorial>(PopupType::Warehouse), nullptr);
    EXPECT_TRUE(log.contains("rm::test::TestTutorial"));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Warehouse));
    EXPECT_NE(popups->GetPopup(PopupType::Warehouse), nullptr); // made once all the same
}

// The one-call open operation features are written with: the root back with the data handed
// over, and without a hub in the scene an error line that names the operation.
TEST_F(PopupsManagerTest, OpenPopupHandsOverAndReturnsTheRootOrNamesTheOperationWithoutAHub) {
    GameObject* root =
        OpenPopup<TestPopup>("OpenWarehouse", PopupType::Warehouse, [](TestPopup& p) { p.SetData("rows"); });
    ASSERT_EQ(root, popups->GetPopup(PopupType::Warehouse));
    EXPECT_EQ(root->getComponent<TestPopup>()->dataAtEnable, (std::vector<std::string>{"rows"}));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Warehouse));
    GameObject* settings = OpenPopup<TestPopup>("OpenSettings", PopupType::Settings);
    EXPECT_EQ(settings, popups->GetPopup(PopupType::Settings));
    EXPECT_NE(settings, nullptr);

    LogCapture log;
    EXPECT_EQ(OpenPopup<TestTutorial>("OpenShowRoom", PopupType::ShowRoom), nullptr);
    EXPECT_TRUE(log.contains("rm::test::TestTutorial"));
    scene.destroy(&popups->gameObject());
    frame();
    ASSERT_EQ(PopupsManager::instance(), nullptr);
    EXPECT_EQ(OpenPopup<TestPopup>("OpenWarehouse", PopupType::Warehouse), nullptr);
    EXPECT_TRUE(log.contains("OpenWarehouse: there is no PopupsManager in the scene"));
}

TEST_F(PopupsManagerTest, ClearCacheForgetsWithoutHidingAndTheNextOpenMakesAnother) {
    TestPopup* old = open(PopupType::Warehouse, "old");
    popups->ClearCache();
    EXPECT_EQ(popups->GetPopup(PopupType::Warehouse), nullptr);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_TRUE(old->gameObject().activeSelf());

    TestPopup* fresh = open(PopupType::Warehouse, "new");
    EXPECT_NE(fresh, old);
    EXPECT_EQ(popupsUnderCanvas("PopupWarehouse"), 2u);
}

struct CanvasCase {
    const char* name;
    std::vector<const char*> canvases; // in tree order
    const char* expected;
};

class CanvasLookupTest : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasLookupTest, PopupsGoUnderCanvasUIElseTheFirstCanvas) {
    const CanvasCase& c = GetParam();
    TempDir data;
    PlayerData::Release();
    PlayerData::Create(data.path());
    Scene scene;
    ui::EventSystem events(scene);
    for (const char* n : c.canvases)
        ui::Builder::canvas(scene, n);
    auto* popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
    // A template that builds its root away from the canvas: the hub attaches it, keeping the
    // root's own local placement.
    popups->registerTemplate(PopupType::Warehouse, [&scene](GameObject*) -> GameObject* {
        GameObject* root = ui::Builder::on(scene.createObject("PopupWarehouse")).pos(30, -40);
        root->transform().localPosition = {5, 6, 0};
        root->transform().localScale = {0.5f, 0.5f, 1};
        root->addComponent<TestPopup>();
        return root;
    });
    scene.start();

    TestPopup* p = popups->open<TestPopup>(PopupType::Warehouse);
    ASSERT_NE(p, nullptr);
    GameObject* parent = p->gameObject().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), c.expected);
    EXPECT_EQ(p->gameObject().transform().localPosition, (Vec3{5, 6, 0}));
    EXPECT_EQ(p->gameObject().transform().localScale, (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(rm::test::Require(p->getComponent<ui::RectTransform>(), "its rect")->anchoredPosition,
              (Vec2{30, -40}));
    PlayerData::Release();
}

INSTANTIATE_TEST_SUITE_P(
    Canvases, CanvasLookupTest,
    ::testing::Values(CanvasCase{"Named", {"CanvasUI"}, "CanvasUI"},
                      CanvasCase{"NamedSecond", {"HUD", "CanvasUI", "Overlay"}, "CanvasUI"},
                      CanvasCase{"NoneNamed", {"HUD", "Overlay"}, "HUD"},
                      CanvasCase{"CaseMatters", {"Overlay", "canvasui"}, "Overlay"}),
    [](const ::testing::TestParamInfo<CanvasCase>& i) { return std::string(i.param.name); });

TEST(PopupsManagerNoCanvasTest, OpeningWithoutAnyCanvasIsAnErrorNotACrash) {
    Scene scene;
    auto* popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
    scene.start();
    LogCapture log;
    EXPECT_EQ(popups->OpenGeneralMessage("m", "t"), nullptr);
    EXPECT_TRUE(log.contains("no user-interface canvas"));
    EXPECT_EQ(popups->GetPopup(PopupType::GeneralMessage), nullptr);
}

TEST_F(PopupsManagerTest, GeneralMessageTwiceShowsOnePopupWithTheSecondTexts) {
    GameObject* first = popups->OpenGeneralMessage("The ramp is busy.", "Ramp");
    ASSERT_NE(first, nullptr);
    GameObject* second =
        popups->OpenGeneralMessage("Not <color=#FF151E>enough</color> space {0}", "Parking spot");
    EXPECT_EQ(second, first);
    EXPECT_EQ(popupsUnderCanvas("PopupGeneralMessage"), 1u);

    auto* c = second->getComponent<PopupController_GeneralMessage>();
    ASSERT_NE(c, nullptr);
    // Written as given: no lookup, no formatting.
    EXPECT_EQ(c->Title->text(), "Parking spot");
    EXPECT_EQ(c->Message->text(), "Not <color=#FF151E>enough</color> space {0}");
    EXPECT_EQ(c->Title->gameObject().name(), "Title");
    EXPECT_EQ(c->Message->gameObject().name(), "Message");
    // Besides the toolkit's own parts, exactly one controller.
    size_t controllers = 0;
    for (Component* comp : second->getComponents<Component>())
        controllers += dynamic_cast<ui::UiBehaviour*>(comp) == nullptr;
    EXPECT_EQ(controllers, 1u);
}

TEST_F(PopupsManagerTest, GeneralMessageButtonsCloseItAndOkIsInThePlayersLanguage) {
    LocalisationSystem::language = LocalisationSystem::Language::Espanol;
    GameObject* message = popups->OpenGeneralMessage("m", "t");
    frame();
    EXPECT_EQ(rm::test::Require(message->findDeep("ButtonOK")->findDeep("Label")->getComponent<ui::Label>(),
                                "Label")
                  ->text(),
              "Aceptar");
    EXPECT_EQ(rm::test::Require(message->findDeep("Title")->getComponent<ui::Label>(), "the label")->text(),
              "t"); // the caller's text
    popups->ClosePopup(PopupType::GeneralMessage);

    for (const char* button : {"ButtonOK", "ButtonClose"}) {
        SCOPED_TRACE(button);
        GameObject* p = popups->OpenGeneralMessage("m", "t");
        frame();
        ASSERT_TRUE(events.simulateClick(p->findDeep(button)));
        EXPECT_FALSE(popups->IsPopupActive(PopupType::GeneralMessage));
    }
}

TEST_F(PopupsManagerTest, FeedbackPopupSendsOnlyWithAnAddress) {
    GameObject* p = popups->OpenFeedback();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->findDeep("ButtonSend")->activeSelf());
    popups->ClosePopup(PopupType::Feedback);
    popups->feedbackAddress = "feedback@rustmere.example";
    popups->OpenFeedback();
    EXPECT_TRUE(p->findDeep("ButtonSend")->activeSelf());
    frame();
    EXPECT_EQ(rm::test::Require(p->findDeep("LabelTitle")->getComponent<ui::Label>(), "the label")->text(),
              "Feedback");
    EXPECT_EQ(rm::test::Require(p->findDeep("ButtonSend")->findDeep("Label")->getComponent<ui::Label>(),
                                "the label")
                  ->text(),
              "Send");
    ASSERT_TRUE(events.simulateClick(p->findDeep("ButtonLater")));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Feedback));
}

// Both hubs: a later duplicate destroys its own object and the first stays the instance.
template <class Hub> void checkDuplicateDestroysItself() {
    Scene scene;
    ui::Builder::canvas(scene, "CanvasUI");
    auto* first = scene.createObject("Hub")->addComponent<Hub>();
    scene.start();
    LogCapture log;
    GameObject* second = scene.createObject("Hub2");
    second->addComponent<Hub>();
    EXPECT_EQ(Hub::instance(), first);
    EXPECT_TRUE(second->destroyRequested());
    WeakRef<GameObject> gone(second);
    scene.tick(1.f / 60);
    EXPECT_FALSE(gone);
    EXPECT_EQ(Hub::instance(), first);
    EXPECT_NE(first->OpenGeneralMessage("m", "t"), nullptr);
}

TEST(PopupHubSingleInstanceTest, ADuplicateHubDestroysItsOwnObject) {
    checkDuplicateDestroysItself<PopupsManager>();
    checkDuplicateDestroysItself<PopupManager>();
    EXPECT_EQ(PopupsManager::instance(), nullptr); // its scene is gone
}

TEST_F(PopupsManagerTest, TheOlderHubRunsTheSameMechanismThroughItsOwnCache) {
    auto* older = scene.createObject("PopupManager")->addComponent<PopupManager>();
    ASSERT_EQ(PopupManager::instance(), older);
    older->registerTemplate(LegacyPopupType::MoveToRamp, testTemplate<TestPopup>("PopupMoveToRamp"));

    GameObject* message = older->OpenGeneralMessage("old", "hub");
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::GeneralMessage)); // the other hub's cache
    TestPopup* move =
        older->open<TestPopup>(LegacyPopupType::MoveToRamp, [](TestPopup& p) { p.SetData("x"); });
    ASSERT_NE(move, nullptr);
    EXPECT_GT(order(move), order(message));
    older->CloseOther(LegacyPopupType::GeneralMessage);
    EXPECT_FALSE(older->IsPopupActive(LegacyPopupType::MoveToRamp));

    frame();
    // Its own OK closes it through the hub that made it.
    ASSERT_TRUE(events.simulateClick(message->findDeep("ButtonOK")));
    EXPECT_FALSE(older->IsAnyPopupActive());
    EXPECT_EQ(older->activePopupTutorial(), nullptr);
}

TEST_F(PopupsManagerTest, DriverSeesEveryShownPopupBottomToTopWithTheTutorial) {
    PopupsDriverHost host;
    EXPECT_TRUE(host.openPopups().empty());
    registerTutorial();
    open(PopupType::Ramp);
    popups->OpenTutorial(4);
    open(PopupType::Settings);
    open(PopupType::Warehouse);
    popups->ClosePopup(PopupType::Warehouse);

    std::vector<std::string> types;
    for (const driver::OpenPopup& p : host.openPopups()) {
        types.push_back(p.type);
        EXPECT_TRUE(p.root->activeInHierarchy());
    }
    EXPECT_EQ(types, (std::vector<std::string>{"Ramp", "Tutorial", "Settings"}));

    PlayerData::instance()->SetTutorialStep(4);
    open(PopupType::Ramp);
    types.clear();
    for (const driver::OpenPopup& p : host.openPopups())
        types.push_back(p.type);
    EXPECT_EQ(types, (std::vector<std::string>{"Settings", "Ramp", "Tutorial"}));
}

TEST(PopupTypeTest, NumbersAndNamesAreFixed) {
    struct Case {
        PopupType type;
        int value;
        const char* name;
    };
    for (Case c :
         {Case{PopupType::BuyParkingSpot, 0, "BuyParkingSpot"}, Case{PopupType::Ramp, 8, "Ramp"},
          Case{PopupType::ShowRoom, 16, "ShowRoom"},
          Case{PopupType::NotEnoughSpaceInWarehouse, 22, "NotEnoughSpaceInWarehouse"},
          Case{PopupType::Settings, 24, "Settings"}, Case{PopupType::Tutorial, 26, "Tutorial"},
          Case{PopupType::RepairInstitute, 34, "RepairInstitute"},
          Case{PopupType::BuyShowroom, 40, "BuyShowroom"}, Case{PopupType::AgeConsent, 43, "AgeConsent"}}) {
        EXPECT_EQ(static_cast<int>(c.type), c.value) << c.name;
        EXPECT_EQ(popupTypeName(c.type), c.name);
        EXPECT_EQ(popupTypeFromName(c.name), c.type);
    }
    static_assert(sizeof(PopupType) == 4);
    int named = 0;
    for (int v = -1; v <= kPopupTypeEnd; ++v) {
        std::string_view n = popupTypeName(static_cast<PopupType>(v));
        if (n.empty())
            continue;
        ++named;
        EXPECT_EQ(popupTypeFromName(n), static_cast<PopupType>(v)) << n;
    }
    EXPECT_EQ(named, 43); // 44 kinds less the reserved 23
    EXPECT_TRUE(popupTypeName(static_cast<PopupType>(23)).empty());
    EXPECT_EQ(popupTypeFromName(""), std::nullopt);
    EXPECT_EQ(popupTypeFromName("ramp"), std::nullopt);
    EXPECT_EQ(popupTypeName(LegacyPopupType::MoveToRamp), "MoveToRamp");
    EXPECT_EQ(static_cast<int>(LegacyPopupType::GeneralMessage), 3);
}

} // namespace
} // namespace rm::test
