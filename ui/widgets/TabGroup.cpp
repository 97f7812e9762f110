#include "ui/widgets/TabGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TabButton.h"

#include <algorithm>

namespace rm::ui {

namespace {
void show(TabButton* b, const std::string& sprite) {
    if (b && b->background)
        b->background->setSprite(sprite);
}
} // namespace

void TabGroup::Subscribe(TabButton* button) {
    if (button && std::find(tabButtons.begin(), tabButtons.end(), button) == tabButtons.end())
        tabButtons.push_back(button);
}

void TabGroup::OnTabEnter(TabButton* button) {
    ResetTabs();
    if (button != selectedTab)
        show(button, tabHover);
}

void TabGroup::OnTabExit(TabButton* /*button*/) {
    ResetTabs();
}

void TabGroup::OnTabSelected(TabButton* button) {
    if (!button)
        return;
    if (selectedTab)
        selectedTab->Deselect();
    selectedTab = button;
    button->Select();
    ResetTabs();
    show(button, tabActive);
    const int index = button->gameObject().siblingIndex();
    for (size_t i = 0; i < objectsToSwap.size(); ++i)
        if (GameObject* page = objectsToSwap[i])
            page->setActive(int(i) == index);
}

void TabGroup::ResetTabs() {
    for (TabButton* b : tabButtons)
        if (b != selectedTab)
            show(b, tabIdle);
}

void TabGroup::forget(TabButton* button) {
    std::erase(tabButtons, button);
    if (selectedTab == button)
        selectedTab = nullptr;
}

void TabGroup::OnDestroy() {
    // The tabs outlive nothing of the group, but a tab destroyed later must not reach it.
    for (TabButton* b : tabButtons)
        if (b->tabGroup == this)
            b->tabGroup = nullptr;
    tabButtons.clear();
    selectedTab = nullptr;
}

} // namespace rm::ui
