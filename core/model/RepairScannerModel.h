#pragma once
// A learned scanner kind and how many of it are in stock (a row of "RepairScanners").
#include "core/Forward.h"

#include <memory>
#include <string>

namespace rm {

struct RepairScannerModel {
    int _id = 0;
    int CID = 0;
    // id of the catalogue InstituteUpgradeSO.
    int ScannerID = 0;
    int Total = 0;
    std::string Created;
    // Attached by the popups that list scanners; the database layer leaves both empty.
    std::shared_ptr<const InstituteUpgradeSO> instituteUpgradeSO;
    std::shared_ptr<InstituteUpgrade> runningUpgrade;
};

} // namespace rm
