#pragma once
// The house colours of the game's interface. The shortfall colours are the game's own: labels
// use them as "<color=#FF151E>" and "<color=#02D600>" in rich text.
#include "engine/core/Math.h"
#include "engine/scene/Theme.h"

namespace rm::skin {

inline constexpr Color kAsphalt = Color::rgb(0x2B2F33);    // background, dark text on yellow
inline constexpr Color kSteel = Color::rgb(0x3C4A57);      // panels
inline constexpr Color kSteelLight = Color::rgb(0x5F7182); // secondary buttons, rows
inline constexpr Color kRust = Color::rgb(0xC8642D);       // title bars, accents
inline constexpr Color kRustDark = Color::rgb(0x56311D);   // outlines on rust
inline constexpr Color kYellow = Color::rgb(0xF2C230);     // primary buttons, prices
inline constexpr Color kOffWhite = Color::rgb(0xF4F1EA);   // text
inline constexpr Color kShort = Color::rgb(0xFF151E);
inline constexpr Color kEnough = Color::rgb(0x02D600);
// The veil behind a popup: the yard stays visible, darkened.
inline constexpr Color kBackdrop{0.04f, 0.05f, 0.06f, 0.62f};

// The house colours for what the engine draws unasked: asphalt behind the yard and under a
// slider or a tick, steel lists, a rust fill, the caution-yellow mark, off-white text and
// handles. The game sets it on its scene before anything is built.
inline constexpr Theme kHouseTheme{.background = kAsphalt,
                                   .track = kAsphalt,
                                   .surface = kSteel,
                                   .accent = kRust,
                                   .highlight = kYellow,
                                   .text = kOffWhite};

} // namespace rm::skin
