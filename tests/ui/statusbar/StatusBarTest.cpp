// The status bar in a scene with the game-state hub and the popup hub: its labels and sliders,
// the energy credited at its first frame with the notice, the per-minute refill, the level-up
// popup with the review prompt, every button, the language change and the driver's state keys.
#include "core/economy/EconomyFixture.h"
#include "engine/core/AppServices.h"
#include "engine/inspect/StateKeys.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/CaseName.h"
#include "support/Require.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/settings/SettingsPopups.h"
#include "ui/statusbar/EnergyManager.h"
#include "ui/statusbar/PopupController_LevelUp.h"
#include "ui/statusbar/StatusBarPopups.h"
#include "ui/statusbar/StatusBarPrefab.h"
#include "ui/statusbar/StatusBarState.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

// English and Romanian, laid out the way the loader reads a table (each code in the header
// cell just before its column).
constexpr const char* kTable =
    "\"en\",\"ro\",\"-\"\n"
    "level_top,Level,Nivel\n"
    "energy_received,Energy received,Energie primita\n"
    "energy_received_message,\"Away {0}, you earned {1} energy\",\"Plecat {0}: {1} energie\"\n"
    "level_up_bonus,Level bonus,Bonus de nivel\n"
    "level_reached,Level {0} reached,Nivelul {0} atins\n"
    "collect,Collect,Colecteaza\n"
    "feature_not_open,Not open yet,Inca inchis\n";

class RecordingApp : public AppServices {
  public:
    void openUrl(const std::string&) override {}
    void composeEmail(const std::string& address, const std::string& subject,
                      const std::string& body) override {
        mails.push_back(address + "|" + subject + "|" + body);
    }
    void quit() override {}
    std::vector<std::string> mails;
};

// A stand-in popup of another feature: a root the framework can show.
GameObject* PlainPopup(GameObject* parent, const std::string& name) {
    return ui::Builder(parent, name).stretch();
}

class StatusBarTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        StatusBarPopups::ClearOpeners();
        std::ofstream(dir / "localisation.csv") << kTable;
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(dir / "localisation.csv");
        LocalisationSystem::Init();

        popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
        hub = MakeHub(scene);
        canvas = ui::Builder::canvas(scene, "CanvasUI");
        bar = StatusBarPrefab::Build(canvas);
        scene.setService<AppServices>(&app);
        scene.start(); // every Awake: the hub has loaded the company; the bar has not started
        ASSERT_TRUE(hub->company);
    }
    void TearDown() override {
        StatusBarPopups::ClearOpeners();
        LocalisationSystem::Reset();
        EconomyFixture::TearDown();
    }

    // Frames of 0.1 s, the wall clock moving with them.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5); i < n; ++i) {
            WallClock::advance(0.1);
            scene.tick(0.1f);
        }
    }
    // The first frame: the bar's start-up.
    void FirstFrame() { scene.tick(0.f); }

    std::string Text(ui::Label* label) const { return label ? label->text() : "<no label>"; }
    ui::Button* Button(const char* name) const {
        GameObject* o = bar->gameObject().findDeep(name);
        return o ? o->getComponent<ui::Button>() : nullptr;
    }
    PopupController_LevelUp* LevelUp() const {
        return rm::test::Require(popups->GetPopupController<PopupController_LevelUp>(PopupType::LevelUp),
                                 "the level-up popup");
    }

    Scene scene;
    RecordingApp app;
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;
    GameObject* canvas = nullptr;
    EnergyManager* bar = nullptr;
};

TEST_F(StatusBarTest, TheFirstFrameCreditsTheTimeAwayAndSaysSo) {
    hub->company->Energy = 10;
    hub->company->LastLogin = SecondsAgo(150);
    FirstFrame();

    EXPECT_EQ(hub->company->Energy, 20);
    EXPECT_EQ(bar->currentBallance, 20);
    EXPECT_EQ(Text(bar->LabelEnergyProgress), "20<color=grey>/100");
    EXPECT_EQ(bar->EnergyProgressSlider->value(), 20);
    EXPECT_EQ(Stored(*hub)->LastLogin, SecondsAgo(30));
    EXPECT_FLOAT_EQ(bar->timer, 30);
    EXPECT_EQ(bar->incrementAmount, 5);

    ASSERT_TRUE(popups->IsPopupActive(PopupType::GeneralMessage));
    auto* notice = rm::test::Require(
        popups->GetPopupController<PopupController_GeneralMessage>(PopupType::GeneralMessage),
        "the general message");
    EXPECT_EQ(notice->Title->text(), "Energy received");
    EXPECT_EQ(notice->Message->text(), "Away 2m:30s, you earned 10 energy");

    Run(0.1);
    EXPECT_EQ(Text(bar->energyCounterText), "00:30");
}

TEST_F(StatusBarTest, NoNoticeWhenNothingWasCredited) {
    hub->company->Energy = 100; // at the cap
    hub->company->LastLogin = SecondsAgo(185);
    FirstFrame();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::GeneralMessage));
    EXPECT_EQ(Stored(*hub)->LastLogin, SecondsAgo(5));
    EXPECT_FLOAT_EQ(bar->timer, 55);
}

TEST_F(StatusBarTest, EveryMinuteOneStepRefillsAndStampsTheLogin) {
    hub->company->Energy = 10;
    hub->company->LastLogin = SecondsAgo(150);
    FirstFrame();
    Run(29.9);
    EXPECT_EQ(hub->company->Energy, 20);
    Run(0.3); // the step completes on the frame after the countdown passes zero
    EXPECT_EQ(hub->company->Energy, 25);
    EXPECT_EQ(Text(bar->LabelEnergyProgress), "25<color=grey>/100");
    EXPECT_EQ(Stored(*hub)->LastLogin, "2024/05/06 07:08:39");
    EXPECT_GT(bar->timer, 59.7f);

    Run(60.5);
    EXPECT_EQ(hub->company->Energy, 30);
    EXPECT_EQ(Stored(*hub)->Energy, 30);
}

TEST_F(StatusBarTest, TheCountdownReadsWholeSecondsAndNeverGoesBelowZero) {
    const std::vector<std::pair<float, std::string>> cases = {
        {30, "00:30"},   {59.7f, "01:00"},  {59.4f, "00:59"}, {61, "01:01"},
        {0.2f, "00:00"}, {-0.05f, "00:00"}, {-0.7f, "00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(EnergyManager::CountdownText(seconds), text) << seconds;
}

TEST_F(StatusBarTest, MoneyLabelRoundsHalvesAwayFromZero) {
    FirstFrame();
    const std::vector<std::pair<double, std::string>> cases = {
        {1234.5, "1235$"}, {1234.49, "1234$"}, {-2.5, "-3$"}, {-0.4, "0$"}, {0, "0$"}};
    for (const auto& [money, text] : cases) {
        bar->SetMoneyLabel(money);
        EXPECT_EQ(Text(bar->LabelMoney), text) << money;
    }
    // Through the hub: 500 + 734.5.
    hub->SetMoney(734.5f);
    EXPECT_EQ(Text(bar->LabelMoney), "1235$");
}

TEST_F(StatusBarTest, EnergyAndDiamondLabelsFollowTheHub) {
    FirstFrame();
    hub->levels[0] = MakeLevel(1, 0, 3, 5, 0, 0, 0);
    hub->company->Energy = 0;
    hub->SetEnergy(1);
    EXPECT_EQ(Text(bar->LabelEnergyProgress), "1<color=grey>/3");
    EXPECT_EQ(bar->EnergyProgressSlider->value(), 33);

    hub->SetDiamonds(-8);
    EXPECT_EQ(Text(bar->LabelDiamonds), "<sprite name=diamond> 42");
}

TEST_F(StatusBarTest, LevelLabelShowsPointsTowardsTheNextThreshold) {
    FirstFrame();
    EXPECT_EQ(Text(bar->LabelLevel), "Level 1");
    EXPECT_EQ(Text(bar->LabelLevelProgress), "0<color=grey>/40");
    hub->SetLevelPoints(20);
    EXPECT_EQ(Text(bar->LabelLevelProgress), "20<color=grey>/40");
    EXPECT_EQ(bar->LevelProgressSlider->value(), 50);

    hub->company->Level = 4; // the top of the table
    hub->SetLevelPoints(1);
    EXPECT_EQ(Text(bar->LabelLevel), "Level 4");
    EXPECT_EQ(Text(bar->LabelLevelProgress), "21<color=grey>/\u221e");
    EXPECT_EQ(bar->LevelProgressSlider->value(), 100);
}

TEST_F(StatusBarTest, TheLabelsThatShareAPillKeepTheirBoxesApart) {
    // Each label shrinks its text to its own box; two boxes that overlap draw one text into the
    // other when both are long (the Russian level beside a five-digit points count).
    FirstFrame();
    const auto box = [](ui::Label* l) { return l->gameObject().getComponent<ui::RectTransform>()->rect(); };
    const std::pair<ui::Label*, ui::Label*> pills[] = {{bar->LabelLevel, bar->LabelLevelProgress},
                                                       {bar->LabelEnergyProgress, bar->energyCounterText}};
    for (const auto& [left, right] : pills) {
        const Rect a = box(left), b = box(right);
        EXPECT_GT(a.w, 0);
        EXPECT_GT(b.w, 0);
        EXPECT_LE(a.x + a.w, b.x) << left->gameObject().name() << " runs into " << right->gameObject().name();
    }
}

TEST_F(StatusBarTest, ALevelRiseOpensTheLevelUpPopupWithItsBonus) {
    FirstFrame();
    hub->SetLevelPoints(500);
    ASSERT_TRUE(popups->IsPopupActive(PopupType::LevelUp));
    PopupController_LevelUp* popup = LevelUp();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title->text(), "Level bonus");
    EXPECT_EQ(popup->BonusMoney->text(), "250   <sprite name=dollar>");
    EXPECT_EQ(popup->BonusDiamonds->text(), "3 <sprite name=diamond>");
    EXPECT_EQ(popup->BonusEnergy->text(), "200 <sprite name=energy>");
    // One level for the whole award, and the bar shows the bonus.
    EXPECT_EQ(Text(bar->LabelLevel), "Level 2");
    EXPECT_EQ(Text(bar->LabelLevelProgress), "500<color=grey>/130");
    EXPECT_EQ(Text(bar->LabelMoney), "750$");
    EXPECT_EQ(Text(bar->LabelDiamonds), "<sprite name=diamond> 53");
    EXPECT_EQ(Text(bar->LabelEnergyProgress), "150<color=grey>/150");

    popup->ButtonCollect->onClick.invoke();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::LevelUp));
    hub->SetLevelPoints(1);
    ASSERT_TRUE(popups->IsPopupActive(PopupType::LevelUp));
    EXPECT_EQ(LevelUp()->BonusMoney->text(), "360   <sprite name=dollar>");
    EXPECT_EQ(LevelUp()->BonusDiamonds->text(), "0 <sprite name=diamond>");
}

TEST_F(StatusBarTest, TheLevelUpPopupNamesTheLevelReached) {
    FirstFrame();
    hub->SetLevelPoints(500);
    ASSERT_TRUE(popups->IsPopupActive(PopupType::LevelUp));
    EXPECT_EQ(LevelUp()->LevelReached->text(), "Level 2 reached");
    LevelUp()->ButtonCollect->onClick.invoke();
    hub->SetLevelPoints(1);
    ASSERT_TRUE(popups->IsPopupActive(PopupType::LevelUp));
    EXPECT_EQ(LevelUp()->LevelReached->text(), "Level 3 reached");
}

struct ReviewCase {
    int level;
    bool rated;
    bool offered;
};

class ReviewPrompt : public StatusBarTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewPrompt, ClosingTheLevelUpPopupOffersTheReviewAtItsLevels) {
    RegisterPromptTemplates(*popups);
    FirstFrame();
    if (GetParam().rated)
        PlayerData::instance()->SetAppRated();
    hub->company->Level = GetParam().level;
    StatusBarPopups::OpenLevelUp(*hub->levels[1]);
    ASSERT_TRUE(LevelUp());
    LevelUp()->ButtonClose->onClick.invoke();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::LevelUp));
    EXPECT_EQ(popups->IsPopupActive(PopupType::ReviewApp), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    StatusBar, ReviewPrompt,
    ::testing::Values(ReviewCase{2, false, false}, ReviewCase{3, false, true}, ReviewCase{6, false, true},
                      ReviewCase{7, false, false}, ReviewCase{8, false, true}, ReviewCase{10, false, false},
                      ReviewCase{11, false, true}, ReviewCase{12, false, true}, ReviewCase{6, true, false}),
    [](const auto& i) {
        return test::CaseName("Level", i.param.level, i.param.rated ? "Rated" : "NotRated");
    });

struct ButtonCase {
    const char* button;
    PopupType opens;
    bool generic = false; // opened through the framework's generic open, not a prompt's own
};

class StatusBarButtons : public StatusBarTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(StatusBarButtons, EachButtonOpensItsPopupOnceItsTemplateIsThere) {
    FirstFrame();
    ui::Button* button = Button(GetParam().button);
    ASSERT_TRUE(button);

    // No template yet: a prompt's own open says so in the log and opens nothing; a kind of a
    // feature not yet in the yard tells the player plainly that it is not open.
    LogCapture log;
    button->onClick.invoke();
    EXPECT_FALSE(popups->IsPopupActive(GetParam().opens));
    if (GetParam().generic) {
        auto* message = popups->GetPopup(PopupType::GeneralMessage);
        ASSERT_TRUE(popups->IsPopupActive(PopupType::GeneralMessage));
        EXPECT_EQ(rm::test::Require(rm::test::Require(message, "the general message")
                                        ->getComponent<PopupController_GeneralMessage>(),
                                    "its controller")
                      ->Message->text(),
                  "Not open yet");
        popups->CloseAll();
    } else {
        EXPECT_TRUE(log.contains("no template is registered"));
    }

    // The prompts and the settings with their own templates; the yard's kinds, whose popups
    // are not in this module, through the generic open of whatever template the kind has.
    RegisterPromptTemplates(*popups);
    RegisterSettingsPopups(*popups);
    if (!popups->hasTemplate(GetParam().opens))
        popups->registerTemplate(GetParam().opens,
                                 [](GameObject* parent) { return PlainPopup(parent, "Popup"); });
    button->onClick.invoke();
    EXPECT_TRUE(popups->IsPopupActive(GetParam().opens));
}

INSTANTIATE_TEST_SUITE_P(StatusBar, StatusBarButtons,
                         ::testing::Values(ButtonCase{"ButtonSettings", PopupType::Settings},
                                           ButtonCase{"ButtonMoney", PopupType::ConvertDiamonds},
                                           ButtonCase{"ButtonEnergy", PopupType::NotEnoughEnergy},
                                           ButtonCase{"ButtonBidVehicle", PopupType::BidVehicles, true},
                                           ButtonCase{"ButtonOrderBigTruck", PopupType::ConfirmOrderBigTruck,
                                                      true}),
                         [](const auto& i) { return test::CaseName(i.param.button); });

TEST_F(StatusBarTest, AFeaturesOwnOpenOperationIsUsedOnceSet) {
    FirstFrame();
    std::vector<PopupType> opened;
    StatusBarPopups::SetOpener(PopupType::NotEnoughEnergy, [&]() -> GameObject* {
        opened.push_back(PopupType::NotEnoughEnergy);
        return nullptr;
    });
    Button("ButtonEnergy")->onClick.invoke();
    EXPECT_EQ(opened, (std::vector<PopupType>{PopupType::NotEnoughEnergy}));
    StatusBarPopups::SetOpener(PopupType::NotEnoughEnergy, {});
    EXPECT_FALSE(StatusBarPopups::HasOpener(PopupType::NotEnoughEnergy));
}

TEST_F(StatusBarTest, BiddingStaysShutWhileADiamondOrderIsOnItsWay) {
    FirstFrame();
    popups->registerTemplate(PopupType::BidVehicles,
                             [](GameObject* parent) { return PlainPopup(parent, "Popup"); });
    bool pending = true;
    bar->vehicleOrderedWithDiamondsPending = [&] { return pending; };
    Button("ButtonBidVehicle")->onClick.invoke();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::BidVehicles));
    pending = false;
    Button("ButtonBidVehicle")->onClick.invoke();
    EXPECT_TRUE(popups->IsPopupActive(PopupType::BidVehicles));
}

TEST_F(StatusBarTest, FeedbackWritesAMailOnlyWithAnAddress) {
    FirstFrame();
    Button("ButtonSendFeedback")->onClick.invoke();
    EXPECT_TRUE(app.mails.empty());
    bar->feedbackAddress = "yard@example.org";
    Button("ButtonSendFeedback")->onClick.invoke();
    EXPECT_EQ(app.mails, (std::vector<std::string>{"yard@example.org|Feedback|"}));
}

TEST_F(StatusBarTest, ALanguageChangeRelabelsTheBarAndTheOpenLevelUpPopup) {
    FirstFrame();
    hub->SetLevelPoints(40);
    ASSERT_TRUE(LevelUp());
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana);
    EXPECT_EQ(Text(bar->LabelLevel), "Nivel 2");
    EXPECT_EQ(LevelUp()->Title->text(), "Bonus de nivel");
    GameObject* caption = LevelUp()->ButtonCollect->gameObject().findDeep("Label");
    ASSERT_TRUE(caption);
    const auto* collect = caption->getComponent<ui::Label>();
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->text(), "Colecteaza");
}

TEST_F(StatusBarTest, TheDriverStateCarriesBalancesAndLabelsWhileTheBarLives) {
    hub->company->LastLogin = SecondsAgo(10);
    FirstFrame();
    hub->SetMoney(734.5f);
    auto state = [&] {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        driver::StateKeys::of(scene).forEach(
            [&](const std::string& key, const driver::StateKeys::Provider& provider) {
                line[key] = provider();
            });
        return line;
    };
    const nlohmann::ordered_json line = state();
    EXPECT_EQ(line["money"], 1234.5);
    EXPECT_EQ(line["diamonds"], 50);
    EXPECT_EQ(line["energy"], 75);
    EXPECT_EQ(line["maxEnergy"], 100);
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["points"], 0);
    EXPECT_EQ(line["lastLogin"], SecondsAgo(10));
    EXPECT_EQ(line["statusBar"]["LabelMoney"], "1235$");
    EXPECT_EQ(line["statusBar"]["LabelLevel"], "Level 1");
    EXPECT_EQ(line["statusBar"]["EnergyProgressSlider"], 75);

    scene.destroy(&bar->gameObject());
    scene.tick(0.f);
    EXPECT_TRUE(state().empty());
}

TEST(StatusBarWithoutHub, StartsQuietlyAndNeverCounts) {
    Scene scene;
    GameObject* canvas = ui::Builder::canvas(scene, "CanvasUI");
    EnergyManager* bar = StatusBarPrefab::Build(canvas);
    LogCapture log;
    scene.start();
    for (int i = 0; i < 5; ++i)
        scene.tick(30.f);
    EXPECT_TRUE(log.contains("The status bar has no company to show"));
    EXPECT_FALSE(bar->canCount);
    EXPECT_EQ(bar->LabelMoney->text(), "");
    for (auto& [key, provider] : StatusBarState::Providers())
        EXPECT_TRUE(provider().is_null()) << key;
}

} // namespace
