#pragma once
// The solar panels as one feature of the yard: their controller, their popup and their key in
// the driver's state line.

namespace rm {

struct Feature;

Feature SolarFeature();

} // namespace rm
