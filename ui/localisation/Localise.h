#pragma once
// Template helpers: give a label a fixed key.
//
//   ui::Builder(panel, "ButtonSell").image("button").button([this] { OnClickSell(); })
//       .label("", 40).with(Localised("sell"));
//   LocaliseLabel(title, "settings", /*uppercase=*/true);
//
// The label is the object's own, else the first one below it (a button's caption).
#include "engine/scene/Forward.h"
#include "ui/localisation/LocalisedString.h"

#include <functional>

namespace rm {

class TextLocaliserUI;

// Adds a TextLocaliserUI with `key` to the object's label; nullptr (and a warning) when there
// is no label.
TextLocaliserUI* LocaliseLabel(GameObject* object, LocalisedString key, bool uppercase = false);
// The same as a step for ui::Builder::with.
std::function<void(GameObject&)> Localised(LocalisedString key, bool uppercase = false);

} // namespace rm
