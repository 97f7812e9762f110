#pragma once
// A diagnostic scan in progress on a ramp (a row of "RunningRepairScanners").
#include <string>

namespace rm {

struct RunningRepairScannerModel {
    int _id = 0;
    int CID = 0;
    // _id of the vehicle scanned.
    int VehicleID = 0;
    // _id of the ramp's row, not the catalogue ramp id.
    int RampID = 0;
    // id of the catalogue scanner used.
    int ScannerID = 0;
    int Duration = 0;
    // As stored at the start of the scan; the game counts it down in memory only.
    int DurationLeft = 0;
    std::string Created;
};

} // namespace rm
