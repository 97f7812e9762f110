#include "ui/popups/PopupType.h"

#include <array>

namespace rm {

namespace {

// Indexed by value; the empty entry is the reserved 23.
constexpr std::array<std::string_view, kPopupTypeEnd> kNames = {
    "BuyParkingSpot",
    "UpgradeParkingSpot",
    "Feedback",
    "GeneralMessage",
    "MoveToRamp",
    "ItemsFound",
    "UpgradeRamp",
    "BuyRamp",
    "Ramp",
    "VehiclePress",
    "Warehouse",
    "BuySellItem",
    "BuyVehicle",
    "SellVehicleParts",
    "NotEnoughMoney",
    "ConvertDiamonds",
    "ShowRoom",
    "SolarPanels",
    "BidVehicles",
    "NotEnoughDiamonds",
    "NotEnoughSpaceInSellVehiclePartsBuilding",
    "NotEnoughSpaceInVehiclePressBuilding",
    "NotEnoughSpaceInWarehouse",
    "",
    "Settings",
    "NotEnoughEnergy",
    "Tutorial",
    "BuyRepairInstitute",
    "LevelUp",
    "ReviewApp",
    "OrderBigTruck",
    "ConfirmOrderBigTruck",
    "BuyManufactureFactory",
    "ManufactureFactory",
    "RepairInstitute",
    "BuyCementFactory",
    "CementFactory",
    "BuyWaterTower",
    "WaterTower",
    "AddManager",
    "BuyShowroom",
    "NotEnoughSpaceInShowroom",
    "UpdateGame",
    "AgeConsent",
};

constexpr std::array<std::string_view, 5> kLegacyNames = {
    "BuyParkingSpot", "UpgradeParkingSpot", "Feedback", "GeneralMessage", "MoveToRamp",
};

} // namespace

std::string_view popupTypeName(PopupType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < kPopupTypeEnd ? kNames[static_cast<size_t>(v)] : std::string_view{};
}

std::optional<PopupType> popupTypeFromName(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<PopupType>(i);
    return std::nullopt;
}

std::string_view popupTypeName(LegacyPopupType type) {
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && size_t(v) < kLegacyNames.size() ? kLegacyNames[static_cast<size_t>(v)]
                                                     : std::string_view{};
}

} // namespace rm
