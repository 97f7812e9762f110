#pragma once
// The vehicle block of the popups that offer one vehicle (buying it off the truck, lifting it
// onto a ramp): three pictures across the top (as it arrives, stripped to its body, repaired),
// the rows of its figures below them, and the level it needs as three stars at the lower left.
// The popup keeps its title, the caption beside the stars and its buttons.
//
//   c->details_ = skin::VehicleDetails::build(f.content, {"VehicleProcessingTime", "VehicleEnergyNeeded"});
//   ...
//   const Vehicle& v = c->details_.show(vehicleModel.get(), &Vehicle::minRampLevel);
//   c->VehicleTitle->setText(v.name);
//
// The value labels are named after the popup's fields, which the driver's state reports them
// by; the pictures, the stars and the other rows have the same names in every popup.
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "engine/ui/Forward.h"

#include <array>
#include <string>

namespace rm::skin {

struct VehicleDetails {
    static constexpr const char* kFullStar = "fullStar";
    static constexpr const char* kDefaultStar = "defaultStar";
    // A repaired vehicle sells for this many times the catalogue's highest price.
    static constexpr float kRepairedPriceFactor = 4.5f;

    // Names of the two value labels that differ between the popups.
    struct Names {
        std::string processingTime = "ProcessingTime";
        std::string energyNeeded = "EnergyNeeded";
    };

    ui::Label* price = nullptr;        // "VehiclePrice"
    ui::Label* maxSellPrice = nullptr; // "VehicleMaxSellPrice"
    ui::Label* repairedMaxPrice = nullptr;
    ui::Label* processingTime = nullptr;
    ui::Label* energyNeeded = nullptr;
    ui::Image* vehicleImage = nullptr;
    ui::Image* detachedVehicleImage = nullptr;
    ui::Image* repairedVehicleImage = nullptr;
    std::array<ui::Image*, 3> stars{};

    // Lays the block out in a popup's content area, its pictures and rows from the top, its
    // stars at the lower left (80 high, above the bottom edge by nothing: the buttons' row).
    static VehicleDetails build(GameObject* content, const Names& names);
    static VehicleDetails build(GameObject* content) { return build(content, Names{}); }

    // Shows the record: what it cost, the catalogue's figures and pictures, and as stars the
    // level that `neededLevel` of the entry asks for (one star for 0, two for 1, three for
    // anything else). Returns the entry shown; an empty one when the record is missing or its
    // catalogue entry is gone, so that the popup still shows what the save knows.
    const Vehicle& show(const VehicleModel* model, int Vehicle::*neededLevel) const;
    static const Vehicle& entryOf(const VehicleModel* model);
};

} // namespace rm::skin
