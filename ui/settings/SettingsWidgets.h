#pragma once
// The controls of the settings and age-consent popups in the house skin: an on/off switch, the
// music slider, a drop-down list, and the row that puts a localised caption beside a control.
//
//   GameObject* row = settingsui::row(list, "MusicRow", LocalisedString("music"));
//   c->musicToggle = settingsui::switchToggle(row, "musicToggle").component<ui::Toggle>();
//
// A control made by these helpers is placed at the right end of its row; give it another
// placement after the call when it stands alone.
#include "engine/scene/Forward.h"
#include "engine/ui/Builder.h"
#include "ui/localisation/LocalisedString.h"

#include <string>
#include <vector>

namespace rm::settingsui {

// A strip `height` high across its parent, with the caption of `key` on the left half. In a
// vertical layout group it takes `height` as its preferred height.
GameObject* row(GameObject* parent, std::string name, LocalisedString key, float height = 96);

// The switch: the track drawing with its knob on the left while off, the lit track with its
// knob on the right while on. 120 x 60.
ui::Builder switchToggle(GameObject* parent, std::string name);
// A horizontal slider from kSliderMin to kSliderMax on the slider drawings. 440 x 56.
ui::Builder volumeSlider(GameObject* parent, std::string name);
// A drop-down list on the drop-down drawing with a yellow arrow. 440 x 76.
ui::Builder dropdown(GameObject* parent, std::string name, std::vector<std::string> options = {});

} // namespace rm::settingsui
