// DataManager: starting to take a vehicle apart, its parts, finishing and collecting them, the
// credit for time away and the items found when the body comes off. The rules themselves are
// in core/dismantling/; this file applies them to the company and writes them through.
#include "core/DataManagerDismantling.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/dismantling/DefaultRandomSource.h"
#include "core/dismantling/DismantlingRules.h"
#include "core/dismantling/FoundItemDraw.h"
#include "core/model/Company.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/time/Countdown.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <fmt/format.h>

namespace rm {

namespace {

// The company and the save the operation works on, or false with one error line: called
// before the company load (or after a start-up that stopped) is a wiring fault.
bool Ready(const DataManager& hub, const char* operation) {
    if (!hub.company || !hub.dbManager) {
        log::error("{}: there is no company (the start-up did not load it)", operation);
        return false;
    }
    return true;
}

bool Has(const std::shared_ptr<VehicleModel>& vm, const char* operation) {
    if (!vm) {
        log::error("{}: there is no vehicle", operation);
        return false;
    }
    return true;
}

RandomSource& Draws(std::shared_ptr<RandomSource>& source) {
    if (!source) {
        log::warn("The dismantling draws have no seeded source; using an unseeded one");
        source = std::make_shared<DefaultRandomSource>();
    }
    return *source;
}

} // namespace

GameAction DataManager::StartVehicleDetachAction(const std::shared_ptr<VehicleModel>& vm) {
    GameAction a("start dismantling vehicle " + std::to_string(vm ? vm->_id : 0));
    a.test = [this, vm] {
        if (!company || !dbManager)
            return ActionCheck::Invalid("there is no company (the start-up did not load it)");
        if (!vm)
            return ActionCheck::Invalid("there is no vehicle");
        // Its durations and energy are unknown: starting would finish every part at once.
        if (!vm->vehicle)
            return ActionCheck::Invalid(
                fmt::format("vehicle {} is not in the catalogue any more; it cannot be dismantled", vm->_id));
        // A second start would take the energy again and set the countdowns' clock back.
        if (vm->DetachStarted == 1)
            return ActionCheck::Invalid(fmt::format("vehicle {} is being dismantled already", vm->_id));
        return ActionCheck::Costs({.energy = vm->vehicle->EnergyToDetach});
    };
    // The parts are read and made on a copy: a start the save does not keep leaves the
    // record's part fields as the save has them.
    auto started = std::make_shared<VehicleModel>();
    a.write = [this, vm, started] {
        // The parts first and the start after them, in one unit: a start stored without its
        // seven parts would leave a vehicle that can be neither finished nor moved.
        *started = *ReadOrMakeVehicleParts(*vm);
        if (const auto missing = DismantlingRules::MissingParts(*started); !missing.empty()) {
            log::error("Vehicle {}: the save did not take {} of its parts; dismantling does not start",
                       vm->_id, missing.size());
            return false;
        }
        if (dbManager->StartDetaching(vm->_id) < 0) {
            log::error("Vehicle {}: the save did not take the start of dismantling; nothing charged",
                       vm->_id);
            return false;
        }
        return true;
    };
    a.apply = [vm, started] {
        for (int type : DismantlingRules::DetachOrder)
            *vm->PartField(type) = *started->PartField(type);
        vm->DetachStarted = 1;
        vm->Modified = Utils::GetNow();
    };
    return a;
}

bool DataManager::StartVehicleDetach(const std::shared_ptr<VehicleModel>& vm) {
    return Run(StartVehicleDetachAction(vm)) == ActionOutcome::Done;
}

void DataManager::AddVehicleParts(const std::shared_ptr<VehicleModel>& vm) {
    if (!Ready(*this, "AddVehicleParts") || !Has(vm, "AddVehicleParts"))
        return;
    if (!vm->vehicle) {
        log::error("Vehicle {} is not in the catalogue any more; its parts are not made", vm->_id);
        return;
    }
    const auto missing = DismantlingRules::MissingParts(*vm);
    if (missing.empty())
        return;
    if (missing.size() < DismantlingRules::DetachOrder.size())
        log::warn("Vehicle {} has {} of its seven parts; the missing ones are made now", vm->_id,
                  DismantlingRules::DetachOrder.size() - missing.size());
    const auto plans = DismantlingRules::PlanParts(*vm->vehicle, vm->BuyPrice, missing, Draws(randomSource));
    // The missing parts are stored together; inside a start of dismantling they join its unit.
    Store("make the parts of vehicle " + std::to_string(vm->_id), [&] {
        bool stored = true;
        for (const auto& plan : plans)
            stored = dbManager->AddPartToDetach(company->CID, vm->_id, plan.UnitPartPrice, plan.DamagePercent,
                                                plan.UnitPartTypeId, plan.SecondsToDetach) >= 0 &&
                     stored;
        return stored;
    });
}

std::shared_ptr<VehicleModel> DataManager::GetVehicleParts(const std::shared_ptr<VehicleModel>& vm) {
    if (!dbManager) {
        log::error("GetVehicleParts: there is no save database (the start-up did not open it)");
        return vm;
    }
    return dbManager->GetVehicleParts(vm);
}

std::shared_ptr<VehicleModel> DataManager::ReadOrMakeVehicleParts(const VehicleModel& vehicleModel) {
    auto copy = std::make_shared<VehicleModel>(vehicleModel);
    for (int type : DismantlingRules::DetachOrder)
        copy->PartField(type)->reset();
    GetVehicleParts(copy);
    if (!DismantlingRules::MissingParts(*copy).empty()) {
        AddVehicleParts(copy);
        GetVehicleParts(copy);
    }
    return copy;
}

void DataManager::VehiclePartDetachFinished(UnitPartModel& part) {
    if (!Ready(*this, "VehiclePartDetachFinished"))
        return;
    part.SecondsToDetach = 0;
    dbManager->VehiclePartDetachFinished(company->CID, part);
}

GameAction DataManager::CollectVehiclePartAction(UnitPartModel& part) {
    GameAction a(fmt::format("collect part {} of vehicle {}", part.UnitPartTypeId, part.UID));
    a.test = [this, &part] {
        if (!company || !dbManager)
            return ActionCheck::Invalid("there is no company (the start-up did not load it)");
        if (part.Collected != 0)
            return ActionCheck::Invalid("the part is collected already");
        return ActionCheck::Free();
    };
    // A collection the save did not take would come back at the next start, to be collected
    // and rewarded again: the collection and its points are stored together.
    a.write = [this, &part] {
        // Worked out before the award: the award itself may raise the level.
        const int points = DismantlingRules::CollectLevelPoints(part.UnitPartTypeId, company->Level);
        if (dbManager->CollectVehiclePart(company->CID, part) < 0) {
            log::error("Part {} of vehicle {}: the save did not take its collection", part.UnitPartTypeId,
                       part.UID);
            return false;
        }
        if (points > 0)
            SetLevelPoints(points);
        return true;
    };
    a.apply = [&part] { part.Collected = 1; };
    return a;
}

bool DataManager::CollectVehiclePart(UnitPartModel& part) {
    if (!Ready(*this, "CollectVehiclePart"))
        return false;
    return Run(CollectVehiclePartAction(part)) == ActionOutcome::Done;
}

void DataManager::UpdateVehiclePartDamagePercent(const UnitPartModel& part) {
    if (!Ready(*this, "UpdateVehiclePartDamagePercent"))
        return;
    dbManager->UpdateVehiclePartDamagePercent(company->CID, part);
}

std::vector<std::shared_ptr<Vehicle_Warehouse_Item>>
DataManager::GetFoundVehicleWarehouseItems(int vehicleId) {
    if (!dbManager) {
        log::error("GetFoundVehicleWarehouseItems: there is no save database (the start-up did not open it)");
        return {};
    }
    return dbManager->GetFoundVehicleWarehouseItems(vehicleId);
}

void DataManager::AddFoundVehicleWarehouseItems(const std::shared_ptr<VehicleModel>& vm) {
    if (!Ready(*this, "AddFoundVehicleWarehouseItems") || !Has(vm, "AddFoundVehicleWarehouseItems"))
        return;
    const auto items = FoundItemDraw::Draw(WarehouseItem_SOs, Draws(randomSource));
    if (items.empty()) {
        Utils::DebugMessage(fmt::format("Nothing was found in vehicle {}", vm->_id));
        return;
    }
    // All found items or none: a second draw for a vehicle with some of them stored would
    // never come, and the rest would be lost.
    Store("store the items found in vehicle " + std::to_string(vm->_id),
          [&] { return dbManager->AddFoundVehicleWarehouseItems(items, vm->_id) >= 0; });
}

bool DataManager::AddFoundVehicleWarehouseItemsIfNone(const std::shared_ptr<VehicleModel>& vm) {
    if (!Ready(*this, "AddFoundVehicleWarehouseItemsIfNone") ||
        !Has(vm, "AddFoundVehicleWarehouseItemsIfNone"))
        return false;
    if (!dbManager->GetFoundVehicleWarehouseItems(vm->_id).empty())
        return false;
    AddFoundVehicleWarehouseItems(vm);
    return true;
}

std::shared_ptr<const WarehouseItem_SO>
DataManager::GetRandomWarehouseItem_SO(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& drawn,
                                       int tries) {
    return FoundItemDraw::GetRandomWarehouseItem_SO(WarehouseItem_SOs, drawn, tries, Draws(randomSource));
}

DetachAwayCredit DataManager::CreditDetachTimeAway(const std::shared_ptr<VehicleModel>& vm) {
    DetachAwayCredit credit;
    if (!Ready(*this, "CreditDetachTimeAway") || !Has(vm, "CreditDetachTimeAway"))
        return credit;
    const std::string& stamp = vm->Modified.empty() ? vm->Created : vm->Modified;
    const double login =
        static_cast<double>(WallClock::toSeconds(LoginTime)) + LoginTime.millisecond / 1000.0;
    const auto away = Countdown::secondsAway(stamp, login);
    if (!away) {
        // Counting from 1970 would finish every part; crediting nothing keeps the countdowns.
        log::warn("Vehicle {} has no readable start of dismantling (\"{}\"); no time away is credited",
                  vm->_id, stamp);
        return credit;
    }
    // A clock set back since the start finishes nothing.
    credit.secondsAway = *away;
    Utils::DebugMessage("now = " + WallClock::format(LoginTime));
    Utils::DebugMessage(fmt::format("time passed = {}", credit.secondsAway));

    // Nothing to store when the record is whole and the time finished nothing (a minute away).
    if (DismantlingRules::MissingParts(*vm).empty() &&
        DismantlingRules::PartsFinishedWhileAway(*vm, credit.secondsAway).empty())
        return credit;
    // Every part the time finished, the parts made for a record that lacked some and the
    // found items are stored as one unit (inside the yard restore they join its unit). A read
    // that fails ends the start-up as before; the record then holds what was credited.
    StoreOrThrow("credit the time away to vehicle " + std::to_string(vm->_id), [&] {
        if (!DismantlingRules::MissingParts(*vm).empty()) {
            log::warn("Vehicle {} is being dismantled without all seven parts; the missing ones are made now",
                      vm->_id);
            AddVehicleParts(vm);
            GetVehicleParts(vm);
        }
        credit.finishedPartTypes = DismantlingRules::PartsFinishedWhileAway(*vm, credit.secondsAway);
        for (int type : credit.finishedPartTypes)
            VehiclePartDetachFinished(**vm->PartField(type));
        credit.bodyFinished = std::find(credit.finishedPartTypes.begin(), credit.finishedPartTypes.end(),
                                        Vehicle::BODY_ID) != credit.finishedPartTypes.end();
        if (credit.bodyFinished)
            credit.foundItemsDrawn = AddFoundVehicleWarehouseItemsIfNone(vm);
    });
    return credit;
}

} // namespace rm
