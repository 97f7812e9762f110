#pragma once
// The whole game as the headless desktop assembles it, and a save late in a game made with it:
// every parking spot and ramp owned, a vehicle parked on every spot and one being taken apart
// on every ramp, all started at the same moment. The yard benchmarks start the game again on
// that save, so the ramps come back through the yard restore as a player's would.
//
//   bench::FillBusyYardSave(bench::kBenchStart, 1'000'000);   // parts that never finish
//   bench::BenchGame game(later);                              // the second start
#include "bench/support/BenchFolder.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Ramp.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Scene.h"
#include "game/GameAssembly.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/settings/Settings.h"
#include "ui/localisation/LocalisationSystem.h"
#include "yard/ramps/RampController.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace bench {

struct BenchGame {
    rm::Scene scene;
    rm::HeadlessRunner runner;
    std::unique_ptr<rm::game::GameAssembly> game;

    explicit BenchGame(rm::LocalDateTime at = kBenchStart) : runner(scene, 60, RunnerOptions(at)) {
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        game = rm::game::GameAssembly::assemble(scene, rm::Settings{});
        runner.runFrames(1);
        if (const std::string e = game->startupError(); !e.empty())
            throw std::runtime_error("the game did not start: " + e);
    }
    ~BenchGame() {
        game.reset();
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
    }
};

// Everything owned and busy, stored in the current data folder from `at`; the game that stored
// it is closed afterwards. `partSeconds` replaces every part's stored duration when given.
inline void FillBusyYardSave(rm::LocalDateTime at, std::optional<int> partSeconds) {
    BenchGame g(at);
    rm::DataManager& hub = *g.game->hub();
    rm::DbManager& db = *hub.dbManager;
    hub.company->Level = 20;
    hub.company->Money = 1e7f;
    hub.company->Energy = 1000;
    const auto vehicle = hub.Vehicles.front();
    for (const auto& spot : hub.ParkingSpotEntries) {
        if (db.GetParkingSlot(spot->id, 1)->_id == 0)
            hub.BuyParkingSpot(*spot);
        auto vm = db.BuyVehicle(vehicle->id, 1, 300, spot->id);
        db.MoveVehicleToParkingSlot(vehicle->id, vm->_id, spot->id, 1);
    }
    for (rm::RampController* ramp : g.scene.findObjectsOfType<rm::RampController>(true)) {
        const rm::Ramp& entry = *ramp->ramp;
        if (db.GetRampById(entry.id, 1)->_id == 0)
            hub.BuyRamp(entry);
        hub.UpgradeRamp(entry, 3);
        auto vm = db.BuyVehicle(vehicle->id, 1, 300, 0);
        vm->vehicle = vehicle;
        db.MoveVehicleToRamp(*vm, 0, entry.id);
        if (!hub.StartVehicleDetach(vm))
            throw std::runtime_error("a ramp's vehicle could not be started");
        if (partSeconds)
            db.CreateCommand("UPDATE UnitParts SET SecondsToDetach=" + std::to_string(*partSeconds) +
                             " WHERE UID=" + std::to_string(vm->_id));
    }
    hub.SaveCompany();
}

} // namespace bench
