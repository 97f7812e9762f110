#pragma once
// The item kinds. The numbers are stored in the save (ItemID, MaterialID) and the catalogue's
// item ids follow them, so never reorder or renumber; the misspellings ("Concreate",
// "UtilityKnfie") are part of the names the catalogue files use.
#include <optional>
#include <string_view>

namespace rm {

enum class WarehouseItemsEnum : int {
    None = 0,
    ScrapMaterial = 1,
    Plastic = 2,
    Stone = 3,
    Nut = 4,
    SteelPipe = 5,
    Gear = 6,
    WeldingRod = 7,
    Chain = 8,
    Glass = 9,
    Concreate = 10,
    WireRope = 11,
    Bolt = 12,
    HotGlueGun = 13,
    Drill = 14,
    Plier = 15,
    EngineOil = 16,
    Wrench = 17,
    Wood = 18,
    Brick = 19,
    DuctTape = 20,
    LockingPliers = 21,
    TorqueWrench = 22,
    HydraulicOil = 23,
    HotGlueSticks = 24,
    Inductor = 25,
    Screw = 26,
    Diode = 27,
    SolderingIron = 28,
    WheelSpanner = 29,
    SteelPod = 30,
    Hacksaw = 31,
    Transistor = 32,
    Nail = 33,
    Capacitor = 34,
    UtilityKnfie = 35,
    Belt = 36,
    IntegratedCircuit = 37,
    Screwdriver = 38,
    Sensor = 39,
    SteelPlate = 40,
    LED = 41,
    Rubber = 42,
    Resistor = 43,
    CircuitBoard = 44,
    Hammer = 45,
    RockSplitter = 46,
    Axe = 47,
    Water = 48,
    Sand = 49,
    Limestone = 50,
    Cement = 51,
};

inline constexpr int kWarehouseItemKindCount = 52;

// "ScrapMaterial" for ScrapMaterial; empty for a value outside the enumeration.
std::string_view WarehouseItemName(WarehouseItemsEnum kind);
// The kind whose name is exactly `name` (case-sensitive), or nullopt.
std::optional<WarehouseItemsEnum> WarehouseItemFromName(std::string_view name);

} // namespace rm
