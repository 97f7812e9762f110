#pragma once
// Where the window was and how big, so the next start opens it there: its windowed size and
// position, and whether it was full screen (the size kept is the window's from before it
// went full screen, to come back to with F11). Kept as a small JSON file beside the saves.
#include <filesystem>
#include <optional>

namespace rm {

struct WindowPlacement {
    int width = 0, height = 0;
    bool hasPosition = false;
    int x = 0, y = 0;
    bool fullscreen = false;

    // Null when there is no file yet; a file that cannot be used is left alone with a warning
    // and the window opens as on a first start.
    static std::optional<WindowPlacement> load(const std::filesystem::path& file);
    // A failure is a warning: the game has ended well, only the window will open elsewhere.
    void save(const std::filesystem::path& file) const;
};

} // namespace rm
