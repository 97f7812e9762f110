#include "services/online/OnlineSetup.h"

#include "core/DataManager.h"
#include "engine/core/BuildVersion.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/online/GameManager.h"
#include "services/online/GooglePlayGamesManager.h"
#include "services/online/VersionCheck.h"
#include "services/settings/Settings.h"
#include "ui/prompts/PopupController_UpdateGame.h"

#include <nlohmann/json.hpp>

namespace rm {

OnlineSetup OnlineSetup::AddTo(Scene& scene, DataManager& hub, const Settings& settings) {
    using Json = nlohmann::ordered_json;
    OnlineSetup s;
    s.object = scene.createObject("OnlineServices");
    s.game = s.object->addComponent<GameManager>();
    s.game->serverUrl = settings.backendUrl;
    s.version = s.object->addComponent<VersionCheck>();
    s.version->manifestUrl = settings.manifestUrl;
    s.version->thisVersion = build::VersionNumber();
    s.version->onNewerVersion = [] { OpenUpdateGame(); };
    hub.versionCheckStage = [check = WeakRef<VersionCheck>(s.version)] {
        if (VersionCheck* c = check.get())
            c->CheckVersion();
    };

    WeakRef<GameManager> game(s.game);
    WeakRef<VersionCheck> version(s.version);
    driver::StateKeys::of(scene).add(
        {{"online",
          [game, version]() -> Json {
              const VersionCheck* v = version.get();
              const GameManager* g = game.get();
              const GooglePlayGamesManager* signIn = g ? g->signIn() : nullptr;
              const auto signInState = signIn ? signIn->state() : GooglePlayGamesManager::State::NotStarted;
              return Json{
                  {"versionCheck", v ? VersionCheck::ResultName(v->result()) : "off"},
                  {"publishedVersion", v ? v->publishedVersion() : 0},
                  {"signIn", GooglePlayGamesManager::StateName(signInState)},
                  {"signedIn", signInState == GooglePlayGamesManager::State::SignedIn},
              };
          }}},
        s.object);
    return s;
}

} // namespace rm
