#include "core/DataManager.h"

#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/VehiclePressModel.h"
#include "core/persistence/DamagedValues.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"

#include <chrono>
#include <exception>
#include <fmt/format.h>

namespace rm {

namespace {

// No rise goes past the table's top, so a level the table does not hold is a damaged save. Left
// as it is, the energy would have no cap and the bar no figure: it is read as the highest level
// of the table at or below it, with one warning (the save keeps its value until the next rise).
void KeepLevelInTable(Company& company, const std::vector<std::shared_ptr<const Level>>& levels) {
    std::shared_ptr<const Level> kept, lowest;
    for (const auto& level : levels) {
        if (!level)
            continue;
        if (level->id == company.Level)
            return;
        if (level->id < company.Level && (!kept || level->id > kept->id))
            kept = level;
        if (!lowest || level->id < lowest->id)
            lowest = level;
    }
    if (!kept)
        kept = lowest;
    if (!kept)
        return;
    log::warn("Companies.Level holds {}, which the level table does not have; read as {}", company.Level,
              kept->id);
    company.Level = kept->id;
    DamagedValues::Note();
}

} // namespace

DataManager::DataManager() = default;

DataManager::~DataManager() = default;

void DataManager::SetCatalogue(Catalogue catalogue) {
    Vehicles = std::move(catalogue.Vehicles);
    levels = std::move(catalogue.levels);
    ParkingSpotEntries = std::move(catalogue.ParkingSpots);
    RampEntries = std::move(catalogue.Ramps);
    WarehouseItem_SOs = std::move(catalogue.WarehouseItem_SOs);
    InstituteUpgrades = std::move(catalogue.InstituteUpgrades);
    defaultVehicleParts = std::move(catalogue.defaultVehicleParts);
    catalogueGiven_ = true;
}

void DataManager::Awake() {
    // The game has one scene and makes the hub once, so staying alive across scene changes
    // needs nothing more than being the registered instance.
    if (!registerInstance(this))
        return;
    try {
        RunStages();
        startupComplete_ = true;
    } catch (const std::exception& e) {
        startupError_ = e.what();
        log::error("Start-up stopped: {}", startupError_);
    }
}

void DataManager::RunStages() {
    if (dataFolder_.empty())
        dataFolder_ = Paths::current().dataDir();
    if (packagedDatabase_.empty())
        packagedDatabase_ = Paths::current().assetFile(DbManager::DatabaseName);

    if (!catalogueGiven_)
        Stage("catalogue",
              [&] { SetCatalogue(CatalogueLoader::Load(Paths::current().assetFile("catalogue"))); });

    Stage("preferences", [&] { PlayerData::Create(dataFolder_); });

    Stage("database", [&] {
        dbManager = std::make_unique<DbManager>(dataFolder_.string(), packagedDatabase_.string());
        DbCatalogue lookups;
        lookups.vehicles = &Vehicles;
        lookups.items = &WarehouseItem_SOs;
        lookups.keyItems = &Warehouse_Key_Items;
        dbManager->SetCatalogue(lookups);
        dbManager->CreateDatabase();
    });

    Stage("item index", [&] { Warehouse_Key_Items = ItemIndex::Build(WarehouseItem_SOs); });

    Hook("localisation", localisationStage);

    Stage("login", [&] { OnLogin(); });
}

void DataManager::Stage(const char* name, const std::function<void()>& body) {
    const auto begin = std::chrono::steady_clock::now();
    body();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    stageTimes_.emplace_back(name, ms);
}

void DataManager::Hook(const char* name, const std::function<void()>& hook) {
    if (!hook) {
        Utils::DebugMessage(fmt::format("Start-up: no {} stage in this scene", name));
        return;
    }
    Stage(name, hook);
}

void DataManager::OnLogin() {
    InitCompany();
    Hook("version check", versionCheckStage);
}

void DataManager::InitCompany() {
    company = dbManager->GetCompany(DbManager::LOGGED_IN_COMPANY_ID);
    if (!company)
        throw DbError(dbManager->DatabasePath(), "has no company 1");
    KeepLevelInTable(*company, levels);

    LoginTime = WallClock::now();
    if (auto last = company->GetLastLogin()) {
        LastLogin = *last;
    } else {
        // A damaged stamp would otherwise count time from 1970; credit nothing instead.
        log::warn("The company's last login \"{}\" is not a time stamp; no time away is credited this start",
                  company->LastLogin);
        LastLogin = LoginTime;
    }
    const auto ahead = WallClock::toSeconds(LastLogin) - WallClock::toSeconds(LoginTime);
    if (ahead > 0)
        log::info("The clock is {} s behind the last login; no time away is credited this start", ahead);

    Hook("yard restore", yardRestoreStage);
}

void DataManager::Start() {
    Hook("mixer levels", mixerLevelsStage);
}

void DataManager::OnDestroy() {
    // Nothing to save: every change was written when it was made.
    Utils::DebugMessage("Saveing onDestroy");
}

std::shared_ptr<const Vehicle> DataManager::GetVehicleById(int id) const {
    return DbCatalogue{&Vehicles, nullptr, nullptr}.VehicleById(id);
}

double DataManager::SecondsAway() const {
    const auto away = WallClock::toSeconds(LoginTime) - WallClock::toSeconds(LastLogin);
    return away > 0 ? static_cast<double>(away) : 0.0;
}

} // namespace rm
