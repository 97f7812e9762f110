#include "core/catalogue/CatalogueValidator.h"

#include "core/catalogue/CatalogueError.h"
#include "core/catalogue/CatalogueFiles.h"
#include "core/model/VehiclePartTable.h"

#include <fmt/format.h>
#include <map>
#include <set>

namespace rm {
namespace {

namespace files = catalogue_files;

// Spots and ramps are bought at level 0 and upgraded to 3.
constexpr int kTopSpotLevel = 3;
// The small truck may draw any of the first five catalogue vehicles, whatever the length.
constexpr int kMinVehicles = 5;
// The found-item draw takes entries from the third on, so there must be one.
constexpr size_t kMinItems = 3;

std::string label(const Vehicle& v) {
    return fmt::format("vehicle {} \"{}\"", v.id, v.name);
}
std::string label(const Level& l) {
    return fmt::format("level {}", l.id);
}
std::string label(const ParkingSpot& s) {
    return fmt::format("parking spot {} \"{}\"", s.id, s.parkingSpotName);
}
std::string label(const Ramp& r) {
    return fmt::format("ramp {} \"{}\"", r.id, r.rampName);
}
std::string label(const WarehouseItem_SO& i) {
    return fmt::format("item {} \"{}\"", i.ID, i.ItemName);
}
std::string label(const InstituteUpgradeSO& u) {
    return fmt::format("scanner {} \"{}\"", u.id, u.UpgradeName);
}

// Raises the entry's error when `ok` is false.
struct Check {
    const char* file;
    std::string entry;
    void operator()(bool ok, const std::string& problem) const {
        if (!ok) {
            throw CatalogueError(file, entry, problem);
        }
    }
};

void atLeast(const Check& check, int value, int lowest, const char* field) {
    check(value >= lowest, fmt::format("\"{}\" must be at least {}, not {}", field, lowest, value));
}

template <class T, class Id>
void uniqueIds(const char* file, const std::vector<std::shared_ptr<T>>& list, Id id, const char* what) {
    std::set<int> seen;
    for (const auto& e : list) {
        Check check{file, label(*e)};
        check(seen.insert(id(*e)).second, fmt::format("duplicate {} {}", what, id(*e)));
    }
}

int validateLevels(const Catalogue& c) {
    if (c.levels.empty()) {
        throw CatalogueError(files::kLevels, "", "holds no level");
    }
    for (size_t i = 0; i < c.levels.size(); ++i) {
        const Level& l = *c.levels[i];
        const Check check{files::kLevels, label(l)};
        // Every level the company can reach must have its entry, found by id.
        check(l.id == int(i) + 1,
              fmt::format("levels must be numbered 1, 2, 3 ... in order; expected id {}", i + 1));
        if (i == 0) {
            check(l.MinPoints == 0, "the first level must start at 0 points");
        } else {
            const Level& prev = *c.levels[i - 1];
            check(l.MinPoints > prev.MinPoints,
                  fmt::format("\"MinPoints\" {} must be above the previous level's {}", l.MinPoints,
                              prev.MinPoints));
        }
        atLeast(check, l.MaxEnergy, 1, "MaxEnergy");
        atLeast(check, l.EnergyIncrement, 1, "EnergyIncrement");
        atLeast(check, l.BonusMoney, 0, "BonusMoney");
        atLeast(check, l.BonusDiamonds, 0, "BonusDiamonds");
        atLeast(check, l.BonusEnergy, 0, "BonusEnergy");
        atLeast(check, l.CarDeliverySeconds, 1, "CarDeliverySeconds");
        atLeast(check, l.CarDeliveryStaySeconds, 1, "CarDeliveryStaySeconds");
        atLeast(check, l.SecondsForSaleVehicleParts, 1, "SecondsForSaleVehicleParts");
    }
    return c.levels.back()->id;
}

void validateVehicles(const Catalogue& c, int topLevel) {
    if (int(c.Vehicles.size()) < kMinVehicles) {
        throw CatalogueError(files::kVehicles, "",
                             fmt::format("holds {} vehicles; the delivery needs at least {}",
                                         c.Vehicles.size(), kMinVehicles));
    }
    uniqueIds(
        files::kVehicles, c.Vehicles, [](const Vehicle& v) { return v.id; }, "vehicle id");
    const Vehicle* prev = nullptr;
    for (const auto& ptr : c.Vehicles) {
        const Vehicle& v = *ptr;
        const Check check{files::kVehicles, label(v)};
        atLeast(check, v.id, 1, "id");
        check(!v.name.empty(), "\"name\" must not be empty");
        check(
            v.minPrice >= 0 && v.minPrice <= v.maxPrice * 0.8f,
            fmt::format("a delivery is priced from \"minPrice\" to 0.8 x \"maxPrice\"; {} to {} is no range",
                        v.minPrice, v.maxPrice * 0.8f));
        check(v.minPlayerLevel >= 1 && v.minPlayerLevel <= topLevel,
              fmt::format("\"minPlayerLevel\" {} is not a level of the table (1 to {})", v.minPlayerLevel,
                          topLevel));
        check(v.minParkingSpotLevel >= 0 && v.minParkingSpotLevel <= kTopSpotLevel,
              fmt::format("\"minParkingSpotLevel\" must be 0 to {}, not {}", kTopSpotLevel,
                          v.minParkingSpotLevel));
        check(v.minRampLevel >= 0 && v.minRampLevel <= kTopSpotLevel,
              fmt::format("\"minRampLevel\" must be 0 to {}, not {}", kTopSpotLevel, v.minRampLevel));
        atLeast(check, v.SecondsToDetach, 1, "SecondsToDetach");
        atLeast(check, v.EnergyToDetach, 0, "EnergyToDetach");
        // The big truck's diamond offer costs one diamond less than this.
        atLeast(check, v.DiamondsForOrder, 1, "DiamondsForOrder");
        atLeast(check, v.PressOutput, 1, "PressOutput");
        atLeast(check, v.PressDurationSeconds, 1, "PressDurationSeconds");
        atLeast(check, v.SecondsToSell, 1, "SecondsToSell");
        for (const VehiclePart& part : VehiclePartTable::All())
            if (part.SoldAsPart())
                check(part.MaxSalePrice(v) >= 0, "part sale prices must not be negative");
        for (const VehiclePart& part : VehiclePartTable::All())
            check(part.FinishCost(v) >= 0, "finish costs must not be negative");
        // The delivery draw walks the list and stops at the first vehicle the company may not
        // have yet or cannot afford, so the list must rise in both.
        if (prev) {
            check(
                v.minPlayerLevel >= prev->minPlayerLevel,
                fmt::format("out of delivery order: \"minPlayerLevel\" {} is below the previous vehicle's {}",
                            v.minPlayerLevel, prev->minPlayerLevel));
            check(v.maxPrice >= prev->maxPrice && v.minPrice >= prev->minPrice,
                  fmt::format(
                      "out of delivery order: its prices {} to {} are below the previous vehicle's {} to {}",
                      v.minPrice, v.maxPrice, prev->minPrice, prev->maxPrice));
        }
        prev = &v;
    }
}

template <class T, class MinLevel>
void validateYardPlaces(const char* file, const std::vector<std::shared_ptr<T>>& list, MinLevel minLevel,
                        const char* minLevelField, const char* what, int topLevel) {
    if (list.empty()) {
        throw CatalogueError(file, "", fmt::format("holds no {}", what));
    }
    uniqueIds(
        file, list, [](const T& e) { return e.id; }, fmt::format("{} id", what).c_str());
    bool hasFirst = false;
    for (const auto& ptr : list) {
        const T& e = *ptr;
        const Check check{file, label(e)};
        atLeast(check, e.id, 1, "id");
        for (int price : e.prices) {
            check(price >= 0, "prices must not be negative");
        }
        check(minLevel(e) >= 0 && minLevel(e) <= topLevel,
              fmt::format("\"{}\" {} is no level the company can reach (top level {})", minLevelField,
                          minLevel(e), topLevel));
        if (e.id == 1) {
            hasFirst = true;
            check(minLevel(e) <= 1, fmt::format("a new company owns {} 1, so its \"{}\" must be 1 or lower",
                                                what, minLevelField));
        }
    }
    if (!hasFirst) {
        throw CatalogueError(file, "", fmt::format("has no {} 1, which a new company owns", what));
    }
}

void validateItems(const Catalogue& c) {
    const auto& items = c.WarehouseItem_SOs;
    if (items.size() < kMinItems) {
        throw CatalogueError(
            files::kItems, "",
            fmt::format("holds {} items; found items are drawn from the third entry on, so at "
                        "least {} are needed",
                        items.size(), kMinItems));
    }
    uniqueIds(
        files::kItems, items, [](const WarehouseItem_SO& i) { return i.ID; }, "item ID");
    std::set<WarehouseItemsEnum> keys;
    std::set<int> ids;
    for (const auto& ptr : items) {
        ids.insert(ptr->ID);
    }
    for (const auto& ptr : items) {
        const WarehouseItem_SO& it = *ptr;
        const Check check{files::kItems, label(it)};
        // Scans, found items and the manufacture list name items by number in the kind
        // numbering, so an item's ID must be its kind's number.
        check(it.ID == static_cast<int>(it.warehouseItemKey),
              fmt::format("\"ID\" {} must equal the number of its kind {} ({})", it.ID,
                          WarehouseItemName(it.warehouseItemKey), static_cast<int>(it.warehouseItemKey)));
        check(keys.insert(it.warehouseItemKey).second,
              fmt::format("duplicate key {}", WarehouseItemName(it.warehouseItemKey)));
        check(!it.ItemName.empty(), "\"ItemName\" must not be empty");
        check(
            it.MinPrice >= 0 && it.MinPrice <= it.MaxPrice,
            fmt::format("\"MinPrice\" {} and \"MaxPrice\" {} are no price range", it.MinPrice, it.MaxPrice));
        check(it.manufactureItemsIds.size() == it.manufactureItemsQtys.size(),
              "recipe ingredient ids and quantities differ in number");
        if (!it.manufactureItemsIds.empty()) {
            atLeast(check, it.manufactureOutput, 1, "recipe output");
            atLeast(check, it.priceForManufacture, 0, "recipe price");
            atLeast(check, it.energyForManufacture, 0, "recipe energy");
        }
        for (size_t k = 0; k < it.manufactureItemsIds.size(); ++k) {
            const int id = it.manufactureItemsIds[k];
            const auto name = WarehouseItemName(static_cast<WarehouseItemsEnum>(id));
            check(ids.count(id) != 0, fmt::format("recipe names unknown item {} ({})", id,
                                                  name.empty() ? std::string_view("no such kind") : name));
            check(id != it.ID, "recipe names the item itself");
            check(it.manufactureItemsQtys[k] >= 1,
                  fmt::format("recipe quantity of item {} must be at least 1", id));
        }
    }
    // Kinds the game finds by key: the press output, the building materials, the production
    // buildings' inputs and outputs, and the materials every scan asks for.
    for (WarehouseItemsEnum kind :
         {WarehouseItemsEnum::ScrapMaterial, WarehouseItemsEnum::Nail, WarehouseItemsEnum::Glass,
          WarehouseItemsEnum::Brick, WarehouseItemsEnum::Plastic, WarehouseItemsEnum::Stone,
          WarehouseItemsEnum::Cement, WarehouseItemsEnum::Gear, WarehouseItemsEnum::Water,
          WarehouseItemsEnum::Limestone, WarehouseItemsEnum::Sand, WarehouseItemsEnum::Nut,
          WarehouseItemsEnum::SteelPipe, WarehouseItemsEnum::WireRope}) {
        if (!keys.count(kind)) {
            throw CatalogueError(
                files::kItems, "",
                fmt::format("has no item of kind {}, which the game looks up", WarehouseItemName(kind)));
        }
    }
}

void validateScanners(const Catalogue& c) {
    if (c.InstituteUpgrades.empty()) {
        throw CatalogueError(files::kScanners, "", "holds no scanner kind");
    }
    uniqueIds(
        files::kScanners, c.InstituteUpgrades, [](const InstituteUpgradeSO& u) { return u.id; },
        "scanner id");
    for (const auto& ptr : c.InstituteUpgrades) {
        const InstituteUpgradeSO& u = *ptr;
        const Check check{files::kScanners, label(u)};
        atLeast(check, u.id, 1, "id");
        check(!u.UpgradeName.empty(), "\"UpgradeName\" must not be empty");
        atLeast(check, u.LearnPrice, 0, "LearnPrice");
        atLeast(check, u.LearnSeconds, 0, "LearnSeconds");
        atLeast(check, u.EnergyToUse, 0, "EnergyToUse");
        atLeast(check, u.SecondsToUse, 1, "SecondsToUse");
        check(!u.BuyPrices.empty(), "\"BuyPrices\" must hold the price of one scanner");
        check(u.BuyPrices.size() == u.BuyPriceCurrencies.size(),
              "\"BuyPrices\" and \"BuyPriceCurrencies\" differ in length");
        for (int price : u.BuyPrices) {
            check(price >= 0, "prices must not be negative");
        }
    }
}

} // namespace

void CatalogueValidator::Validate(const Catalogue& c) {
    const int topLevel = validateLevels(c);
    validateVehicles(c, topLevel);
    validateYardPlaces(
        files::kParkingSpots, c.ParkingSpots, [](const ParkingSpot& s) { return s.playerMinLevel; },
        "playerMinLevel", "parking spot", topLevel);
    validateYardPlaces(
        files::kRamps, c.Ramps, [](const Ramp& r) { return r.minLevel; }, "minLevel", "ramp", topLevel);
    validateItems(c);
    validateScanners(c);
}

} // namespace rm
