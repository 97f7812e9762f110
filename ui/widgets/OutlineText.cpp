#include "ui/widgets/OutlineText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace rm::ui {

void OutlineText::Start() {
    if (!label)
        label = getComponent<Label>();
    if (!label)
        return;
    label->outlineWidth = outlineWidth;
    label->outlineColor = outlineColor;
}

} // namespace rm::ui
