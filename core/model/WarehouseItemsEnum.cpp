#include "core/model/WarehouseItemsEnum.h"

#include <array>

namespace rm {
namespace {
constexpr std::array<std::string_view, kWarehouseItemKindCount> kNames = {
    "None",          "ScrapMaterial",
    "Plastic",       "Stone",
    "Nut",           "SteelPipe",
    "Gear",          "WeldingRod",
    "Chain",         "Glass",
    "Concreate",     "WireRope",
    "Bolt",          "HotGlueGun",
    "Drill",         "Plier",
    "EngineOil",     "Wrench",
    "Wood",          "Brick",
    "DuctTape",      "LockingPliers",
    "TorqueWrench",  "HydraulicOil",
    "HotGlueSticks", "Inductor",
    "Screw",         "Diode",
    "SolderingIron", "WheelSpanner",
    "SteelPod",      "Hacksaw",
    "Transistor",    "Nail",
    "Capacitor",     "UtilityKnfie",
    "Belt",          "IntegratedCircuit",
    "Screwdriver",   "Sensor",
    "SteelPlate",    "LED",
    "Rubber",        "Resistor",
    "CircuitBoard",  "Hammer",
    "RockSplitter",  "Axe",
    "Water",         "Sand",
    "Limestone",     "Cement",
};
} // namespace

std::string_view WarehouseItemName(WarehouseItemsEnum kind) {
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= kWarehouseItemKindCount) {
        return {};
    }
    return kNames[static_cast<size_t>(i)];
}

std::optional<WarehouseItemsEnum> WarehouseItemFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<WarehouseItemsEnum>(i);
        }
    }
    return std::nullopt;
}

} // namespace rm
