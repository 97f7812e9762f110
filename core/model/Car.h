#pragma once
// The vehicle class every catalogue vehicle is made as. It adds no field; it carries the part
// shares: the fraction of the buy price each part is worth and, with one exception (the
// brakes take the battery's share of time), the fraction of SecondsToDetach it takes. They
// add up to 1.223, not 1, and are used as they are.
#include "core/model/Vehicle.h"

namespace rm {

class Car : public Vehicle {
  public:
    static constexpr float EnginePricePercent = 0.48f;
    static constexpr float BatteryPricePercent = 0.115f;
    static constexpr float RimsPricePercent = 0.054f;
    static constexpr float BrakesPricePercent = 0.125f;
    static constexpr float WindowsPricePercent = 0.125f;
    static constexpr float FluidPricePercent = 0.106f;
    static constexpr float BodyPricePercent = 0.218f;
};

} // namespace rm
