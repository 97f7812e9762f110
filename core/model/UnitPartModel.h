#pragma once
// One part of a vehicle (a row of "UnitParts"): seven per vehicle, made when dismantling starts.

namespace rm {

struct UnitPartModel {
    int UnitPartId = 0;
    int CID = 0;
    // _id of the vehicle the part belongs to.
    int UID = 0;
    // Value fixed at creation; the column holds it rounded to whole dollars.
    float UnitPartPrice = 0;
    // 0 while unsold.
    float UnitPartSellPrice = 0;
    // A fraction (0.2 .. 0.81 when made); 0 once repaired.
    float DamagePercent = 0;
    // Body only: 0 waiting for the press, 1 in a press job, 2 pressed.
    float UnitPartPressStatus = 0;
    // 1 engine, 2 battery, 3 rims, 4 brakes, 5 windows, 6 fluid, 7 body.
    int UnitPartTypeId = 0;
    int Collected = 0;
    // Stored: the full duration until the part is finished, then 0. In memory the ramp counts
    // it down each second.
    int SecondsToDetach = 0;
};

} // namespace rm
