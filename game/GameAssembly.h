#pragma once
// The whole game scene, put together in one place and in the one order its parts rely on. The
// desktop game and the headless driver both call assemble(), so what a script drives is
// exactly what the player sees.
//
//   1. the popup hub (PopupsManager): every feature that opens a popup finds it when it wakes
//   2. the game-state hub (DataManager): the data folder, the packaged empty save, and the
//      start-up hooks it cannot reach by itself (the translation table, the first-frame mixer
//      levels); it runs its stages when the scene starts
//   3. the yard as the level designer placed it (assets/scene/yard.json), with its "CanvasUI",
//      and the controllers of every feature of the yard (GameFeatures)
//   4. the status bar, under CanvasUI before any popup, so popups are drawn over it, and the
//      popups' keys (PopupKeys: Escape closes the top one or opens the settings, Enter presses
//      its primary button)
//   5. every popup template: prompts, tutorial, settings and age consent, level-up, then each
//      feature's, and the features' own objects and hooks (the delivery clock)
//   6. the settings handed over (store page, feedback address, the deletion request)
//   7. the web requests; the sound is the scene's (the platform lends it)
//   8. the desktop's simulated advertising and analytics, then the advertising part over them
//   9. the driver's state keys the modules do not add themselves: the common ones, then each
//      feature's
//
// Nothing has woken when assemble() returns; the platform starts the scene. Once it has,
// startupError() says whether the game can go on.
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace rm {
class EnergyManager;
class PopupsManager;
class PopupsDriverHost;
struct Settings;
namespace driver {
class AutomationDriver;
}
} // namespace rm

namespace rm::game {

class YardScene;

class GameAssembly {
  public:
    // The background track, looped on the music group.
    static constexpr const char* kMusic = "music_yard";
    static constexpr const char* kLevelUpSound = "level_up";
    // The name under which scripts reach the status bar's buttons ("click StatusBar ButtonSettings").
    static constexpr const char* kStatusBarPanel = "StatusBar";

    // Builds the game into `scene`, which must not have started. Paths::current() names the
    // data and assets folders. Throws YardSceneError for a bad layout file.
    static std::unique_ptr<GameAssembly> assemble(Scene& scene, const Settings& settings);

    // Takes the yard's helpers off the scene and puts the class-wide hooks the assembly set
    // back to their defaults, so a second game in the same process starts clean. Destroy it
    // before the scene.
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    // After the scene started: why the game cannot be played (a save that cannot be used, a
    // broken catalogue, a missing translation table), or empty.
    std::string startupError() const;

    // Hands the driver the popups and the status bar, so `click`, `toggle`, `slide` and
    // `select` reach them, and adds the state key "flashed": the world objects the script's
    // taps reached, in order (each flashes its tint while pressed).
    void connect(driver::AutomationDriver& driver);

    // Every sound the game plays, for the start-up check of packaged files.
    static std::vector<std::string> sounds();

    Scene& scene() const { return scene_; }
    YardScene& yard() const { return *yard_; }
    PopupsManager* popups() const;
    DataManager* hub() const;
    EnergyManager* statusBar() const;

  private:
    explicit GameAssembly(Scene& scene);
    void registerStateKeys();

    Scene& scene_;
    std::unique_ptr<YardScene> yard_;
    std::unique_ptr<PopupsDriverHost> driverHost_;
    WeakRef<GameObject> popupsObject_;
    WeakRef<GameObject> hubObject_;
    WeakRef<GameObject> statusBarObject_;
};

} // namespace rm::game
