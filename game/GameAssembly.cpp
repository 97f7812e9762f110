#include "game/GameAssembly.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/dismantling/RandomSourceOver.h"
#include "core/model/Company.h"
#include "core/persistence/DbManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/inspect/StateKeys.h"
#include "engine/io/Paths.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "game/FlashRecorder.h"
#include "game/GameFeatures.h"
#include "game/Random.h"
#include "game/driver/AutomationDriver.h"
#include "game/scene/YardScene.h"
#include "services/ads/AdsSetup.h"
#include "services/desktop/DesktopAdvertisingService.h"
#include "services/desktop/DesktopNotificationsPlatform.h"
#include "services/desktop/DesktopServices.h"
#include "services/notifications/NotificationsSetup.h"
#include "services/online/OnlineSetup.h"
#include "services/settings/Settings.h"
#include "services/settings/SettingsHandOver.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupKeys.h"
#include "ui/popups/PopupsDriverHost.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/settings/MixerLevels.h"
#include "ui/settings/PopupController_AgeConsent.h"
#include "ui/settings/PopupController_Settings.h"
#include "ui/settings/SettingsPopups.h"
#include "ui/skin/Palette.h"
#include "ui/statusbar/EnergyManager.h"
#include "ui/statusbar/PopupController_LevelUp.h"
#include "ui/statusbar/StatusBarPopups.h"
#include "ui/statusbar/StatusBarPrefab.h"
#include "ui/statusbar/StatusBarState.h"
#include "ui/tutorial/PopupController_Tutorial.h"
#include "yard/restore/YardRestore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rm::game {

namespace {

using Json = nlohmann::ordered_json;

template <class C> C* componentOn(const WeakRef<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->getComponent<C>() : nullptr;
}

} // namespace

GameAssembly::GameAssembly(Scene& scene) : scene_(scene), driverHost_(std::make_unique<PopupsDriverHost>()) {}

std::unique_ptr<GameAssembly> GameAssembly::assemble(Scene& scene, const Settings& settings) {
    if (scene.started())
        throw std::logic_error("the game is assembled into a scene that has not started");
    std::unique_ptr<GameAssembly> game(new GameAssembly(scene));
    // The advertising and consent services read the settings of the run when they wake.
    if (&settings != &Settings::current())
        Settings::current() = settings;
    const Paths& paths = Paths::current();
    // The house colours before anything is built: the widgets read them as they are made.
    Theme::of(scene) = skin::kHouseTheme;

    // Nothing wakes before the scene starts, so every hook below is set before the hub's
    // Awake runs the start-up stages, the way objects placed in the editor arrive.
    // 1. Popups first: the game-state hub's stages and every controller may open one.
    GameObject* popupsObject = scene.createObject("PopupsManager");
    game->popupsObject_ = popupsObject;
    PopupsManager* popups = popupsObject->addComponent<PopupsManager>();

    // 2. The game state, with the stages that belong to the features above it.
    GameObject* hubObject = scene.createObject("DataManager");
    game->hubObject_ = hubObject;
    DataManager* hub = hubObject->addComponent<DataManager>();
    hub->SetDataFolder(paths.dataDir());
    hub->SetPackagedDatabase(paths.assetFile(DbManager::DatabaseName));
    hub->localisationStage = &LocalisationSystem::RunStartupStage;
    hub->mixerLevelsStage = MixerLevels::FirstFrameStage(scene);
    // The game's draws (dismantling values, found items) come from the run's seeded source, so
    // that a --seed run repeats.
    if (Random* random = scene.service<Random>())
        hub->randomSource = std::make_shared<RandomSourceOver<Random>>(*random);
    // The owned spots and ramps with their vehicles and the time away.
    YardRestore::Install(*hub);

    // 3. The yard, with the popups' canvas and the controllers of the features that have
    //    landed; the other objects answer taps with the plain world-object base.
    const FeatureList& features = GameFeatures();
    YardSceneOptions yard;
    features.addControllers(yard.controllers);
    game->yard_ = buildYardScene(scene, yard);

    // 4. The status bar, under the popups' canvas and before any popup is made.
    EnergyManager* bar = StatusBarPrefab::Build(game->yard_->canvasUI);
    game->statusBarObject_ = &bar->gameObject();
    bar->feedbackAddress = settings.feedbackAddress;
    // Escape and Enter for the popups; Escape with none open is the gear's settings.
    auto* keys = popupsObject->addComponent<PopupKeys>();
    keys->openWhenNone = [weakBar = WeakRef<EnergyManager>(bar)] {
        if (EnergyManager* b = weakBar.get())
            b->OnClickSettings();
    };

    // 5. Every popup template of the features in this scene.
    PromptSettings prompts;
    prompts.storePage = settings.storePage;
    RegisterPromptTemplates(*popups, prompts);
    RegisterTutorialTemplate(*popups);
    RegisterSettingsPopups(*popups);
    PopupController_LevelUp::Register(*popups);
    features.registerPopups(*popups);
    // The features' own objects (the delivery clock) and hooks, now that the bar stands.
    features.installHooks({scene, hub, bar});

    // 6. What the user interface needs from the settings file. The hand-over finds the popup
    //    hub by its instance, which it registers only when it wakes; this one is set here.
    HandOverSettings(settings);
    popups->feedbackAddress = settings.feedbackAddress;

    // 7. The web (the settings popup's deletion request) and the sound.
    WebRequests::attach(scene);
    if (Audio* audio = Audio::of(scene)) {
        audio->playMusic(kMusic);
        hub->OnLevelUp.add([&scene](const Level&) {
            if (Audio* a = Audio::of(scene))
                a->playOneShot(kLevelUpSound);
        });
    } else {
        log::warn("The scene has no sound; the game runs silent");
    }

    // 8. The desktop's stand-ins for the phone's advertising and analytics, before the
    //    advertising part, so that the consent manager finds its service when it wakes.
    DesktopServices desktop = DesktopServices::AddTo(scene, paths.dataDir());
    // Whether the simulated network fills a video request is drawn from the run's seeded
    // source too.
    if (Random* random = scene.service<Random>())
        desktop.ads->fillDraw = [random] { return double(random->range(0, 1 << 24)) / double(1 << 24); };
    // The notifications: queued while in front, handed to the desktop's notification service
    // when the window loses the focus.
    NotificationsSetup::AddTo(scene, [](const VxNotificationChannel& c) {
        return std::make_unique<DesktopNotificationsPlatform>(c);
    });
    AdsSetup::AddTo(scene);
    // The sign-in, the analytics and messaging start-up, and the version check (the hub's
    // stage after the company load); all in the background, none holds the game up.
    OnlineSetup::AddTo(scene, *hub, settings);

    // 9. The state line.
    game->registerStateKeys();
    return game;
}

GameAssembly::~GameAssembly() {
    yard_.reset();
    StatusBarPopups::ClearOpeners();
    PopupController_AgeConsent::StartAdvertising = {};
    PopupController_Settings::deletionService = {};
}

PopupsManager* GameAssembly::popups() const {
    return componentOn<PopupsManager>(popupsObject_);
}

DataManager* GameAssembly::hub() const {
    return componentOn<DataManager>(hubObject_);
}

EnergyManager* GameAssembly::statusBar() const {
    return componentOn<EnergyManager>(statusBarObject_);
}

std::string GameAssembly::startupError() const {
    const DataManager* h = hub();
    if (!h)
        return "the game state did not start";
    if (!h->StartupComplete())
        return h->StartupError().empty() ? "the game state did not start" : h->StartupError();
    if (!h->company)
        return "the save has no company";
    return {};
}

void GameAssembly::connect(driver::AutomationDriver& driver) {
    driver.setHost(driverHost_.get());
    if (GameObject* bar = statusBarObject_.get())
        driver.addPanel(kStatusBarPanel, bar);
    // Which world objects a script's taps reached: each flashes its tint while pressed.
    GameObject* recorderObject = scene_.createObject("FlashRecorder");
    auto* recorder = recorderObject->addComponent<FlashRecorder>();
    driver::StateKeys::of(scene_).add({{"flashed",
                                        [recorder] {
                                            Json names = Json::array();
                                            for (const std::string& n : recorder->flashed())
                                                names.push_back(n);
                                            return names;
                                        }}},
                                      recorderObject, driver::StateKeys::Place::Lead);
}

void GameAssembly::registerStateKeys() {
    using Place = driver::StateKeys::Place;
    driver::StateKeys& keys = driver::StateKeys::of(scene_);
    GameObject* owner = hubObject_.get();
    keys.add({{"company",
               []() -> Json {
                   const DataManager* h = DataManager::instance();
                   const Company* c = h ? h->company.get() : nullptr;
                   return c ? Json{{"id", c->CID}, {"name", c->Name}} : Json();
               }}},
             owner, Place::Lead);
    // The balances are the status bar's; registered here too only to give them their place in
    // the line (the bar adds the same providers at its first frame, which replace these).
    StatusBarState::Register(scene_, statusBarObject_.get());
    keys.add({{"tutorialStep",
               []() -> Json {
                   const PlayerData* p = PlayerData::instance();
                   return p ? Json(p->tutorialStep) : Json();
               }},
              {"language",
               [] { return Json(std::string(LocalisationSystem::CodeOf(LocalisationSystem::language))); }},
              {"tutorialShown",
               []() -> Json {
                   const PopupsManager* p = PopupsManager::instance();
                   return Json(p && p->IsTutorialShown());
               }}},
             owner, Place::Lead);
    // Every feature's keys, after the common ones whatever the order in which the parts wake;
    // they live with the game state.
    GameFeatures().registerStateKeys(scene_, owner);
}

std::vector<std::string> GameAssembly::sounds() {
    std::vector<std::string> all{kMusic, kLevelUpSound};
    for (std::string& s : GameFeatures().sounds())
        all.push_back(std::move(s));
    return all;
}

} // namespace rm::game
