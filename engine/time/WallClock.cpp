#include "engine/time/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <mutex>

namespace rm {
namespace {
std::mutex g_mutex;
bool g_simulated = false;
double g_simSeconds = 0;

// Howard Hinnant's civil-date algorithms.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}
int daysInMonth(int y, int m) {
    static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return k[m - 1];
}
} // namespace

std::int64_t WallClock::toSeconds(const LocalDateTime& t) {
    return daysFromCivil(t.year, unsigned(t.month), unsigned(t.day)) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

LocalDateTime WallClock::fromSeconds(double seconds) {
    double whole = std::floor(seconds);
    auto s = std::int64_t(whole);
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rem = s - days * 86400;
    LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rem / 3600);
    t.minute = int(rem % 3600 / 60);
    t.second = int(rem % 60);
    t.millisecond = int((seconds - whole) * 1000.0);
    return t;
}

bool WallClock::isValid(const LocalDateTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) &&
           t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

double WallClock::nowSeconds() {
    {
        std::lock_guard lock(g_mutex);
        if (g_simulated)
            return g_simSeconds;
    }
    auto tp = std::chrono::system_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count();
    std::time_t tt = std::time_t(us / 1000000);
    std::tm tm{};
    localtime_r(&tt, &tm);
    LocalDateTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    return double(toSeconds(t)) + double(us % 1000000) / 1e6;
}

LocalDateTime WallClock::now() {
    return fromSeconds(nowSeconds());
}

void WallClock::simulate(const LocalDateTime& start) {
    std::lock_guard lock(g_mutex);
    g_simulated = true;
    g_simSeconds = double(toSeconds(start)) + start.millisecond / 1000.0;
}

void WallClock::advance(double seconds) {
    std::lock_guard lock(g_mutex);
    if (g_simulated)
        g_simSeconds += seconds;
}

void WallClock::useRealClock() {
    std::lock_guard lock(g_mutex);
    g_simulated = false;
}

bool WallClock::simulated() {
    std::lock_guard lock(g_mutex);
    return g_simulated;
}

std::optional<LocalDateTime> WallClock::parse(std::string_view s) {
    // yyyy/MM/dd HH:mm:ss
    if (s.size() != 19 || s[4] != '/' || s[7] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto num = [&](size_t pos, size_t len, int& out) {
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            v = v * 10 + (s[i] - '0');
        }
        out = v;
        return true;
    };
    LocalDateTime t;
    if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
        !num(14, 2, t.minute) || !num(17, 2, t.second))
        return std::nullopt;
    if (!isValid(t))
        return std::nullopt;
    return t;
}

std::string WallClock::format(const LocalDateTime& t) {
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

} // namespace rm
