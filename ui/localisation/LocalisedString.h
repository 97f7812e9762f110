#pragma once
// A text by its key. Game code composes texts from these; the key is looked up each time the
// value is read, so a composed text follows the language the next time its code runs.
//
// Key uses the table test can see (tests/ui/localisation scans core/ ui/ yard/ buildings/
// services/ game/ for them, comments aside). Write every key as a string literal directly
// inside one of these forms:
//
//   LocalisedString("buy")   LocalisedString{"buy"}   GetLocalisedValue("buy")   Loc("buy")
//   Localised("buy")         LocaliseLabel(object, "buy")   SetKey("buy")   .localised("buy")
//
// A literal followed by + is a key prefix ("tutorial_message_" + step): some key of the table
// must start with it. A key built any other way, or passed through a variable, is invisible
// to the test; add its keys to the test's list of built keys.
#include <optional>
#include <string>
#include <string_view>

namespace rm {

struct LocalisedString {
    std::string key;

    LocalisedString() = default;
    // Implicit, so that a key can be passed wherever a LocalisedString is asked for.
    LocalisedString(std::string k) : key(std::move(k)) {}
    LocalisedString(const char* k) : key(k ? k : "") {}
    LocalisedString(std::string_view k) : key(k) {}

    // The text in the current language, or no text when that language lacks the key.
    std::optional<std::string> value() const;
    // The text, or empty when there is none: what a composed text shows at that place.
    std::string text() const { return value().value_or(std::string()); }

    bool operator==(const LocalisedString&) const = default;
};

// The text of `key` in the current language, empty when there is none. For composing:
// fmt::format("{0} {1}", Loc("buy"), name).
std::string Loc(std::string_view key);

} // namespace rm
