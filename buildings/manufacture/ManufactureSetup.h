#pragma once
// The manufacture factory as one feature of the yard: its controller and the task board beside
// it, its two popups and its key in the driver's state line.

namespace rm {

struct Feature;

Feature ManufactureFeature();

} // namespace rm
