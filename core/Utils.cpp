#include "core/Utils.h"

#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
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
// The durations are the part table's; these are the names the rest of the game knows them by.
int share(int type, const Vehicle& vehicle) {
    return VehiclePartTable::Find(type)->SecondsToDetach(vehicle);
}
int share(int type, const VehicleModel& vm) {
    if (!vm.vehicle) {
        log::error("Vehicle {} has no catalogue entry; its {} takes 0 seconds", vm._id,
                   VehiclePartTable::Find(type)->key);
        return 0;
    }
    return share(type, *vm.vehicle);
}
} // namespace

int Utils::GetEngineSecondsToDetach(const Vehicle& v) {
    return share(Vehicle::ENGINE_ID, v);
}
int Utils::GetBatterySecondsToDetach(const Vehicle& v) {
    return share(Vehicle::BATTERY_ID, v);
}
int Utils::GetRimsSecondsToDetach(const Vehicle& v) {
    return share(Vehicle::RIMS_ID, v);
}
int Utils::GetBrakesSecondsToDetach(const Vehicle& v) {
    return share(Vehicle::BRAKES_ID, v);
}
int Utils::GetWindowsSecondsToDetach(const Vehicle& v) {
    return share(Vehicle::WINDOWS_ID, v);
}
int Utils::GetFluidSecondsToDetach(const Vehicle& v) {
    return share(Vehicle::FLUID_ID, v);
}
int Utils::GetBodySecondsToDetach(const Vehicle& v) {
    return share(Vehicle::BODY_ID, v);
}

int Utils::GetEngineSecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::ENGINE_ID, m);
}
int Utils::GetBatterySecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::BATTERY_ID, m);
}
int Utils::GetRimsSecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::RIMS_ID, m);
}
int Utils::GetBrakesSecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::BRAKES_ID, m);
}
int Utils::GetWindowsSecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::WINDOWS_ID, m);
}
int Utils::GetFluidSecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::FLUID_ID, m);
}
int Utils::GetBodySecondsToDetach(const VehicleModel& m) {
    return share(Vehicle::BODY_ID, m);
}

} // namespace rm
