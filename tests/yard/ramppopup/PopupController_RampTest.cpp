// The ramp popup with the game-state hub, the popup hub, the shipped catalogue and translation
// table, and a recording stand-in for the ramp: what each vehicle state shows, the finish
// buttons and their prices, the actions each button sends, the energy checks, and the bars and
// the scan following the ramp's event only while the popup is shown.
#include "yard/ramps/PopupController_Ramp.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/dismantling/DismantlingRules.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RampModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/model/UnitPartModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/event/Event.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/world/SpriteLibrary.h"
#include "support/Require.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/world/BaseController.h"
#include "yard/ramps/Row_DiagnosticScanner.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace rm;
using Action = PopupController_Ramp::OnClickManageRamp;

namespace {

constexpr float kDt = 1.f / 60;
constexpr int kParts = PopupController_Ramp::kPartCount;

// A catalogue vehicle whose seven finish prices all differ, so a price on the wrong button shows.
std::shared_ptr<Vehicle> TestVehicle() {
    auto v = std::make_shared<Vehicle>();
    v->id = 901;
    v->name = "Test Hatchback";
    v->SecondsToDetach = 1000;
    v->EnergyToDetach = 12;
    v->damaged = "vehicle_hatch@damaged";
    v->damaged_body = "vehicle_hatch@damaged_body";
    v->repaired = "vehicle_hatch@repaired";
    v->costFinishEngine = 11;
    v->costFinishBattery = 12;
    v->costFinishRims = 13;
    v->costFinishBrakes = 14;
    v->costFinishWindows = 15;
    v->costFinishOil = 16;
    v->costFinishBody = 17;
    return v;
}

int Duration(const VehicleModel& vm, int type) {
    return DismantlingRules::DurationSeconds(*vm.vehicle, type);
}

class PopupController_RampTest : public ::testing::Test {
  protected:
    PopupController_RampTest() {
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        WallClock::simulate(LocalDateTime{2025, 3, 4, 10, 0, 0});
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        LocalisationSystem::Init();
        PlayerData::Release();
        scene = std::make_unique<Scene>();
        scene->setScreenSize({1920, 1080});
        ui::Builder::canvas(*scene, "CanvasUI");
        popups = scene->createObject("PopupsManager")->addComponent<PopupsManager>();
        RegisterPromptTemplates(*popups);
        RegisterRampPopup(*popups);
        hub = scene->createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(CatalogueLoader::Load(std::string(RUSTMERE_ASSETS_DIR) + "/catalogue"));
        scene->start();
        frame();
        ramp._id = 3;
        ramp.RampId = 1;
        vm = std::make_shared<VehicleModel>();
        vm->_id = 42;
        vm->vehicle = TestVehicle();
        vm->BuyPrice = 1234.5f;
    }
    ~PopupController_RampTest() override {
        scene.reset();
        PlayerData::Release();
        LocalisationSystem::Reset();
        WallClock::useRealClock();
        SpriteLibrary::setAssetsDir("assets");
    }

    void frame() { scene->tick(kDt); }

    // Dismantling under way with these seconds left per part (engine first).
    void Dismantling(const std::array<int, kParts>& left) {
        vm->DetachStarted = 1;
        for (int type = 1; type <= kParts; ++type) {
            auto part = std::make_shared<UnitPartModel>();
            part->UnitPartTypeId = type;
            part->UID = vm->_id;
            part->DamagePercent = 0.5f;
            part->SecondsToDetach = left[static_cast<std::size_t>(type - 1)];
            vm->AttachPart(part);
        }
    }

    PopupController_Ramp* Open(Event<int, float>& event,
                               std::shared_ptr<RunningRepairScannerModel> scan = nullptr) {
        GameObject* root = OpenManageRamp(vm, &ramp, std::move(scan), event, [this](Action a) {
            actions.push_back(a);
            // As the ramp does once the save holds the start.
            if (a == Action::StartDetaching && rampStarts)
                vm->DetachStarted = 1;
        });
        if (!root)
            return nullptr;
        frame();
        return root->getComponent<PopupController_Ramp>();
    }
    bool Shown(const GameObject* o) const { return o && o->activeInHierarchy(); }
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable()) << button->gameObject().name();
        button->onClick.invoke();
    }
    static std::array<ui::Button*, kParts> Finish(const PopupController_Ramp& p) {
        return {p.ButtonFinishEngine,  p.ButtonFinishBattery, p.ButtonFinishRims, p.ButtonFinishBrakes,
                p.ButtonFinishWindows, p.ButtonFinishFluid,   p.ButtonFinishBody};
    }
    static std::array<ui::Slider*, kParts> Bars(const PopupController_Ramp& p) {
        return {p.SliderEngine,  p.SliderBattery, p.SliderRims, p.SliderBrakes,
                p.SliderWindows, p.SliderFluid,   p.SliderBody};
    }
    PopupController_GeneralMessage* Message() {
        return popups->IsPopupActive(PopupType::GeneralMessage)
                   ? popups->GetPopupController<PopupController_GeneralMessage>(PopupType::GeneralMessage)
                   : nullptr;
    }

    test::TempDir dir;
    std::unique_ptr<Scene> scene;
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;
    RampModel ramp;
    std::shared_ptr<VehicleModel> vm;
    std::vector<Action> actions;
    // Whether the stand-in ramp manages to start a dismantling it is sent.
    bool rampStarts = true;
};

TEST_F(PopupController_RampTest, AVehicleNotStartedShowsItsFiguresAndBelowLevelSixOnlyTheRepairNotice) {
    Event<int, float> tick;
    hub->company->Level = 5;
    auto* p = Open(tick);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Ramp));
    EXPECT_EQ(p->CarTitle->text(), "Test Hatchback");
    EXPECT_EQ(p->CarNumber->text(), "#42");
    EXPECT_EQ(p->CarPrice->text(), "$1234.5");
    // The parts' real total, not the base time of 1000 s they are shares of.
    const int total = DismantlingRules::TotalDurationSeconds(*vm->vehicle);
    EXPECT_NE(total, 1000);
    EXPECT_EQ(p->CarTimeToDetach->text(), Utils::FormatSeconds(total));
    EXPECT_EQ(p->CarEnergyToDetach->text(), "12");
    EXPECT_EQ(p->CarImage->sprite, "vehicle_hatch@damaged");
    EXPECT_TRUE(p->ButtonMoveToParkingSpot->isInteractable());
    EXPECT_TRUE(p->ButtonStartDetaching->isInteractable());

    EXPECT_FALSE(Shown(p->ContainerDetach));
    EXPECT_TRUE(Shown(p->ContainerRepairMinLevel));
    for (const GameObject* s : {p->ContainerSelectDiagnostic, p->ContainerRunningDiagnostic,
                                p->ContainerScannerResults, p->ContainerReadyToSell})
        EXPECT_FALSE(Shown(s)) << s->name();
    // Nothing to follow for a vehicle left whole.
    EXPECT_FALSE(p->isListening());
    EXPECT_TRUE(tick.empty());
}

TEST_F(PopupController_RampTest, ThePriceShowsAtMostTwoDecimals) {
    Event<int, float> tick;
    struct Case {
        float price;
        const char* shown;
    };
    for (const Case c :
         {Case{1200, "$1200"}, Case{1234.5f, "$1234.5"}, Case{99.99f, "$99.99"}, Case{0, "$0"}}) {
        SCOPED_TRACE(c.shown);
        vm->BuyPrice = c.price;
        EXPECT_EQ(Open(tick)->CarPrice->text(), c.shown);
    }
}

TEST_F(PopupController_RampTest, FromLevelSixWithoutTheInstituteTheScannerListIsShownEmptyAndSaysWhy) {
    Event<int, float> tick;
    hub->company->Level = 6;
    auto* p = Open(tick);
    EXPECT_FALSE(Shown(p->ContainerRepairMinLevel));
    EXPECT_TRUE(Shown(p->ContainerSelectDiagnostic));
    EXPECT_TRUE(p->ContainerPopulateSelectDiagnostic->children().empty());
    EXPECT_TRUE(Shown(&p->LabelNoScanners->gameObject()));
    EXPECT_EQ(p->LabelNoScanners->text(), Loc("repair_institute_needed"));
    EXPECT_FALSE(Shown(&p->ButtonStartDiagnostic->gameObject()));
    EXPECT_FALSE(Shown(p->ContainerDetach));
    EXPECT_FALSE(Shown(p->ContainerScannerResults));
}

TEST_F(PopupController_RampTest, AVehicleBeingDismantledShowsItsBarsAndItsFinishButtonsWaitForTheRamp) {
    Event<int, float> tick;
    // Engine done, battery 5 s from done, the rest untouched.
    Dismantling(
        {0, 5, Duration(*vm, 3), Duration(*vm, 4), Duration(*vm, 5), Duration(*vm, 6), Duration(*vm, 7)});
    hub->company->Level = 9;
    auto* p = Open(tick);
    frame(); // the first frames after the first open must not wipe what the bars show

    EXPECT_TRUE(Shown(p->ContainerDetach));
    for (const GameObject* s :
         {p->ContainerRepairMinLevel, p->ContainerSelectDiagnostic, p->ContainerRunningDiagnostic,
          p->ContainerScannerResults, p->ContainerReadyToSell})
        EXPECT_FALSE(Shown(s)) << s->name();
    EXPECT_FALSE(p->ButtonMoveToParkingSpot->isInteractable());
    EXPECT_FALSE(p->ButtonStartDetaching->isInteractable());
    EXPECT_EQ(p->BodyImage->sprite, "vehicle_hatch@damaged_body");

    const auto bars = Bars(*p);
    for (int type = 1; type <= kParts; ++type) {
        SCOPED_TRACE(type);
        const int d = Duration(*vm, type);
        EXPECT_FLOAT_EQ(bars[type - 1]->maxValue(), static_cast<float>(d));
        const int left = vm->PartField(type)->get()->SecondsToDetach;
        EXPECT_FLOAT_EQ(bars[type - 1]->value(), static_cast<float>(left <= 0 ? d : d - left));
    }

    const char* prices[kParts] = {"11", "12", "13", "14", "15", "16", "17"};
    const auto buttons = Finish(*p);
    const std::array<ui::Label*, kParts> labels = {
        p->LabelFinishEngine,  p->LabelFinishBattery, p->LabelFinishRims, p->LabelFinishBrakes,
        p->LabelFinishWindows, p->LabelFinishFluid,   p->LabelFinishBody};
    for (int i = 0; i < kParts; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i]->text(), std::string(prices[i]) + " <sprite name=diamond> Finish");
        EXPECT_FALSE(buttons[i]->interactable());
    }
    EXPECT_TRUE(p->isListening());
    EXPECT_EQ(tick.count(), 1u);

    // The ramp's next step brings the buttons of the parts with time left back.
    tick.invoke(2, 7.f);
    EXPECT_FLOAT_EQ(p->SliderBattery->value(), 7.f);
    EXPECT_FALSE(p->ButtonFinishEngine->interactable());
    for (int i = 1; i < kParts - 1; ++i)
        EXPECT_TRUE(buttons[i]->interactable()) << i;
    EXPECT_FALSE(p->ButtonFinishBody->interactable());
}

TEST_F(PopupController_RampTest, TheBodyPictureIsTheRepairedOneOnlyForABodyWithoutDamage) {
    struct Case {
        const char* what;
        bool hasBody;
        float damage;
        const char* sprite;
    };
    for (const Case c : {Case{"no parts yet", false, 0, "vehicle_hatch@damaged_body"},
                         Case{"a damaged body", true, 0.4f, "vehicle_hatch@damaged_body"},
                         Case{"a repaired body", true, 0, "vehicle_hatch@repaired"}}) {
        SCOPED_TRACE(c.what);
        vm->body.reset();
        if (c.hasBody) {
            auto body = std::make_shared<UnitPartModel>();
            body->UnitPartTypeId = 7;
            body->DamagePercent = c.damage;
            vm->AttachPart(body);
        }
        Event<int, float> tick;
        EXPECT_EQ(Open(tick)->BodyImage->sprite, c.sprite);
    }
}

TEST_F(PopupController_RampTest, TheBodyCanBeFinishedOnlyOnceTheSixOthersAreOff) {
    struct Case {
        const char* what;
        std::array<int, kParts> left;
        std::array<bool, kParts> enabled;
    };
    const Case cases[] = {
        {"fluid still running", {0, 0, 0, 0, 0, 3, 9}, {false, false, false, false, false, true, false}},
        {"six off, body running", {0, 0, 0, 0, 0, 0, 9}, {false, false, false, false, false, false, true}},
        {"everything off", {0, 0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false, false}},
        {"only the engine off", {0, 4, 4, 4, 4, 4, 9}, {false, true, true, true, true, true, false}},
        {"only the engine still running",
         {3, 0, 0, 0, 0, 0, 9},
         {true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event<int, float> tick;
        Dismantling(c.left);
        auto* p = Open(tick);
        tick.invoke(7, 1.f);
        const auto buttons = Finish(*p);
        for (int i = 0; i < kParts; ++i)
            EXPECT_EQ(buttons[i]->interactable(), c.enabled[i]) << i;
        popups->CloseAll();
    }
}

TEST_F(PopupController_RampTest, EachFinishButtonSendsItsOwnAction) {
    Event<int, float> tick;
    Dismantling({5, 5, 5, 5, 5, 5, 5});
    auto* p = Open(tick);
    tick.invoke(1, 1.f);
    const Action sent[kParts - 1] = {Action::FinishEngineDetach,  Action::FinishBatteryDetach,
                                     Action::FinishRimsDetach,    Action::FinishBrakesDetach,
                                     Action::FinishWindowsDetach, Action::FinishFluidDetach};
    const auto buttons = Finish(*p);
    for (int i = 0; i < kParts - 1; ++i) {
        actions.clear();
        Press(buttons[i]);
        ASSERT_EQ(actions.size(), 1u) << i;
        EXPECT_EQ(actions[0], sent[i]) << i;
    }
    // The six off: the body's turn.
    for (int type = 1; type < kParts; ++type)
        vm->PartField(type)->get()->SecondsToDetach = 0;
    tick.invoke(6, 1.f);
    actions.clear();
    Press(p->ButtonFinishBody);
    EXPECT_EQ(actions, std::vector<Action>{Action::FinishBodyDetach});
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Ramp));
}

TEST_F(PopupController_RampTest, MovingBackToParkingNeedsFiveEnergy) {
    Event<int, float> tick;
    struct Case {
        int energy;
        bool sent;
    };
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.energy);
        actions.clear();
        hub->company->Energy = c.energy;
        auto* p = Open(tick);
        Press(p->ButtonMoveToParkingSpot);
        EXPECT_EQ(actions.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(actions[0], Action::MoveToParkingSpot);
            EXPECT_EQ(Message(), nullptr);
        } else {
            ASSERT_NE(Message(), nullptr);
            EXPECT_EQ(Message()->Message->text(), Loc("no_energy_move_to_parking"));
            EXPECT_EQ(Message()->Title->text(), Loc("not_enough_energy"));
        }
        // The popup itself charges nothing: that is the ramp's.
        EXPECT_EQ(hub->company->Energy, c.energy);
        popups->CloseAll();
    }
}

TEST_F(PopupController_RampTest, StartingToDismantleNeedsTheVehiclesEnergyThenHandsOverAndCloses) {
    Event<int, float> tick;
    hub->company->Energy = 11; // the vehicle needs 12
    auto* p = Open(tick);
    Press(p->ButtonStartDetaching);
    EXPECT_TRUE(actions.empty());
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->Message->text(), Loc("not_enough_energy"));
    EXPECT_EQ(Message()->Title->text(), Loc("not_enough_energy"));
    EXPECT_EQ(vm->DetachStarted, 0);
    popups->CloseAll();

    hub->company->Energy = 12;
    p = Open(tick);
    Press(p->ButtonStartDetaching);
    EXPECT_EQ(actions, std::vector<Action>{Action::StartDetaching});
    EXPECT_EQ(vm->DetachStarted, 1);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Ramp));
    // Closed, it follows nothing.
    EXPECT_FALSE(p->isListening());
    EXPECT_TRUE(tick.empty());

    // A start the ramp could not make leaves the vehicle as it was and the popup open on it.
    vm->DetachStarted = 0;
    rampStarts = false;
    actions.clear();
    p = Open(tick);
    Press(p->ButtonStartDetaching);
    EXPECT_EQ(actions, std::vector<Action>{Action::StartDetaching});
    EXPECT_EQ(vm->DetachStarted, 0);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::Ramp));
    EXPECT_FALSE(Shown(p->ContainerDetach));
    EXPECT_TRUE(p->ButtonStartDetaching->isInteractable());
    EXPECT_TRUE(p->ButtonMoveToParkingSpot->isInteractable());
}

TEST_F(PopupController_RampTest, TheBarsFollowOnlyTheEventOfTheRampShownAndOnlyWhileShown) {
    Event<int, float> first, second;
    Dismantling({5, 5, 5, 5, 5, 5, 5});
    auto* p = Open(first);
    first.invoke(1, 3.f);
    EXPECT_FLOAT_EQ(p->SliderEngine->value(), 3.f);

    // Opened for another ramp: the first one's steps no longer reach it.
    p = Open(second);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.count(), 1u);
    first.invoke(1, 4.f);
    EXPECT_FLOAT_EQ(p->SliderEngine->value(), Duration(*vm, 1) - 5.f);
    second.invoke(1, 4.f);
    EXPECT_FLOAT_EQ(p->SliderEngine->value(), 4.f);

    // Hidden: nothing follows any more.
    Press(p->ButtonClose);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Ramp));
    EXPECT_TRUE(second.empty());
    second.invoke(1, 6.f);
    EXPECT_FLOAT_EQ(p->SliderEngine->value(), 4.f);
}

TEST_F(PopupController_RampTest, ARampThatGoesAwayWhileItsPopupListensLeavesThePopupSafe) {
    auto event = std::make_unique<Event<int, float>>();
    Dismantling({5, 5, 5, 5, 5, 5, 5});
    auto* p = Open(*event);
    ASSERT_TRUE(p->isListening());
    event.reset();
    EXPECT_FALSE(p->isListening());
    popups->CloseAll(); // stops listening to an event that is gone: must not touch it
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Ramp));
}

TEST_F(PopupController_RampTest, ARampThatGoesAwayBeforeItsPopupListensIsNotReachedForLater) {
    auto event = std::make_unique<Event<int, float>>();
    hub->company->Energy = 12;
    auto* p = Open(*event);
    ASSERT_FALSE(p->isListening());
    event.reset();
    // The start would have the popup follow the ramp's event: it is gone, so nothing follows.
    Press(p->ButtonStartDetaching);
    EXPECT_EQ(actions, std::vector<Action>{Action::StartDetaching});
    EXPECT_FALSE(p->isListening());
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Ramp));
}

TEST_F(PopupController_RampTest, ARunningScanShowsItsScannerAndCountdownUntilTheRampSaysItEnded) {
    ASSERT_FALSE(hub->InstituteUpgrades.empty());
    const InstituteUpgradeSO& kind = *hub->InstituteUpgrades.back();
    Event<int, float> tick;
    hub->company->Level = 6;
    auto scan = std::make_shared<RunningRepairScannerModel>();
    scan->ScannerID = kind.id;
    scan->RampID = ramp._id;
    scan->VehicleID = vm->_id;
    scan->Duration = scan->DurationLeft = 1500;
    auto* p = Open(tick, scan);

    EXPECT_TRUE(Shown(p->ContainerRunningDiagnostic));
    for (const GameObject* s : {p->ContainerSelectDiagnostic, p->ContainerRepairMinLevel, p->ContainerDetach,
                                p->ContainerScannerResults})
        EXPECT_FALSE(Shown(s)) << s->name();
    EXPECT_EQ(p->RSTitle->text(), kind.UpgradeName);
    EXPECT_EQ(p->RSImage->sprite, kind.ItemSprite);
    EXPECT_FALSE(p->ButtonMoveToParkingSpot->isInteractable());
    EXPECT_FALSE(p->ButtonStartDetaching->isInteractable());
    EXPECT_TRUE(p->isListening());

    // 24 minutes left: speeding up would take off 1440 x 0.33 = 475 s.
    tick.invoke(PopupController_Ramp::kScanRunningId, 1440.f);
    EXPECT_EQ(p->RSTimer->text(), "<sprite name=clock> " + Utils::FormatSeconds(1440));
    EXPECT_EQ(p->RSReduceTimeLabel->text(), "Reduce Time: " + Utils::FormatSeconds(475));
    Press(p->ButtonReduceDiagnosticTime);
    EXPECT_EQ(actions, std::vector<Action>{Action::ReduceDiagnosticTime});

    tick.invoke(PopupController_Ramp::kScanEndedId, 0.f);
    EXPECT_FALSE(Shown(p->ContainerRunningDiagnostic));
    EXPECT_TRUE(p->ButtonMoveToParkingSpot->isInteractable());
    EXPECT_TRUE(p->ButtonStartDetaching->isInteractable());
}

TEST_F(PopupController_RampTest, BelowLevelSixARunningScanStillLocksTheActions) {
    Event<int, float> tick;
    hub->company->Level = 3;
    auto scan = std::make_shared<RunningRepairScannerModel>();
    scan->ScannerID = 1;
    scan->DurationLeft = 60;
    auto* p = Open(tick, scan);
    EXPECT_TRUE(Shown(p->ContainerRepairMinLevel));
    EXPECT_FALSE(Shown(p->ContainerRunningDiagnostic));
    EXPECT_FALSE(p->ButtonStartDetaching->isInteractable());
    EXPECT_TRUE(p->isListening());
}

TEST_F(PopupController_RampTest, TheComposedTextsFollowALanguageChangeWhileShown) {
    Event<int, float> tick;
    Dismantling({5, 5, 5, 5, 5, 5, 5});
    auto* p = Open(tick);
    const std::size_t listenersWhileShown = hub->OnLanguageChanged.count();
    ASSERT_TRUE(LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::German));
    const std::string finish = Loc("finish");
    ASSERT_NE(finish, "Finish");
    EXPECT_EQ(p->LabelFinishEngine->text(), "11 <sprite name=diamond> " + finish);
    EXPECT_EQ(p->LabelFinishBody->text(), "17 <sprite name=diamond> " + finish);
    // Hidden, it no longer listens: the next open composes them anyway.
    popups->CloseAll();
    EXPECT_EQ(hub->OnLanguageChanged.count(), listenersWhileShown - 1);
}

TEST_F(PopupController_RampTest, AScriptFindsEveryWidgetByItsName) {
    Event<int, float> tick;
    Dismantling({5, 5, 5, 5, 5, 5, 5});
    GameObject* root = OpenManageRamp(vm, &ramp, nullptr, tick, [](Action) {});
    ASSERT_NE(root, nullptr);
    for (const char* name : {"CarTitle",
                             "CarPrice",
                             "CarNumber",
                             "CarTimeToDetach",
                             "CarEnergyToDetach",
                             "CarImage",
                             "ButtonMoveToParkingSpot",
                             "ButtonStartDetaching",
                             "SliderEngine",
                             "SliderBody",
                             "BodyImage",
                             "ButtonFinishEngine",
                             "ButtonFinishBattery",
                             "ButtonFinishRims",
                             "ButtonFinishBrakes",
                             "ButtonFinishWindows",
                             "ButtonFinishFluid",
                             "ButtonFinishBody",
                             "LabelFinishEngine",
                             "LabelFinishBody",
                             "ContainerDetach",
                             "ContainerRepairMinLevel",
                             "ContainerSelectDiagnostic",
                             "ContainerRunningDiagnostic",
                             "ContainerScannerResults",
                             "ContainerReadyToSell",
                             "ContainerPopulateSelectDiagnostic",
                             "ButtonStartDiagnostic",
                             "RSTitle",
                             "RSTimer",
                             "RSReduceTimeLabel",
                             "ButtonClose"})
        EXPECT_NE(root->findDeep(name), nullptr) << name;
}

// ---- The scanner list, for a company at level 6 that owns the repair institute ----------------

class RampPopupScannersTest : public PopupController_RampTest {
  protected:
    RampPopupScannersTest() {
        hub->company->Level = 6;
        hub->dbManager->BuyRepairInstitute(cid());
        // Stored in this order: the Diagnostic Tablet (3) with none left, then the Pro Analyzer (4).
        hub->dbManager->AddRepairScanner(cid(), 3, 0);
        hub->dbManager->AddRepairScanner(cid(), 4, 2);
    }
    int cid() const { return hub->company->CID; }
    int Stock(int scannerId) {
        for (const auto& s : hub->dbManager->GetRepairScanners(cid()))
            if (s->ScannerID == scannerId)
                return s->Total;
        return -1;
    }
    static const char* ShownButton(const Row_DiagnosticScanner& r) {
        const auto showing = [](const ui::Button* b) {
            return test::Require(b, "a scanner row button")->gameObject().activeSelf();
        };
        const int shown = showing(r.ButtonSelect) + showing(r.ButtonBuy) + showing(r.ButtonLearn);
        if (shown != 1)
            return "not exactly one";
        return r.ButtonSelect->gameObject().activeSelf() ? "Select"
               : r.ButtonBuy->gameObject().activeSelf()  ? "Buy"
                                                         : "Learn";
    }
    Row_DiagnosticScanner* RowOf(PopupController_Ramp& p, int scannerId) {
        for (Row_DiagnosticScanner* r : p.scannerRows())
            if (r->scannerModel->ScannerID == scannerId)
                return r;
        return nullptr;
    }
};

TEST_F(RampPopupScannersTest, TheListShowsTheCompanysKindsNewestFirstThenTheOnesToLearn) {
    Event<int, float> tick;
    auto* p = Open(tick);
    ASSERT_TRUE(Shown(p->ContainerSelectDiagnostic));
    EXPECT_FALSE(Shown(&p->LabelNoScanners->gameObject()));
    EXPECT_FALSE(Shown(&p->ButtonStartDiagnostic->gameObject()));
    struct Expected {
        int id;
        const char* button;
    };
    const Expected expected[] = {{4, "Select"}, {3, "Buy"}, {1, "Learn"}, {2, "Learn"}, {5, "Learn"}};
    const auto rows = p->scannerRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->scannerModel->ScannerID, expected[i].id);
        EXPECT_STREQ(ShownButton(*rows[i]), expected[i].button);
    }
    const Row_DiagnosticScanner& pro = *rows[0];
    EXPECT_EQ(pro.Title->text(), "Pro Analyzer");
    EXPECT_EQ(pro.Energy->text(), "8 <sprite name=energy>");
    EXPECT_EQ(pro.Time->text(), Utils::FormatSeconds(45) + " <sprite name=clock>");
    EXPECT_EQ(pro.DiagnosticImage->sprite, pro.scannerModel->instituteUpgradeSO->ItemSprite);

    // Opened again, the list is made anew, not added to.
    p = Open(tick);
    frame();
    EXPECT_EQ(p->scannerRows().size(), std::size(expected));
}

TEST_F(RampPopupScannersTest, BuyingOneMoreScannerChecksItsCurrencyFirst) {
    struct Case {
        const char* what;
        int scannerId;
        float money;
        int diamonds;
        bool buys;
        PopupType prompt;
    };
    const Case cases[] = {
        {"4000 dollars against 3999", 4, 3999, 50, false, PopupType::NotEnoughMoney},
        {"4000 dollars against 4000", 4, 4000, 0, true, PopupType::NotEnoughMoney},
        {"3 diamonds against 2", 3, 99999, 2, false, PopupType::NotEnoughDiamonds},
        {"3 diamonds against 3", 3, 0, 3, true, PopupType::NotEnoughDiamonds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->dbManager->AddRepairScanner(cid(), c.scannerId, 0);
        hub->company->Money = c.money;
        PlayerData::instance()->diamonds = c.diamonds;
        Event<int, float> tick;
        auto* p = Open(tick);
        Row_DiagnosticScanner* row = RowOf(*p, c.scannerId);
        ASSERT_NE(row, nullptr);
        Press(row->ButtonBuy);
        EXPECT_EQ(popups->IsPopupActive(c.prompt), !c.buys);
        EXPECT_EQ(Stock(c.scannerId), c.buys ? 1 : 0);
        EXPECT_STREQ(ShownButton(*row), c.buys ? "Select" : "Buy");
        EXPECT_FLOAT_EQ(hub->company->Money, c.buys && c.scannerId == 4 ? 0 : c.money);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), c.buys && c.scannerId == 3 ? 0 : c.diamonds);
        popups->CloseAll();
    }
}

TEST_F(RampPopupScannersTest, AChosenScannerStartsAScanWithItsEnergyAndHandsItToTheRamp) {
    Event<int, float> tick;
    auto* p = Open(tick);
    // Nothing chosen yet: no empty picture beside the list.
    EXPECT_FALSE(Shown(&p->StartDiagnostImage->gameObject()));
    Press(RowOf(*p, 4)->ButtonSelect);
    EXPECT_TRUE(Shown(&p->ButtonStartDiagnostic->gameObject()));
    EXPECT_TRUE(Shown(&p->StartDiagnostImage->gameObject()));
    EXPECT_EQ(p->StartDiagnostImage->sprite, RowOf(*p, 4)->scannerModel->instituteUpgradeSO->ItemSprite);
    EXPECT_EQ(p->StartDiagnosticEnergy->text(), "8 <sprite name=energy>");
    EXPECT_EQ(p->StartDiagnosticTime->text(), Utils::FormatSeconds(45) + " <sprite name=clock>");
    ASSERT_NE(p->selectedRepairScannerModel, nullptr);
    EXPECT_EQ(p->selectedRepairScannerModel->ScannerID, 4);

    hub->company->Energy = 7;
    Press(p->ButtonStartDiagnostic);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughEnergy));
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(Stock(4), 2);
    EXPECT_EQ(hub->GetRunningRepairScanner(ramp._id), nullptr);
    popups->ClosePopup(PopupType::NotEnoughEnergy);

    hub->company->Energy = 8;
    Press(p->ButtonStartDiagnostic);
    EXPECT_EQ(actions, std::vector<Action>{Action::StartDiagnosticScanner});
    EXPECT_EQ(hub->company->Energy, 0);
    EXPECT_EQ(Stock(4), 1);
    const auto scan = hub->GetRunningRepairScanner(ramp._id);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->VehicleID, vm->_id);
    EXPECT_EQ(scan->ScannerID, 4);
    EXPECT_EQ(scan->Duration, 45);
    EXPECT_EQ(scan->DurationLeft, 45);
    EXPECT_FALSE(Shown(p->ContainerSelectDiagnostic));
    EXPECT_TRUE(Shown(p->ContainerRunningDiagnostic));
    EXPECT_EQ(p->RSTitle->text(), "Pro Analyzer");
    EXPECT_FALSE(p->ButtonMoveToParkingSpot->isInteractable());
    EXPECT_FALSE(p->ButtonStartDetaching->isInteractable());
    EXPECT_TRUE(p->isListening());
}

TEST_F(RampPopupScannersTest, AVehicleAlreadyScannedShowsItsResultsInsteadOfTheList) {
    ScannerResult need;
    need.CID = cid();
    need.VehicleID = vm->_id;
    need.PartID = 1;
    need.ScannerID = 4;
    need.Needed = 2;
    hub->dbManager->AddScannerResult(need);
    Event<int, float> tick;
    auto* p = Open(tick);
    EXPECT_TRUE(Shown(p->ContainerScannerResults));
    EXPECT_FALSE(Shown(p->ContainerSelectDiagnostic));
    EXPECT_FALSE(Shown(p->ContainerRepairMinLevel));
}

TEST_F(RampPopupScannersTest, AScanThatEndsShowsTheResultsTheRampRecorded) {
    auto scan = std::make_shared<RunningRepairScannerModel>();
    scan->ScannerID = 4;
    scan->DurationLeft = 2;
    Event<int, float> tick;
    auto* p = Open(tick, scan);
    ASSERT_TRUE(Shown(p->ContainerRunningDiagnostic));
    // What the ramp stores when the scan starts, before its end.
    ScannerResult need;
    need.CID = cid();
    need.VehicleID = vm->_id;
    need.PartID = 7;
    need.ScannerID = 4;
    need.Needed = 1;
    hub->dbManager->AddScannerResult(need);
    tick.invoke(PopupController_Ramp::kScanEndedId, 0.f);
    EXPECT_FALSE(Shown(p->ContainerRunningDiagnostic));
    EXPECT_TRUE(Shown(p->ContainerScannerResults));
    EXPECT_FALSE(Shown(p->ContainerSelectDiagnostic));
}

// The scanner bought and the scan started are stored whole with their charge: with the save
// refusing their last statement nothing is stored, nothing charged, the popup shows what it did
// before, and the same button works once the save takes writes again.
TEST_F(RampPopupScannersTest, AScannerActionTheSaveRefusesStoresAndChargesNothing) {
    struct Case {
        const char* name;
        const char* refused; // the trigger's event and table
        int scannerId;
        std::function<ui::Button*(PopupController_Ramp&)> button;
    };
    const Case cases[] = {
        {"buy one for dollars", "UPDATE ON RepairScanners", 4,
         [this](PopupController_Ramp& p) { return test::Require(RowOf(p, 4), "scanner row 4")->ButtonBuy; }},
        {"buy one for diamonds", "UPDATE ON RepairScanners", 3,
         [this](PopupController_Ramp& p) { return test::Require(RowOf(p, 3), "scanner row 3")->ButtonBuy; }},
        {"start a scan", "INSERT ON RunningRepairScanners", 4,
         [this](PopupController_Ramp& p) {
             if (!p.selectedRepairScannerModel)
                 Press(test::Require(RowOf(p, 4), "scanner row 4")->ButtonSelect);
             return p.ButtonStartDiagnostic;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool buying = std::string(c.name).rfind("buy", 0) == 0;
        if (buying)
            hub->dbManager->AddRepairScanner(cid(), c.scannerId, 0);
        else
            hub->dbManager->AddRepairScanner(cid(), c.scannerId, 2);
        hub->company->Money = 5000;
        hub->company->Energy = 20;
        hub->SaveCompany();
        hub->SetDiamonds(10 - PlayerData::instance()->GetDiamonds());
        actions.clear();
        Event<int, float> tick;
        auto* p = Open(tick);
        const auto stored = [this] {
            SQLite::Database raw((dir / "db.sqlite").string(), SQLite::OPEN_READONLY);
            return raw
                .execAndGet(
                    "SELECT group_concat(ScannerID || ':' || Total) || '|' || (SELECT count(*) "
                    "FROM RunningRepairScanners) || '|' || (SELECT count(*) FROM UnitParts) || '|' "
                    "|| (SELECT Money || ':' || Energy FROM Companies WHERE CID = 1) FROM RepairScanners")
                .getString();
        };
        const auto fileDiamonds = [this] {
            PlayerData fromFile;
            fromFile.saveFile = dir / PlayerData::kFileName;
            fromFile.Read();
            return fromFile.GetDiamonds();
        };
        const std::string before = stored();
        ui::Button* button = c.button(*p);
        ASSERT_NE(button, nullptr);

        ASSERT_EQ(hub->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse BEFORE ") + c.refused +
                                                " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
        Press(button);
        EXPECT_EQ(stored(), before);
        EXPECT_FLOAT_EQ(hub->company->Money, 5000);
        EXPECT_EQ(hub->company->Energy, 20);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 10);
        EXPECT_EQ(fileDiamonds(), 10);
        EXPECT_EQ(RowOf(*p, c.scannerId)->scannerModel->Total, buying ? 0 : 2);
        EXPECT_TRUE(actions.empty());
        EXPECT_TRUE(Shown(p->ContainerSelectDiagnostic));
        EXPECT_FALSE(Shown(p->ContainerRunningDiagnostic));
        EXPECT_STREQ(ShownButton(*RowOf(*p, c.scannerId)), buying ? "Buy" : "Select");

        ASSERT_EQ(hub->dbManager->CreateCommand("DROP TRIGGER refuse"), 0);
        const long writes = durable::WriteCount();
        Press(button);
        // One commit; the preferences file follows only for diamonds.
        EXPECT_EQ(durable::WriteCount() - writes, buying && c.scannerId == 3 ? 2 : 1);
        EXPECT_NE(stored(), before);
        EXPECT_EQ(Stock(c.scannerId), buying ? 1 : 1);
        if (buying) {
            EXPECT_STREQ(ShownButton(*RowOf(*p, c.scannerId)), "Select");
            EXPECT_EQ(hub->company->Money < 5000, c.scannerId == 4);
            EXPECT_EQ(fileDiamonds() < 10, c.scannerId == 3);
        } else {
            EXPECT_EQ(actions, std::vector<Action>{Action::StartDiagnosticScanner});
            EXPECT_TRUE(Shown(p->ContainerRunningDiagnostic));
            EXPECT_EQ(hub->company->Energy, 12);
            // The vehicle never diagnosed got its parts for the scan in the same commit.
            auto read = std::make_shared<VehicleModel>();
            read->_id = vm->_id;
            EXPECT_NE(hub->GetVehicleParts(read)->body, nullptr);
        }
        popups->CloseAll();
        hub->dbManager->CreateCommand("DELETE FROM RunningRepairScanners");
    }
}

// The institute's world object as far as the list needs it: it answers a tap.
class TappedInstitute : public ui::BaseController {
  public:
    int taps = 0;
    void OnClick() override { ++taps; }
};

TEST_F(RampPopupScannersTest, LearnTapsTheRepairInstitute) {
    auto* institute =
        scene->createObject(Row_DiagnosticScanner::kInstituteObject)->addComponent<TappedInstitute>();
    Event<int, float> tick;
    auto* p = Open(tick);
    Press(RowOf(*p, 1)->ButtonLearn);
    EXPECT_EQ(institute->taps, 1);
}

// The institute's popup as far as the way back needs it: a tap opens it, and while it is open
// the player learns the Basic Scanner (1) and buys one Diagnostic Tablet (3) there.
class InstitutePopupStandIn : public Component {};
class InstituteWithPopup : public ui::BaseController {
  public:
    DataManager* hub = nullptr;
    void OnClick() override {
        PopupsManager::instance()->open<InstitutePopupStandIn>(PopupType::RepairInstitute);
        hub->dbManager->AddRepairScanner(hub->company->CID, 1, 0);
        hub->dbManager->AddRepairScanner(hub->company->CID, 3, 1);
    }
};

TEST_F(RampPopupScannersTest, TheListShowsWhatWasLearnedAndBoughtAtTheInstituteOnComingBack) {
    popups->registerTemplate(PopupType::RepairInstitute, [](GameObject* canvas) {
        GameObject* root = canvas->scene().createObject("PopupRepairInstituteStandIn", canvas);
        root->addComponent<InstitutePopupStandIn>();
        return root;
    });
    scene->createObject(Row_DiagnosticScanner::kInstituteObject)->addComponent<InstituteWithPopup>()->hub =
        hub;
    Event<int, float> tick;
    auto* p = Open(tick);
    Press(RowOf(*p, 1)->ButtonLearn);
    ASSERT_TRUE(popups->IsPopupActive(PopupType::RepairInstitute));
    frame();
    // Still at the institute: the list is left as it was.
    EXPECT_STREQ(ShownButton(*RowOf(*p, 1)), "Learn");
    EXPECT_STREQ(ShownButton(*RowOf(*p, 3)), "Buy");

    popups->ClosePopup(PopupType::RepairInstitute);
    frame();
    ASSERT_NE(RowOf(*p, 1), nullptr);
    EXPECT_STREQ(ShownButton(*RowOf(*p, 1)), "Buy");
    EXPECT_STREQ(ShownButton(*RowOf(*p, 3)), "Select");
    EXPECT_EQ(p->scannerRows().size(), 5u);
}

} // namespace
