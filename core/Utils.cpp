#include "core/Utils.h"

#include "core/model/Car.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/time/WallClock.h"

#include <fmt/format.h>

namespace rm {

std::string Utils::GetNow() {
    return WallClock::format(WallClock::now());
}

std::string Utils::FormatSeconds(int seconds) {
    if (seconds <= 60) {
        return fmt::format("{}s", seconds);
    }
    if (seconds < 3600) {
        return fmt::format("{}m:{}s", seconds / 60, seconds % 60);
    }
    const int s = seconds % 60;
    const int m = seconds / 60 % 60;
    if (seconds < 86400) {
        return fmt::format("{:02}h:{:02}m:{:02}s", seconds / 3600, m, s);
    }
    return fmt::format("{:02}d:{:02}h:{:02}m:{:02}s", seconds / 86400, seconds / 3600 % 24, m, s);
}

void Utils::DebugMessage(std::string_view message) {
    if (debugMode) {
        log::debug("{}", message);
    }
}

namespace {
// The product is taken in float on purpose: the stored part durations were always computed
// that way, and a double product can land on the other side of a whole second.
int share(float percent, const Vehicle& vehicle) {
    return static_cast<int>(percent * static_cast<float>(vehicle.SecondsToDetach));
}
int share(float percent, const VehicleModel& vm, const char* part) {
    if (!vm.vehicle) {
        log::error("Vehicle {} has no catalogue entry; its {} takes 0 seconds", vm._id, part);
        return 0;
    }
    return share(percent, *vm.vehicle);
}
} // namespace

int Utils::GetEngineSecondsToDetach(const Vehicle& v) {
    return share(Car::EnginePricePercent, v);
}
int Utils::GetBatterySecondsToDetach(const Vehicle& v) {
    return share(Car::BatteryPricePercent, v);
}
int Utils::GetRimsSecondsToDetach(const Vehicle& v) {
    return share(Car::RimsPricePercent, v);
}
int Utils::GetBrakesSecondsToDetach(const Vehicle& v) {
    return share(Car::BatteryPricePercent, v);
}
int Utils::GetWindowsSecondsToDetach(const Vehicle& v) {
    return share(Car::WindowsPricePercent, v);
}
int Utils::GetFluidSecondsToDetach(const Vehicle& v) {
    return share(Car::FluidPricePercent, v);
}
int Utils::GetBodySecondsToDetach(const Vehicle& v) {
    return share(Car::BodyPricePercent, v);
}

int Utils::GetEngineSecondsToDetach(const VehicleModel& m) {
    return share(Car::EnginePricePercent, m, "engine");
}
int Utils::GetBatterySecondsToDetach(const VehicleModel& m) {
    return share(Car::BatteryPricePercent, m, "battery");
}
int Utils::GetRimsSecondsToDetach(const VehicleModel& m) {
    return share(Car::RimsPricePercent, m, "rims");
}
int Utils::GetBrakesSecondsToDetach(const VehicleModel& m) {
    return share(Car::BatteryPricePercent, m, "brakes");
}
int Utils::GetWindowsSecondsToDetach(const VehicleModel& m) {
    return share(Car::WindowsPricePercent, m, "windows");
}
int Utils::GetFluidSecondsToDetach(const VehicleModel& m) {
    return share(Car::FluidPricePercent, m, "fluid");
}
int Utils::GetBodySecondsToDetach(const VehicleModel& m) {
    return share(Car::BodyPricePercent, m, "body");
}

} // namespace rm
