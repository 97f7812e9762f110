#pragma once
// A strip of tabs over a stack of pages: the selected tab shows the active sprite and its page
// (the page at the tab's sibling index), a hovered tab the hover sprite, the others the idle one.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rm::ui {

class TabButton;

class TabGroup : public Component {
  public:
    std::vector<TabButton*> tabButtons; // filled as the tabs start
    std::string tabIdle = "ui_tab_idle";
    std::string tabHover = "ui_tab_hover";
    std::string tabActive = "ui_tab_active";
    TabButton* selectedTab = nullptr;
    std::vector<GameObject*> objectsToSwap; // one page per tab, in the tabs' sibling order

    void Subscribe(TabButton* button);
    void OnTabEnter(TabButton* button);
    void OnTabExit(TabButton* button);
    void OnTabSelected(TabButton* button);
    void ResetTabs();

    void OnDestroy() override;

  private:
    friend class TabButton;
    void forget(TabButton* button);
};

} // namespace rm::ui
