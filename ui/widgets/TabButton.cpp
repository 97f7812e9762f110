#include "ui/widgets/TabButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TabGroup.h"

namespace rm::ui {

void TabButton::Start() {
    if (!background)
        background = getComponent<Image>();
    if (tabGroup)
        tabGroup->Subscribe(this);
}

void TabButton::OnDestroy() {
    if (tabGroup)
        tabGroup->forget(this);
}

void TabButton::OnPointerClick(PointerEventData&) {
    if (tabGroup)
        tabGroup->OnTabSelected(this);
}

void TabButton::OnPointerEnter(PointerEventData&) {
    if (tabGroup)
        tabGroup->OnTabEnter(this);
}

void TabButton::OnPointerExit(PointerEventData&) {
    if (tabGroup)
        tabGroup->OnTabExit(this);
}

} // namespace rm::ui
