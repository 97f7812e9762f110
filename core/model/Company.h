#pragma once
// The company: the one row of "Companies" the game runs on (CID 1). Points sit before Level in
// the table but after it here; the mapper takes care of the order.
#include "engine/time/WallClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rm {

struct Company {
    // What a new company starts with (the company insert writes these).
    static constexpr std::int64_t ON_CREATE_POINTS = 0;
    static constexpr int ON_CREATE_MONEY = 500;
    static constexpr int ON_CREATE_LEVEL = 1;
    static constexpr int ON_CREATE_ENERGY = 75;
    static constexpr int ON_CREATE_SECONDS_TO_NEXT_UNIT = 5;

    // Not used by the game; a company read back carries 0 because the mapper skips column 0.
    int _id = 0;
    int CID = 0;
    std::string Name;
    int Level = 0;
    std::int64_t Points = 0;
    // Dollars; the column holds them rounded to whole dollars.
    float Money = 0;
    int Energy = 0;
    std::string Created;
    // Kept no more than a minute old by the status bar; the next start measures time away
    // from it.
    std::string LastLogin;
    // Delivery countdown saved when the game closes.
    int SecondsToNextUnit = 0;

    Company() = default;
    // Every column value as the database layer reads it, stored unchanged. Points arrives as
    // the 32-bit value of the column and is widened.
    Company(int id, int cid, std::string name, int points, int level, int energy, int secondsToNextUnit,
            float money, std::string lastLogin, std::string created);

    // LastLogin as a local date-time; nullopt when the stored text is not a time stamp (a
    // hand-edited or damaged save), so the caller decides what a missing login means.
    std::optional<LocalDateTime> GetLastLogin() const;
    // Energy the solar panels may hand over at this level: 2 -> 750 ... 6 -> 3000, every other
    // level (1, and 7 and above) 500.
    int GetEnergyLimit() const;
};

} // namespace rm
