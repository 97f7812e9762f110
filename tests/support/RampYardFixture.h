#pragma once
// The real yard layout with its spots and ramps, the game-state hub with the yard restore, the
// popup hub with the prompts, the tutorial and the yard's popups, on the shipped catalogue and
// translation table, in a fresh data folder. Open() starts the game at the simulated wall
// clock; Reopen(at) ends it and starts it again on the same save, the way a second run would.
// Header only: the ramp and restore tests share it and both link the whole game.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/time/WallClock.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "game/GameFeatures.h"
#include "game/scene/YardScene.h"
#include "support/Require.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/tutorial/PopupController_Tutorial.h"
#include "yard/parking/ParkingSpotController.h"
#include "yard/ramps/PopupController_Ramp.h"
#include "yard/ramps/RampController.h"
#include "yard/restore/YardRestore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace rm::test {

class RampYardFixture : public ::testing::Test {
  public:
    static constexpr float kDt = 1.f / 60;
    static constexpr LocalDateTime kStart{2025, 3, 4, 10, 0, 0};

    RampYardFixture() {
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        WallClock::simulate(kStart);
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        LocalisationSystem::Init();
    }
    ~RampYardFixture() override {
        Close();
        LocalisationSystem::Reset();
        WallClock::useRealClock();
        SpriteLibrary::setAssetsDir("assets");
    }

    // `mustStart` false: a start-up that stops is the case under test (see hub->StartupError()).
    void Open(bool mustStart = true) {
        PlayerData::Release();
        scene = std::make_unique<Scene>();
        scene->setScreenSize({1920, 1080});
        popups = scene->createObject("PopupsManager")->addComponent<PopupsManager>();
        RegisterPromptTemplates(*popups);
        RegisterTutorialTemplate(*popups);
        // The popups of the yard's features the ramp opens; the buildings themselves stay the
        // plain world objects, so only the spots and the ramps answer.
        const FeatureList& features = game::GameFeatures();
        features.only({"parking", "ramps", "foundItems", "sellParts", "press"}).registerPopups(*popups);
        hub = scene->createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(CatalogueLoader::Load(std::string(RUSTMERE_ASSETS_DIR) + "/catalogue"));
        YardRestore::Install(*hub);
        game::YardSceneOptions options;
        options.file = game::YardScene::defaultFile(RUSTMERE_ASSETS_DIR);
        features.only({"parking", "ramps"}).addControllers(options.controllers);
        yard = game::buildYardScene(*scene, options);
        scene->start();
        if (!mustStart && !hub->StartupComplete())
            return;
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        frame();
    }
    void Close() {
        yard.reset();
        scene.reset();
        PlayerData::Release();
        popups = nullptr;
        hub = nullptr;
    }
    // A new game at kStart: the save of an earlier case removed first.
    void OpenFresh() {
        Close();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        WallClock::simulate(kStart);
        Open();
    }
    void Reopen(LocalDateTime at) {
        Close();
        WallClock::simulate(at);
        Open();
    }
    void frame(float dt = kDt) { scene->tick(dt); }
    // Runs frames until the game clock has passed `seconds` more.
    void run(double seconds) {
        const double until = scene->clock().time() + seconds;
        while (scene->clock().time() < until)
            frame();
    }

    RampController* Ramp(int n) {
        return test::Require(yard->ramps.at(static_cast<std::size_t>(n - 1))->getComponent<RampController>(),
                             "ramp " + std::to_string(n));
    }
    ParkingSpotController* Spot(int n) {
        return test::Require(
            yard->parkingSpots.at(static_cast<std::size_t>(n - 1))->getComponent<ParkingSpotController>(),
            "parking spot " + std::to_string(n));
    }
    int TutorialPageShown() const {
        const GameObject* t = popups->IsTutorialShown() ? popups->activePopupTutorial() : nullptr;
        const auto* c = t ? t->getComponent<PopupController_Tutorial>() : nullptr;
        return c ? c->Step : 0;
    }
    static float Alpha(const GameObject* o) {
        return test::Require(o->getComponent<SpriteRenderer>(), o->name() + "'s sprite")->color.a;
    }

    // A catalogue vehicle bought and stored on ramp `rampId`, as a move from a spot leaves it.
    std::shared_ptr<VehicleModel> StoreOnRamp(int catalogueId, int rampId) {
        auto vm = hub->dbManager->BuyVehicle(catalogueId, 1, 300, 0);
        hub->dbManager->MoveVehicleToRamp(*vm, 0, rampId);
        return vm;
    }
    // The same vehicle handed to the running ramp (the picture made there), dismantling begun.
    std::shared_ptr<VehicleModel> StartOnRamp(int n, int catalogueId = 1) {
        auto vm = StoreOnRamp(catalogueId, n);
        vm->vehicle = hub->GetVehicleById(catalogueId);
        Ramp(n)->AddVehicle(vm);
        Ramp(n)->OnManageRamp(RampController::Action::StartDetaching);
        return vm;
    }
    // Stores a part's seconds directly, as an older save would hold them.
    void StoreSeconds(const VehicleModel& vm, int type, int seconds) {
        hub->dbManager->CreateCommand(
            fmt::format("UPDATE {} SET SecondsToDetach={} WHERE UID={} AND UnitPartTypeId={}",
                        DbManager::TABLE_UNIT_PARTS, seconds, vm._id, type));
    }
    void StoreCollected(const VehicleModel& vm, int type) {
        hub->dbManager->CreateCommand(
            fmt::format("UPDATE {} SET Collected=1 WHERE UID={} AND UnitPartTypeId={}",
                        DbManager::TABLE_UNIT_PARTS, vm._id, type));
    }
    std::shared_ptr<VehicleModel> Stored(const VehicleModel& vm) {
        auto read = hub->dbManager->GetVehicle(vm.vehicle ? vm.vehicle->id : 1, vm._id, 1);
        return hub->dbManager->GetVehicleParts(read);
    }
    void SetTutorialStep(int step) { PlayerData::instance()->SetTutorialStep(step); }

    // From here on the save refuses that kind of statement on that table ("UPDATE", "Ramps",
    // optionally only "UPDATE OF <column>"), until Allow(event).
    void Refuse(const std::string& event, const std::string& table) {
        ASSERT_EQ(hub->dbManager->CreateCommand("CREATE TRIGGER refuse BEFORE " + event + " ON " + table +
                                                " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
    }
    void Allow() { ASSERT_EQ(hub->dbManager->CreateCommand("DROP TRIGGER refuse"), 0); }
    // One value read straight from the save file.
    std::string Scalar(const std::string& sql) const {
        SQLite::Database raw((dir.path() / "db.sqlite").string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(raw, sql);
        return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getString() : std::string();
    }
    // What the preferences file holds, read afresh.
    PlayerData FileData() const {
        PlayerData fromFile;
        fromFile.saveFile = dir.path() / PlayerData::kFileName;
        fromFile.Read();
        return fromFile;
    }
    // Everything a ramp's action may store or charge, in the save, in the preferences file and
    // in memory: two equal snapshots mean nothing was stored and nothing charged.
    struct Snapshot {
        std::string rows;
        float money = 0, storedMoney = 0;
        int energy = 0, storedEnergy = 0, diamonds = 0, fileDiamonds = 0, tutorialStep = 0,
            fileTutorialStep = 0;
        std::string points, storedPoints;
        bool operator==(const Snapshot&) const = default;
        friend std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
            return o << "rows " << s.rows << "; money " << s.money << "/" << s.storedMoney << "; energy "
                     << s.energy << "/" << s.storedEnergy << "; points " << s.points << "/" << s.storedPoints
                     << "; diamonds " << s.diamonds << "/" << s.fileDiamonds << "; tutorial "
                     << s.tutorialStep << "/" << s.fileTutorialStep;
        }
    };
    Snapshot Take() const {
        Snapshot s;
        s.rows = Scalar(
            "SELECT ifnull((SELECT group_concat(_id || ':' || DetachStarted) FROM Vehicles), '') || '|' || "
            "ifnull((SELECT group_concat(UID || ':' || UnitPartTypeId || ':' || SecondsToDetach || ':' || "
            "Collected) FROM UnitParts), '') || '|' || ifnull((SELECT group_concat(RID || ':' || BID || ':' "
            "|| Vehicles_id || ':' || Level) FROM Ramps), '') || '|' || ifnull((SELECT group_concat(ItemID "
            "|| ':' || ItemCount) FROM VehicleWarehouseItems), '') || '|' || ifnull((SELECT "
            "group_concat(ItemID || ':' || ItemCount) FROM WarehouseItems), '') || '|' || ifnull((SELECT "
            "group_concat(ScannerID || ':' || Total) FROM RepairScanners), '') || '|' || (SELECT count(*) "
            "FROM RunningRepairScanners)");
        s.money = hub->company->Money;
        s.storedMoney = std::stof(Scalar("SELECT Money FROM Companies WHERE CID = 1"));
        s.energy = hub->company->Energy;
        s.storedEnergy = std::stoi(Scalar("SELECT Energy FROM Companies WHERE CID = 1"));
        s.points = std::to_string(hub->company->Points);
        s.storedPoints = Scalar("SELECT Points FROM Companies WHERE CID = 1");
        s.diamonds = PlayerData::instance()->GetDiamonds();
        s.tutorialStep = PlayerData::instance()->GetTutorialStep();
        const PlayerData file = FileData();
        s.fileDiamonds = file.GetDiamonds();
        s.fileTutorialStep = file.GetTutorialStep();
        return s;
    }

    TempDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<game::YardScene> yard;
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;
};

} // namespace rm::test
