#pragma once
// Small helpers the whole game shares: the time stamp written into the save, the duration text
// on every timer label, the part durations of a vehicle, and the switchable debug log. "Now"
// always comes from the WallClock, so tests and the headless driver decide what time it is.
#include "core/Forward.h"

#include <string>
#include <string_view>

namespace rm {

class Utils {
  public:
    // On from the start; nothing in the game turns it off.
    static inline bool debugMode = true;

    // Local time as "yyyy/MM/dd HH:mm:ss".
    static std::string GetNow();
    // "45s" up to a minute (also 0 and negatives), "2m:5s" below an hour, "01h:00m:00s" below
    // a day, then "01d:01h:01m:01s".
    static std::string FormatSeconds(int seconds);
    // To the log while debugMode is on; nothing otherwise.
    static void DebugMessage(std::string_view message);

    // Detach time of each part of a vehicle, from the part table: its duration share times
    // SecondsToDetach, in 32-bit float, truncated toward zero. The brakes use the battery's
    // share.
    static int GetEngineSecondsToDetach(const Vehicle& vehicle);
    static int GetBatterySecondsToDetach(const Vehicle& vehicle);
    static int GetRimsSecondsToDetach(const Vehicle& vehicle);
    static int GetBrakesSecondsToDetach(const Vehicle& vehicle);
    static int GetWindowsSecondsToDetach(const Vehicle& vehicle);
    static int GetFluidSecondsToDetach(const Vehicle& vehicle);
    static int GetBodySecondsToDetach(const Vehicle& vehicle);
    // The same for a bought vehicle, through its catalogue entry; 0 (and a log line) for a
    // record without one.
    static int GetEngineSecondsToDetach(const VehicleModel& vehicleModel);
    static int GetBatterySecondsToDetach(const VehicleModel& vehicleModel);
    static int GetRimsSecondsToDetach(const VehicleModel& vehicleModel);
    static int GetBrakesSecondsToDetach(const VehicleModel& vehicleModel);
    static int GetWindowsSecondsToDetach(const VehicleModel& vehicleModel);
    static int GetFluidSecondsToDetach(const VehicleModel& vehicleModel);
    static int GetBodySecondsToDetach(const VehicleModel& vehicleModel);
};

} // namespace rm
