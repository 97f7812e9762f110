#pragma once
// A scanner kind being learned in the repair institute (a row of "RepairInstituteUpgrades");
// the row goes when its time is up.
#include <string>

namespace rm {

struct InstituteUpgrade {
    int _id = 0;
    int CID = 0;
    // id of the catalogue InstituteUpgradeSO being learned.
    int UpgradeID = 0;
    int UpgradeLevel = 0; // written equal to UpgradeID, not read
    int UpgradeDuration = 0;
    int UpgradeDurationLeft = 0;
    std::string Created;
};

} // namespace rm
