#include "core/persistence/SqlValue.h"

#include <cmath>
#include <fmt/format.h>

namespace rm::sql {

std::optional<std::int64_t> RoundHalfEven(double value) {
    // 2^63: the first double that does not fit; everything below it converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return std::nullopt;
    const double floor = std::floor(value);
    const double fraction = value - floor; // exact: both are doubles of the same magnitude
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    if (rounded >= kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

std::optional<std::string> Money(float value) {
    auto rounded = RoundHalfEven(static_cast<double>(value));
    if (!rounded)
        return std::nullopt;
    return fmt::format("{}", *rounded);
}

std::optional<std::string> Real(float value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // fmt ignores the locale unless asked, so the decimal point is always ".".
    return fmt::format("{:.7g}", static_cast<double>(value));
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out;
}

} // namespace rm::sql
