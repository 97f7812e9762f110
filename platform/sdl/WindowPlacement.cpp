/*
 * Converts a placement to and from a JSON object. Reading requires width and height, while
 * position and full screen are optional; a standard exception while reading ends in one handler
 * that warns and returns nothing.
 */
#include "platform/sdl/WindowPlacement.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonFile.h"

#include <exception>
#include <system_error>

namespace rm {

std::optional<WindowPlacement> WindowPlacement::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, a path that cannot be queried counts as absent instead of throwing.
    if (!std::filesystem::exists(file, ec))
        return std::nullopt;
    try {
        const nlohmann::json j = readJsonFile(file);
        WindowPlacement p;
        p.width = j.at("width").get<int>();
        p.height = j.at("height").get<int>();
        // Both or neither: a file with only x leaves hasPosition false.
        if (j.contains("x") && j.contains("y")) {
            p.hasPosition = true;
            p.x = j.at("x").get<int>();
            p.y = j.at("y").get<int>();
        }
        p.fullscreen = j.value("fullscreen", false);
        // Thrown to reach the handler below, so width 0 is treated like malformed JSON.
        if (p.width <= 0 || p.height <= 0)
            throw std::runtime_error("the size is not positive");
        return p;
    } catch (const std::exception& e) {
        log::warn("video: the window's last place in {} cannot be used ({}); opening it as new",
                  file.string(), e.what());
        return std::nullopt;
    }
}

void WindowPlacement::save(const std::filesystem::path& file) const {
    nlohmann::json j{{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    // Leaving the keys out keeps an unknown position from being read back as 0, 0.
    if (hasPosition) {
        j["x"] = x;
        j["y"] = y;
    }
    try {
        writeJsonFile(file, j);
    } catch (const std::exception& e) {
        log::warn("video: cannot keep the window's place for the next start: {}", e.what());
    }
}

} // namespace rm
