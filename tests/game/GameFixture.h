#pragma once
// The real game, as `rustmere --headless` runs it, inside a test: the whole assembly on the
// headless platform with the shipped assets, a fresh data folder and the simulated clock at
// 2024/05/01 08:00:00, started and one frame in, with the automation driver connected.
// `Restart()` ends the game and starts it again on the same data folder, the way a second run
// of the program would.
#include "core/PlayerData.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/world/SpriteLibrary.h"
#include "game/GameAssembly.h"
#include "game/Random.h"
#include "game/driver/AutomationDriver.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/settings/Settings.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rm::test {

class GameFixture : public ::testing::Test {
  protected:
    static constexpr LocalDateTime kStart{2024, 5, 1, 8, 0, 0, 0};

    void SetUp() override {
        savedPaths_ = Paths::current();
        Paths paths = savedPaths_;
        paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(data.path());
        Paths::setCurrent(paths);
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        Start(kStart);
    }

    void TearDown() override {
        Stop();
        Paths::setCurrent(savedPaths_);
    }

    // Builds and starts the game; `startupError` keeps why it could not start, if it could not.
    void Start(std::optional<LocalDateTime> now) {
        PlayerData::Release();
        LocalisationSystem::Reset();
        scene = std::make_unique<Scene>();
        HeadlessRunner::Options o;
        o.assetsDir = RUSTMERE_ASSETS_DIR;
        o.start = now;
        runner = std::make_unique<HeadlessRunner>(*scene, 60, o);
        random.reseed(kSeed);
        scene->setService<Random>(&random); // as the app does: the run's seeded draws
        game = game::GameAssembly::assemble(*scene, settings);
        driver = std::make_unique<driver::AutomationDriver>(*scene, *runner, out);
        game->connect(*driver);
        runner->start();
        startupError = game->startupError();
        if (startupError.empty())
            runner->runFrames(1);
    }
    void Stop() {
        driver.reset();
        game.reset();
        runner.reset();
        scene.reset();
        PlayerData::Release();
        LocalisationSystem::Reset();
        Settings::current() = Settings{};
    }
    void Restart(std::optional<LocalDateTime> now = kStart) {
        Stop();
        Start(now);
    }

    // Runs `script` as a file would be (checked whole first) unless told it is standard input.
    int Run(const std::string& script, bool checkFirst = true) {
        std::istringstream in(script);
        out.str("");
        err.str("");
        return driver->runScript(in, checkFirst, err);
    }
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> v;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            v.push_back(nlohmann::json::parse(line));
        return v;
    }
    nlohmann::json State() const { return nlohmann::json::parse(driver->state().dump()); }

    TempDir data;
    // The simulated network fills every request here: these tests are about the game's flows,
    // and whether a request is filled is a draw of its own (the limit has its own tests). The
    // frequency cap stays as the game has it.
    Settings settings = [] {
        Settings s;
        s.rewardedAdFillRate = 1;
        return s;
    }();
    static constexpr std::uint64_t kSeed = 7;
    Random random{kSeed}; // outlives the scene, which only borrows it
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<game::GameAssembly> game;
    std::unique_ptr<driver::AutomationDriver> driver;
    std::ostringstream out, err;
    std::string startupError;

  private:
    Paths savedPaths_;
};

} // namespace rm::test
