#pragma once
// Local wall-clock time ("now" for time stamps). It reads the machine's local time unless a
// simulated time was set, which tests and the headless driver do; the simulated clock moves
// only when advanced.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rm {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class WallClock {
  public:
    static LocalDateTime now();
    // Local civil time counted as seconds since 1970-01-01 00:00 of the same civil calendar
    // (no time zone arithmetic: differences between two stamps are what the player lived).
    static double nowSeconds();

    static void simulate(const LocalDateTime& start);
    static void advance(double seconds);
    static void useRealClock();
    static bool simulated();

    static std::int64_t toSeconds(const LocalDateTime& t);
    static LocalDateTime fromSeconds(double seconds);
    static bool isValid(const LocalDateTime& t);
    // "yyyy/MM/dd HH:mm:ss"; nullopt when the text is not such a stamp or not a real date.
    static std::optional<LocalDateTime> parse(std::string_view text);
    static std::string format(const LocalDateTime& t);
};

} // namespace rm
