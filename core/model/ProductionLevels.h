#pragma once
// Level rules shared by the water tower and the cement factory: the largest run and the
// upgrade price at levels 1 to 12.
#include <array>
#include <cstddef>

namespace rm::production_levels {

inline constexpr std::array<int, 12> kStockLimit = {100, 150, 200, 250, 300, 350,
                                                    400, 450, 500, 550, 700, 1000};
inline constexpr std::array<int, 12> kPriceForLevel = {15, 25, 30, 40, 50, 60, 70, 75, 80, 85, 90, 100};

// Largest run at this level; 0 outside levels 1 to 12.
constexpr int stockLimit(int level) {
    return level >= 1 && level <= 12 ? kStockLimit[static_cast<std::size_t>(level - 1)] : 0;
}
// Upgrade price at this level; 100 outside levels 1 to 11 (so also at 12).
constexpr int priceForLevel(int level) {
    return level >= 1 && level <= 11 ? kPriceForLevel[static_cast<std::size_t>(level - 1)] : 100;
}

} // namespace rm::production_levels
