#pragma once
// The repair institute (a row of "RepairInstitute" once bought).

namespace rm {

struct RepairInstituteModel {
    int _id = 0;
    int CID = 0;
    int Level = 0; // 1; not used
    // 100 when owned.
    int Status = 0;
};

} // namespace rm
