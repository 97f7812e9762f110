#pragma once
// One bought parking spot (a row of "ParkingSlots") and what stands on it.

namespace rm {

struct ParkingSlotModel {
    int _id = 0;
    // id of the catalogue ParkingSpot (column PSI).
    int ParkingSlotId = 0;
    int CompanyId = 0;
    // Catalogue id (BID) and row id of the parked vehicle; both 0 when the spot is empty.
    int Vehicle_Catalogue_ID = 0;
    int Vehicles_id = 0;
    // 0 when bought, then 1..3.
    int Level = 0;

    ParkingSlotModel() = default;
    ParkingSlotModel(int parkingSlotId, int companyId, int vehicleCatalogueId, int vehiclesId, int level)
        : ParkingSlotId(parkingSlotId), CompanyId(companyId), Vehicle_Catalogue_ID(vehicleCatalogueId),
          Vehicles_id(vehiclesId), Level(level) {}
};

} // namespace rm
