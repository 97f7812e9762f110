#include "ui/prompts/PromptFormat.h"

#include <cmath>
#include <cstdlib>

namespace rm::prompts {

std::string TwoDecimals(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    // d.dddddddddddddde±X: the 15 significant digits and where the decimal point goes.
    const std::string sci = fmt::format("{:.14e}", std::fabs(value));
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2); // 15 digits
    const int exponent = std::atoi(sci.c_str() + e + 1);

    // The digits of |value| x 100 before the point; the one after decides the rounding.
    const int kept = exponent + 3; // how many of the 15 digits lie at or above 0.01
    std::string hundredths;
    bool roundUp = false;
    if (kept <= 0) {
        hundredths = "0";
        roundUp = kept == 0 && digits[0] >= '5';
    } else {
        for (int i = 0; i < kept; ++i)
            hundredths += i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
        roundUp = kept < static_cast<int>(digits.size()) && digits[static_cast<size_t>(kept)] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(hundredths.size()) - 1;
        for (; i >= 0 && hundredths[static_cast<size_t>(i)] == '9'; --i)
            hundredths[static_cast<size_t>(i)] = '0';
        if (i < 0)
            hundredths.insert(hundredths.begin(), '1');
        else
            ++hundredths[static_cast<size_t>(i)];
    }
    while (hundredths.size() < 3)
        hundredths.insert(hundredths.begin(), '0');
    const size_t first = hundredths.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    // Leading zeros of the whole part go, but one is kept before the point.
    size_t start = zero ? hundredths.size() - 3 : std::min(first, hundredths.size() - 3);
    std::string out = hundredths.substr(start, hundredths.size() - 2 - start) + "." +
                      hundredths.substr(hundredths.size() - 2);
    return value < 0 && !zero ? "-" + out : out;
}

std::string PlainNumber(double value) {
    return fmt::format("{}", value);
}

std::string PlainNumber(float value) {
    return fmt::format("{}", value);
}

} // namespace rm::prompts
