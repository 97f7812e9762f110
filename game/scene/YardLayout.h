#pragma once
// The yard's layout file (assets/scene/yard.json) as read and checked, before anything is made:
// every placed object with its fields, its template's fields under its own, and its children.
// Reading needs no scene, so a bad file is found without touching one, and the reader can be
// given any bytes on its own.
//
// Read throws one YardSceneError naming the file and the object: the file cannot be read, is
// not JSON, holds a field the game does not know or a value of the wrong kind, names a sprite
// that cannot be drawn, or lacks an object the yard needs (see YardScene for which).
#include "engine/core/Math.h"
#include "engine/ui/WorldLabel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm::game {

struct CameraLayout {
    float size = 5;
    std::optional<Color> background; // none: the scene theme's
};

struct TouchCameraLayout {
    std::string map;
    std::optional<float> zoomMin, zoomMax, zoomMinBound, zoomMaxBound, dragThreshold;
};

struct CanvasLayout {
    int sortOrder = 0;
};

struct ProgressBarLayout {
    Vec2 size{160, 24}; // layout units: 100 to a world unit
    std::string back, fill;
    float border[4] = {0, 0, 0, 0};
};

// A text standing in the yard (a run's clock over its building): the look of its pill; its
// controller writes the text.
struct WorldLabelLayout {
    float fontSize = ui::WorldLabel::kDefaultFontSize;
    std::string icon;
    bool bold = false;
    std::optional<Color> background, textColor;
};

struct PlacedObject {
    std::string name;
    std::string path;
    std::optional<std::string> sprite;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    Vec3 rotation;
    int sortingOrder = 0;
    std::optional<Color> color;
    enum class Collider { None, FromSprite, Box } collider = Collider::None;
    Vec2 colliderSize, colliderOffset;
    bool active = true;
    std::optional<std::string> controller;
    std::optional<Color> tint;
    std::optional<CameraLayout> camera;
    std::optional<TouchCameraLayout> cameraController;
    std::optional<CanvasLayout> canvas;
    std::optional<ProgressBarLayout> progressBar;
    std::optional<WorldLabelLayout> worldLabel;
    std::vector<PlacedObject> children;

    const PlacedObject* child(std::string_view n) const {
        for (const PlacedObject& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
};

class YardLayout {
  public:
    // Reads and checks the file; throws YardSceneError on any fault of it.
    static YardLayout Read(const std::filesystem::path& file);

    std::filesystem::path file;
    // The top-level objects in the file's order.
    std::vector<PlacedObject> roots;
};

} // namespace rm::game
