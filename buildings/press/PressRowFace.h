#pragma once
// The face both rows of the press popup share: a pressable strip with the body's picture, its
// name and one line under the name (the time left, or the time a job would take).
#include "engine/scene/Forward.h"

#include <string>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

struct PressRowFace {
    GameObject* row = nullptr; // null when nothing could be built
    ui::Button* face = nullptr;
    ui::Image* VehicleImage = nullptr;
    ui::Label* VehicleTitle = nullptr;
    ui::Label* detail = nullptr;

    // A row `name` at the end of `parent` (a layout list); the line under the title is named
    // `detailName`.
    static PressRowFace build(GameObject* parent, std::string name, std::string detailName);
};

} // namespace rm
