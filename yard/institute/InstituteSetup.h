#pragma once
// The repair institute as one feature of the yard: its building, its two popups and its key in
// the driver's state line.

namespace rm {

struct Feature;

Feature InstituteFeature();

} // namespace rm
