#pragma once
// One repair need a scan found (a row of "ScannerResults").
#include <string>

namespace rm {

struct ScannerResult {
    int _id = 0;
    int CID = 0;
    // _id of the vehicle.
    int VehicleID = 0;
    // UnitPartId of the part that needs the repair.
    int PartID = 0;
    int ScannerID = 0;
    // ID of the catalogue item the repair needs, and how many.
    int MaterialID = 0;
    int Needed = 0;
    // Units handed in; equal to Needed once the part is repaired.
    int Submited = 0;
    std::string Created;
};

} // namespace rm
