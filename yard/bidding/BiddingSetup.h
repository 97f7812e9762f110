#pragma once
// The vehicle bidding as a feature of the yard (see ui/features/Feature.h): the popup the status
// bar's hammer opens, and the driver's `bidding` key.

namespace rm {

struct Feature;

Feature BiddingFeature();

} // namespace rm
