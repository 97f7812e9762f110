#pragma once
// Every kind of popup the game opens through PopupsManager. The number is the cache key and is
// fixed: 23 was given up long ago and stays unused so that no kind moves. Tutorial names the
// tutorial popup, which the hub keeps apart from the cache (see PopupsManager.h).
#include <cstdint>
#include <optional>
#include <string_view>

namespace rm {

enum class PopupType : std::int32_t {
    BuyParkingSpot = 0,
    UpgradeParkingSpot = 1,
    Feedback = 2,
    GeneralMessage = 3,
    MoveToRamp = 4,
    ItemsFound = 5,
    UpgradeRamp = 6,
    BuyRamp = 7,
    Ramp = 8,
    VehiclePress = 9,
    Warehouse = 10,
    BuySellItem = 11,
    BuyVehicle = 12,
    SellVehicleParts = 13,
    NotEnoughMoney = 14,
    ConvertDiamonds = 15,
    ShowRoom = 16,
    SolarPanels = 17,
    BidVehicles = 18,
    NotEnoughDiamonds = 19,
    NotEnoughSpaceInSellVehiclePartsBuilding = 20,
    NotEnoughSpaceInVehiclePressBuilding = 21,
    NotEnoughSpaceInWarehouse = 22,
    // 23 is reserved.
    Settings = 24,
    NotEnoughEnergy = 25,
    Tutorial = 26,
    BuyRepairInstitute = 27,
    LevelUp = 28,
    ReviewApp = 29,
    OrderBigTruck = 30,
    ConfirmOrderBigTruck = 31,
    BuyManufactureFactory = 32,
    ManufactureFactory = 33,
    RepairInstitute = 34,
    BuyCementFactory = 35,
    CementFactory = 36,
    BuyWaterTower = 37,
    WaterTower = 38,
    AddManager = 39,
    BuyShowroom = 40,
    NotEnoughSpaceInShowroom = 41,
    UpdateGame = 42,
    AgeConsent = 43,
};

// One past the highest value; the kinds are 0 .. kPopupTypeEnd - 1 without 23.
inline constexpr std::int32_t kPopupTypeEnd = 44;

// The enumerator's own name ("Ramp", "ShowRoom"), as scripts and the driver's state line spell
// it; empty for 23 and for numbers outside the enumeration.
std::string_view popupTypeName(PopupType type);
// The kind with that exact name (case-sensitive), or none.
std::optional<PopupType> popupTypeFromName(std::string_view name);

// The older hub's own enumeration (PopupManager::PopupType).
enum class LegacyPopupType : std::int32_t {
    BuyParkingSpot = 0,
    UpgradeParkingSpot = 1,
    Feedback = 2,
    GeneralMessage = 3,
    MoveToRamp = 4,
};

std::string_view popupTypeName(LegacyPopupType type);

} // namespace rm
