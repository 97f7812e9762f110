// DataManager: what the delivery trucks bring and the purchase of a delivered vehicle. The
// trucks and their popups are the yard's; this file only draws the offers and writes the sale.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/dismantling/DefaultRandomSource.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SqlValue.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rm {

namespace {

RandomSource& Draws(std::shared_ptr<RandomSource>& source) {
    if (!source) {
        log::warn("The delivery draws have no seeded source; using an unseeded one");
        source = std::make_shared<DefaultRandomSource>();
    }
    return *source;
}

// A uniform index below `bound`; with one candidate or none there is nothing to draw.
int DrawIndex(RandomSource& draws, int bound) {
    return bound > 1 ? draws.range(0, bound) : 0;
}

std::shared_ptr<VehicleModel> Offer(const std::shared_ptr<const Vehicle>& vehicle, float price) {
    auto vm = std::make_shared<VehicleModel>();
    vm->vehicle = vehicle;
    // In whole dollars, halves to even, as the save keeps money and prices: the popups, the
    // charge and the record read back after a restart then all show one price.
    vm->BuyPrice = static_cast<float>(sql::RoundHalfEven(price).value_or(0));
    return vm;
}

float DeliveryPrice(RandomSource& draws, const Vehicle& v, float factor) {
    return draws.range(v.minPrice, v.maxPrice * factor);
}

} // namespace

std::shared_ptr<VehicleModel> DataManager::GetVehicleToBuy() {
    if (!company || !dbManager) {
        log::error("GetVehicleToBuy: there is no company (the start-up did not load it)");
        return nullptr;
    }
    if (Vehicles.empty()) {
        log::error("GetVehicleToBuy: the catalogue has no vehicles");
        return nullptr;
    }
    RandomSource& draws = Draws(randomSource);
    if (dbManager->GetTotalVehiclesBought(company->CID) == 0) {
        // A new company's first truck always brings the cheapest vehicle, at a price it can pay
        // with its starting money.
        const auto& first = Vehicles.front();
        float price = DeliveryPrice(draws, *first, kDeliveryPriceFactor);
        if (price > kFirstDeliveryPriceCap)
            price = kFirstDeliveryPrice;
        return Offer(first, price);
    }

    const int count = static_cast<int>(Vehicles.size());
    int bound = kDeliveryChoiceBound;
    for (int i = 0; i < count; ++i) {
        const Vehicle& v = *Vehicles[static_cast<std::size_t>(i)];
        if (v.minPlayerLevel > company->Level) {
            bound = i - 1;
            break;
        }
        if (v.maxPrice * kDeliveryPriceFactor > company->Money) {
            bound = std::max(i, kDeliveryChoiceBound);
            break;
        }
    }
    if (company->Level >= 5)
        bound = count;
    // The choice may reach five places into the list whatever its length; a shorter catalogue
    // must not hand out an entry it does not have.
    bound = std::min(bound, count);
    const auto& vehicle = Vehicles[static_cast<std::size_t>(DrawIndex(draws, bound))];
    return Offer(vehicle, DeliveryPrice(draws, *vehicle, kDeliveryPriceFactor));
}

std::vector<std::shared_ptr<VehicleModel>> DataManager::GetVehiclesForBigTruck() {
    std::vector<std::shared_ptr<VehicleModel>> offers;
    if (!company) {
        log::error("GetVehiclesForBigTruck: there is no company (the start-up did not load it)");
        return offers;
    }
    if (Vehicles.empty()) {
        log::error("GetVehiclesForBigTruck: the catalogue has no vehicles");
        return offers;
    }
    RandomSource& draws = Draws(randomSource);
    const int diamonds = PlayerData::instance() ? PlayerData::instance()->GetDiamonds() : 0;
    std::vector<int> taken;

    const auto pick = [&](std::size_t fallback, const std::function<bool(const Vehicle&)>& allowed) {
        std::vector<std::shared_ptr<const Vehicle>> candidates;
        for (const auto& v : Vehicles)
            if (v && v->minPlayerLevel <= company->Level && allowed(*v) &&
                std::find(taken.begin(), taken.end(), v->id) == taken.end())
                candidates.push_back(v);
        std::shared_ptr<const Vehicle> vehicle =
            candidates.empty()
                ? Vehicles[std::min(fallback, Vehicles.size() - 1)]
                : candidates[static_cast<std::size_t>(DrawIndex(draws, static_cast<int>(candidates.size())))];
        taken.push_back(vehicle->id);
        offers.push_back(Offer(vehicle, DeliveryPrice(draws, *vehicle, kDeliveryPriceFactor)));
    };
    const double money = company->Money;
    pick(0, [money](const Vehicle& v) { return money >= v.maxPrice * kDeliveryPriceFactor; });
    pick(1, [money](const Vehicle& v) { return money >= v.maxPrice * kBigTruckMoneyFactor; });
    pick(2, [diamonds](const Vehicle& v) { return diamonds >= v.DiamondsForOrder - 1; });
    return offers;
}

std::shared_ptr<VehicleModel> DataManager::GetOrderedVehicle(const std::shared_ptr<const Vehicle>& vehicle) {
    if (!vehicle) {
        log::error("GetOrderedVehicle: no vehicle given");
        return nullptr;
    }
    return Offer(vehicle, DeliveryPrice(Draws(randomSource), *vehicle, kOrderedPriceFactor));
}

GameAction DataManager::BuyVehicleAction(const VehicleModel& offer, int parkingSlotId,
                                         VehiclePaidWith paidWith, int diamonds,
                                         std::shared_ptr<VehicleModel>& bought) {
    GameAction buy("buy the delivered " + (offer.vehicle ? offer.vehicle->name : std::string("vehicle")));
    buy.test = [this, &offer, paidWith, diamonds] {
        if (!company || !dbManager)
            return ActionCheck::Invalid("there is no company (the start-up did not load it)");
        if (!offer.vehicle)
            return ActionCheck::Invalid("the offer has no catalogue vehicle");
        switch (paidWith) {
        case VehiclePaidWith::Money:
            return ActionCheck::Costs({.money = offer.BuyPrice});
        case VehiclePaidWith::DiamondOrder: {
            // Paid for already, yet only bought while the money reaches the price it shows.
            ActionCheck held = TestCost({.money = offer.BuyPrice});
            return held.Allowed() ? ActionCheck::Free() : held;
        }
        case VehiclePaidWith::Diamonds:
            return ActionCheck::Costs({.diamonds = diamonds});
        }
        return ActionCheck::Invalid("unknown payment");
    };
    // The record is handed out only once the unit is committed: one the save rolled back does
    // not exist.
    auto stored = std::make_shared<std::shared_ptr<VehicleModel>>();
    buy.write = [this, &offer, parkingSlotId, stored] {
        auto vm = dbManager->BuyVehicle(offer.vehicle->id, company->CID, offer.BuyPrice, parkingSlotId);
        if (!vm || vm->_id <= 0) {
            log::error("BuyVehicle: the {} could not be stored", offer.vehicle->name);
            return false;
        }
        if (!vm->vehicle)
            vm->vehicle = offer.vehicle;
        SetLevelPoints(PointsForVehicle(company->Level));
        *stored = std::move(vm);
        return true;
    };
    buy.apply = [stored, &bought] { bought = *stored; };
    return buy;
}

std::shared_ptr<VehicleModel> DataManager::BuyVehicle(const VehicleModel& vehicleModel, int parkingSlotId,
                                                      bool boughtWithDiamonds) {
    std::shared_ptr<VehicleModel> bought;
    const VehiclePaidWith paidWith =
        boughtWithDiamonds ? VehiclePaidWith::DiamondOrder : VehiclePaidWith::Money;
    if (Run(BuyVehicleAction(vehicleModel, parkingSlotId, paidWith, 0, bought)) != ActionOutcome::Done)
        return nullptr;
    return bought;
}

bool DataManager::SaveDeliveryTime() {
    if (!company || !dbManager) {
        log::error("SaveDeliveryTime: there is no company (the start-up did not load it)");
        return false;
    }
    return SaveDeliveryTime(company->SecondsToNextUnit);
}

bool DataManager::SaveDeliveryTime(int seconds) {
    if (!company || !dbManager) {
        log::error("SaveDeliveryTime: there is no company (the start-up did not load it)");
        return false;
    }
    return Store("delivery countdown",
                 [this, seconds] { return dbManager->UpdateSecondsToNextUnit(seconds, company->CID) >= 0; });
}

} // namespace rm
