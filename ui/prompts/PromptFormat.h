#pragma once
// How the prompts write their numbers and compose their translated texts. Only the prompts and
// the tutorial include this (it brings fmt).
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <string>

namespace rm::prompts {

// A money amount with two decimals ("12.50", "-7.50"), the way the game has always written it:
// the value is first taken to 15 significant digits, then rounded to two decimals with halves
// away from zero, so 0.125 reads 0.13 and 1.005 reads 1.01. No minus sign on a zero.
std::string TwoDecimals(double value);

// The plain shortest form of a number: "12", "2.5", "-3".
std::string PlainNumber(double value);
std::string PlainNumber(float value);

// A translated text used as a composite format: "{0}" and "{1}" take the arguments, a doubled
// brace is a brace. A translation that is not a usable format (a stray brace, a placeholder
// without an argument) is shown as written rather than taking the prompt down with it.
template <class... Args> std::string FormatText(const std::string& text, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error& e) {
        log::warn("The text \"{}\" is not a usable format ({}); shown as written", text, e.what());
        return text;
    }
}

} // namespace rm::prompts
