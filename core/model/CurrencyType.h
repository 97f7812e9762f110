#pragma once
// Which balance a price is paid from. The save and the code compare these as integers.

namespace rm {

enum class CurrencyType : int {
    DOLLAR = 0,
    DIAMOND = 1,
};

} // namespace rm
