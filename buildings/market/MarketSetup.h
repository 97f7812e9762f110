#pragma once
// The item market as a feature of the yard (see ui/features/Feature.h): its buy-and-sell popup,
// which the warehouse's rows open.

namespace rm {

struct Feature;

Feature MarketFeature();

} // namespace rm
