#include "core/catalogue/CatalogueLoader.h"

#include "core/catalogue/CatalogueError.h"
#include "core/catalogue/CatalogueFiles.h"
#include "core/catalogue/CatalogueValidator.h"
#include "core/model/Car.h"

#include <cctype>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace rm {
namespace {

using nlohmann::json;
namespace files = catalogue_files;

// Reads one entry's fields and remembers which it used, so that a misspelt field name is
// reported instead of silently leaving a default in place.
class EntryReader {
  public:
    EntryReader(const char* file, const json& entry, std::string label)
        : file_(file), entry_(entry), label_(std::move(label)) {
        if (!entry_.is_object()) {
            fail("must be a JSON object");
        }
    }

    // The label so far names the entry by position; once its id (and name) are read, errors
    // name it by those.
    void relabel(std::string label) { label_ = std::move(label); }

    [[noreturn]] void fail(const std::string& problem) const { throw CatalogueError(file_, label_, problem); }

    bool has(const char* name) const { return entry_.contains(name); }
    const std::string& label() const { return label_; }

    int integer(const char* name) { return toInt(name, field(name)); }
    int integer(const char* name, int fallback) { return has(name) ? integer(name) : fallback; }
    float number(const char* name) {
        const json& v = field(name);
        if (!v.is_number()) {
            fail(fmt::format("field \"{}\" must be a number", name));
        }
        return v.get<float>();
    }
    float number(const char* name, float fallback) { return has(name) ? number(name) : fallback; }
    std::string text(const char* name) {
        const json& v = field(name);
        if (!v.is_string()) {
            fail(fmt::format("field \"{}\" must be a string", name));
        }
        return v.get<std::string>();
    }
    CurrencyType currency(const char* name) { return toCurrency(name, field(name)); }
    const json& array(const char* name) {
        const json& v = field(name);
        if (!v.is_array()) {
            fail(fmt::format("field \"{}\" must be an array", name));
        }
        return v;
    }
    const json& object(const char* name) {
        const json& v = field(name);
        if (!v.is_object()) {
            fail(fmt::format("field \"{}\" must be a JSON object", name));
        }
        return v;
    }
    std::vector<int> integers(const char* name) {
        std::vector<int> out;
        for (const json& v : array(name)) {
            out.push_back(toInt(name, v));
        }
        return out;
    }
    std::vector<CurrencyType> currencies(const char* name) {
        std::vector<CurrencyType> out;
        for (const json& v : array(name)) {
            out.push_back(toCurrency(name, v));
        }
        return out;
    }
    // Purchase plus three upgrades: exactly four entries.
    template <class T> std::array<T, 4> four(const char* name, std::vector<T> values) {
        if (values.size() != 4) {
            fail(fmt::format("field \"{}\" must have 4 entries (purchase and three upgrades), not {}", name,
                             values.size()));
        }
        return {values[0], values[1], values[2], values[3]};
    }

    void finish() const {
        for (auto it = entry_.begin(); it != entry_.end(); ++it) {
            if (!used_.count(it.key())) {
                fail(fmt::format("unknown field \"{}\"", it.key()));
            }
        }
    }

  private:
    const json& field(const char* name) {
        auto it = entry_.find(name);
        if (it == entry_.end()) {
            fail(fmt::format("missing field \"{}\"", name));
        }
        used_.insert(name);
        return *it;
    }
    int toInt(const char* name, const json& v) const {
        if (!v.is_number_integer()) {
            fail(fmt::format("field \"{}\" must be a whole number", name));
        }
        const auto i = v.get<std::int64_t>();
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) {
            fail(fmt::format("field \"{}\" is out of range", name));
        }
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            fail(fmt::format("field \"{}\" is out of range", name));
        }
        return static_cast<int>(i);
    }
    CurrencyType toCurrency(const char* name, const json& v) const {
        if (v.is_string()) {
            if (v.get<std::string>() == "DOLLAR") {
                return CurrencyType::DOLLAR;
            }
            if (v.get<std::string>() == "DIAMOND") {
                return CurrencyType::DIAMOND;
            }
        }
        fail(fmt::format("field \"{}\" must hold \"DOLLAR\" or \"DIAMOND\", not {}", name, v.dump()));
    }

    const char* file_;
    const json& entry_;
    std::string label_;
    std::set<std::string> used_;
};

// The folder's file, parsed; `arrayName` is the one top-level member it must hold.
json readArray(const std::filesystem::path& folder, const char* file, const char* arrayName) {
    std::ifstream in(folder / file, std::ios::binary);
    if (!in) {
        throw CatalogueError(file, "", "cannot be opened");
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." reads better
        // without the library's tag.
        if (auto close = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            what = what.substr(close + 2);
        }
        throw CatalogueError(file, "", "is not valid JSON: " + what);
    }
    if (!doc.is_object() || !doc.contains(arrayName) || !doc[arrayName].is_array()) {
        throw CatalogueError(file, "",
                             fmt::format("must be a JSON object holding the array \"{}\"", arrayName));
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != arrayName) {
            throw CatalogueError(file, "", fmt::format("unknown member \"{}\"", it.key()));
        }
    }
    return doc[arrayName];
}

std::string positionLabel(const char* kind, size_t index) {
    return fmt::format("{} #{}", kind, index + 1);
}

bool isSpriteKey(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '_')) {
            return false;
        }
    }
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::vector<std::shared_ptr<const Vehicle>> loadVehicles(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<const Vehicle>> out;
    const json list = readArray(folder, files::kVehicles, "vehicles");
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(files::kVehicles, list[i], positionLabel("vehicle", i));
        auto v = std::make_shared<Car>();
        v->id = r.integer("id");
        v->name = r.text("name");
        r.relabel(fmt::format("vehicle {} \"{}\"", v->id, v->name));
        const std::string key = r.text("key");
        if (!isSpriteKey(key)) {
            r.fail(fmt::format(
                "field \"key\" must be a sprite key of lower-case letters, digits and '_', not \"{}\"", key));
        }
        v->minPrice = r.number("minPrice");
        v->maxPrice = r.number("maxPrice");
        v->minPlayerLevel = r.integer("minPlayerLevel", v->minPlayerLevel);
        if (r.has("engine")) {
            EntryReader e(files::kVehicles, r.object("engine"), r.label() + " engine");
            v->engine.price = e.number("price");
            v->engine.minPrice = e.number("minPrice");
            v->engine.maxPrice = e.number("maxPrice");
            e.finish();
        }
        v->minParkingSpotLevel = r.integer("minParkingSpotLevel", v->minParkingSpotLevel);
        v->minRampLevel = r.integer("minRampLevel", v->minRampLevel);
        v->SecondsToDetach = r.integer("SecondsToDetach");
        v->EnergyToDetach = r.integer("EnergyToDetach");
        v->DiamondsForOrder = r.integer("DiamondsForOrder");
        v->PressOutput = r.integer("PressOutput", v->PressOutput);
        v->PressDurationSeconds = r.integer("PressDurationSeconds", v->PressDurationSeconds);
        v->EngineMaxPrice = r.number("EngineMaxPrice");
        v->BatteryMaxPrice = r.number("BatteryMaxPrice");
        v->RimsMaxPrice = r.number("RimsMaxPrice");
        v->BrakesMaxPrice = r.number("BrakesMaxPrice");
        v->WindowsMaxPrice = r.number("WindowsMaxPrice");
        v->FluidMaxPrice = r.number("FluidMaxPrice");
        v->costFinishEngine = r.integer("costFinishEngine", v->costFinishEngine);
        v->costFinishBattery = r.integer("costFinishBattery", v->costFinishBattery);
        v->costFinishRims = r.integer("costFinishRims", v->costFinishRims);
        v->costFinishBrakes = r.integer("costFinishBrakes", v->costFinishBrakes);
        v->costFinishWindows = r.integer("costFinishWindows", v->costFinishWindows);
        v->costFinishOil = r.integer("costFinishOil", v->costFinishOil);
        v->costFinishBody = r.integer("costFinishBody", v->costFinishBody);
        v->SecondsToSell = r.integer("SecondsToSell", v->SecondsToSell);
        r.finish();

        // One drawing per vehicle; every picture is a variant of it.
        const std::string base = "vehicle_" + key;
        v->damaged = base + "@damaged";
        v->damaged_battery = base + "@damaged_battery";
        v->damaged_rims = base + "@damaged_rims";
        v->damaged_brakes = base + "@damaged_brakes";
        v->damaged_windows = base + "@damaged_windows";
        v->damaged_oil = base + "@damaged_oil";
        v->damaged_body = base + "@damaged_body";
        v->repaired = base + "@repaired";
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<std::shared_ptr<const Level>> loadLevels(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<const Level>> out;
    const json list = readArray(folder, files::kLevels, "levels");
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(files::kLevels, list[i], positionLabel("level", i));
        auto l = std::make_shared<Level>();
        l->id = r.integer("id");
        r.relabel(fmt::format("level {}", l->id));
        l->MinPoints = r.integer("MinPoints");
        l->MaxEnergy = r.integer("MaxEnergy");
        l->EnergyIncrement = r.integer("EnergyIncrement", l->EnergyIncrement);
        l->BonusMoney = r.integer("BonusMoney");
        l->BonusDiamonds = r.integer("BonusDiamonds");
        l->BonusEnergy = r.integer("BonusEnergy");
        l->BonusPoints = r.integer("BonusPoints", l->BonusPoints);
        l->CarDeliverySeconds = r.integer("CarDeliverySeconds");
        l->CarDeliveryStaySeconds = r.integer("CarDeliveryStaySeconds");
        l->SpecialCarDeliverySeconds = r.integer("SpecialCarDeliverySeconds", l->SpecialCarDeliverySeconds);
        l->CasinoCoinDeliverySeconds = r.integer("CasinoCoinDeliverySeconds", l->CasinoCoinDeliverySeconds);
        l->SecondsForSaleVehicleParts =
            r.integer("SecondsForSaleVehicleParts", l->SecondsForSaleVehicleParts);
        r.finish();
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<std::shared_ptr<ParkingSpot>> loadParkingSpots(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<ParkingSpot>> out;
    const json list = readArray(folder, files::kParkingSpots, "parkingSpots");
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(files::kParkingSpots, list[i], positionLabel("parking spot", i));
        auto s = std::make_shared<ParkingSpot>();
        s->id = r.integer("id");
        s->parkingSpotName = r.text("parkingSpotName");
        r.relabel(fmt::format("parking spot {} \"{}\"", s->id, s->parkingSpotName));
        s->playerMinLevel = r.integer("playerMinLevel");
        s->prices = r.four("prices", r.integers("prices"));
        s->currencies = r.four("currencies", r.currencies("currencies"));
        s->VehicleId = r.integer("VehicleId", s->VehicleId);
        r.finish();
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::shared_ptr<Ramp>> loadRamps(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<Ramp>> out;
    const json list = readArray(folder, files::kRamps, "ramps");
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(files::kRamps, list[i], positionLabel("ramp", i));
        auto m = std::make_shared<Ramp>();
        m->id = r.integer("id");
        m->rampName = r.text("rampName");
        r.relabel(fmt::format("ramp {} \"{}\"", m->id, m->rampName));
        m->minLevel = r.integer("minLevel");
        m->prices = r.four("prices", r.integers("prices"));
        m->currencies = r.four("currencies", r.currencies("currencies"));
        r.finish();
        out.push_back(std::move(m));
    }
    return out;
}

WarehouseItemCategoryEnum toCategory(EntryReader& r, const std::string& name) {
    static const std::pair<const char*, WarehouseItemCategoryEnum> kCategories[] = {
        {"Consumables", WarehouseItemCategoryEnum::Consumables},
        {"Tools", WarehouseItemCategoryEnum::Tools},
        {"RepairMaterials", WarehouseItemCategoryEnum::RepairMaterials},
        {"IllegalItems", WarehouseItemCategoryEnum::IllegalItems},
        {"ScrapMaterial", WarehouseItemCategoryEnum::ScrapMaterial},
    };
    for (const auto& [text, value] : kCategories) {
        if (name == text) {
            return value;
        }
    }
    r.fail(fmt::format("field \"category\" must be one of Consumables, Tools, RepairMaterials, IllegalItems, "
                       "ScrapMaterial, not \"{}\"",
                       name));
}

std::vector<std::shared_ptr<const WarehouseItem_SO>> loadItems(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<const WarehouseItem_SO>> out;
    const json list = readArray(folder, files::kItems, "items");
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(files::kItems, list[i], positionLabel("item", i));
        auto it = std::make_shared<WarehouseItem_SO>();
        it->ID = r.integer("ID");
        it->ItemName = r.text("ItemName");
        r.relabel(fmt::format("item {} \"{}\"", it->ID, it->ItemName));
        const std::string key = r.text("key");
        const auto kind = WarehouseItemFromName(key);
        if (!kind) {
            r.fail(fmt::format("field \"key\" names no item kind: \"{}\"", key));
        }
        it->warehouseItemKey = *kind;
        it->ItemSprite = "item_" + lower(key);
        if (r.has("category")) {
            it->WarehouseItemCategory = toCategory(r, r.text("category"));
        }
        it->MinPrice = r.number("MinPrice");
        it->MaxPrice = r.number("MaxPrice");
        if (r.has("recipe")) {
            EntryReader recipe(files::kItems, r.object("recipe"), r.label() + " recipe");
            it->priceForManufacture = recipe.integer("price");
            it->energyForManufacture = recipe.integer("energy");
            it->manufactureOutput = recipe.integer("output");
            const json& ingredients = recipe.array("ingredients");
            for (size_t k = 0; k < ingredients.size(); ++k) {
                EntryReader ing(files::kItems, ingredients[k],
                                fmt::format("{} ingredient #{}", recipe.label(), k + 1));
                const std::string name = ing.text("item");
                const auto ingredient = WarehouseItemFromName(name);
                if (!ingredient || *ingredient == WarehouseItemsEnum::None) {
                    ing.fail(fmt::format("recipe names unknown item \"{}\"", name));
                }
                // Item ids follow the kind numbering, so the kind names the ingredient's id.
                it->manufactureItemsIds.push_back(static_cast<int>(*ingredient));
                it->manufactureItemsQtys.push_back(ing.integer("qty"));
                ing.finish();
            }
            recipe.finish();
        }
        r.finish();
        out.push_back(std::move(it));
    }
    return out;
}

std::vector<std::shared_ptr<const InstituteUpgradeSO>> loadScanners(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<const InstituteUpgradeSO>> out;
    const json list = readArray(folder, files::kScanners, "scanners");
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(files::kScanners, list[i], positionLabel("scanner", i));
        auto u = std::make_shared<InstituteUpgradeSO>();
        u->id = r.integer("id");
        u->UpgradeName = r.text("UpgradeName");
        r.relabel(fmt::format("scanner {} \"{}\"", u->id, u->UpgradeName));
        u->ItemSprite = fmt::format("scanner_{}", u->id);
        u->LearnPrice = r.integer("LearnPrice");
        u->LearnPriceCurrency = r.currency("LearnPriceCurrency");
        u->LearnSeconds = r.integer("LearnSeconds");
        u->EnergyToUse = r.integer("EnergyToUse");
        u->SecondsToUse = r.integer("SecondsToUse");
        u->BuyPrices = r.integers("BuyPrices");
        u->BuyPriceCurrencies = r.currencies("BuyPriceCurrencies");
        r.finish();
        out.push_back(std::move(u));
    }
    return out;
}

} // namespace

Catalogue CatalogueLoader::Load(const std::filesystem::path& folder) {
    try {
        Catalogue c;
        c.Vehicles = loadVehicles(folder);
        c.levels = loadLevels(folder);
        c.ParkingSpots = loadParkingSpots(folder);
        c.Ramps = loadRamps(folder);
        c.WarehouseItem_SOs = loadItems(folder);
        c.InstituteUpgrades = loadScanners(folder);
        c.defaultVehicleParts = {"part_engine",  "part_battery", "part_rims", "part_brakes",
                                 "part_windows", "part_fluid",   "part_body"};
        CatalogueValidator::Validate(c);
        return c;
    } catch (const CatalogueError& e) {
        // Name the file by its full path so the message points straight at it.
        throw CatalogueError((folder / e.file()).string(), e.entry(), e.problem());
    }
}

} // namespace rm
