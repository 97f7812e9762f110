#pragma once
// The colours the engine uses where nobody named one: the clear colour behind the world, and
// the parts of the widgets the interface builder makes (a slider's track, fill and handle, a
// toggle's mark, a drop-down's open list). The engine's own theme is plain greys; a game sets
// its house colours on its scene before it builds its interface.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"

namespace rm {

struct Theme {
    Color background = Color::rgb(0x202020); // behind the world: a camera's clear colour
    Color track = Color::rgb(0x303030);      // the dark parts of widgets: a slider's track, a tick
    Color surface = Color::rgb(0x505050);    // a drop-down's open list
    Color accent = Color::rgb(0x909090);     // a slider's fill
    Color highlight = Color::rgb(0xD0D0D0);  // the mark beside a drop-down's chosen entry
    Color text = Color::rgb(0xF0F0F0);       // text on a surface, a slider's handle

    bool operator==(const Theme&) const = default;

    // The scene's theme, the engine's own until the game sets one; widgets read it as they are
    // built, the clear colour every frame.
    static Theme& of(Scene& scene);
};

} // namespace rm
