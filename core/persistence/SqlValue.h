#pragma once
// How values are written into statement text. Money and prices are rounded to whole numbers,
// halves to even; the few real values use "." whatever the locale; text is quoted by the
// statement and escaped here by doubling its quotes. Nothing a player typed is ever written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rm::sql {

// Nearest whole number, halves to the even one (1234.5 -> 1234, 1235.5 -> 1236, -0.5 -> 0),
// independent of the floating-point rounding mode. nullopt for NaN, infinities and values
// beyond 64 bits, which no balance can reach honestly.
std::optional<std::int64_t> RoundHalfEven(double value);
// The rounded value as a decimal integer, or nullopt as above.
std::optional<std::string> Money(float value);
// Shortest general form with up to 7 significant digits and "." as the decimal point
// (0.5 -> "0.5"), or nullopt for NaN and infinities.
std::optional<std::string> Real(float value);
// Doubles every single quote, for text that a statement puts between quotes.
std::string Escape(std::string_view text);

} // namespace rm::sql
