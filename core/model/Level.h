#pragma once
// One company level: what reaching it takes and pays, and the energy and delivery pace while
// the company holds it. The company's entry is the first whose id equals its level.

namespace rm {

struct Level {
    int id = 0;
    int EnergyIncrement = 5;
    int MaxEnergy = 0;
    // Absolute point total at which this level is reached.
    int MinPoints = 0;
    int BonusMoney = 0;
    int BonusDiamonds = 0;
    int BonusEnergy = 0;
    int BonusPoints = 0; // authored, not read
    int CarDeliverySeconds = 0;
    int CarDeliveryStaySeconds = 0;
    int SpecialCarDeliverySeconds = 0; // authored, not read
    int CasinoCoinDeliverySeconds = 0; // authored, not read
    int SecondsForSaleVehicleParts = 5;
};

} // namespace rm
