#pragma once
// Readable, stable names for the cases of a parameterised test, built from the fields that
// tell the cases apart. Without a name, GoogleTest numbers the cases and CTest names each by
// printing the case's bytes, padding and all, so the names change from one build to the next.
//
//   INSTANTIATE_TEST_SUITE_P(Levels, Capacity, ::testing::Values(CapacityCase{1, 150}, ...),
//                            [](const auto& i) { return test::CaseName(i.param.level, i.param.capacity); });
//
// gives Levels/Capacity.Test/1_150. Numbers keep their sign and point as words (-5.5 is
// Minus5p5), text keeps its letters and digits, a switch is On or Off, and an enumerator its
// number; the parts are joined with '_'.
#include <cctype>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace rm::test {

namespace detail {

inline std::string casePart(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    return out.empty() ? "Empty" : out;
}

template <class T> std::string casePart(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "On" : "Off";
    } else if constexpr (std::is_enum_v<T>) {
        return casePart(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::string out;
        for (char c : fmt::format("{}", v)) {
            if (c == '-')
                out += "Minus";
            else if (c == '.')
                out += 'p';
            else if (c == '+')
                continue;
            else
                out += c;
        }
        return out;
    } else {
        return casePart(std::string_view(v));
    }
}

} // namespace detail

template <class First, class... Rest> std::string CaseName(const First& first, const Rest&... rest) {
    std::string name = detail::casePart(first);
    ((name += '_', name += detail::casePart(rest)), ...);
    return name;
}

} // namespace rm::test
