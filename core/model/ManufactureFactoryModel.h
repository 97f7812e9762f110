#pragma once
// The manufacture factory (a row of "ManufactureFactory" once bought).

namespace rm {

struct ManufactureFactoryModel {
    int _id = 0;
    int CID = 0;
    int Level = 0; // 1; not used
    // 100 when owned.
    int Status = 0;
};

} // namespace rm
