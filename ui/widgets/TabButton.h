#pragma once
// One tab of a TabGroup: passes its pointer click, enter and exit to the group and joins the
// group when it starts. Select and Deselect are hooks for tabs that do more when chosen.
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace rm::ui {

class Image;
class TabGroup;

class TabButton : public Component,
                  public IPointerClickHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
  public:
    TabGroup* tabGroup = nullptr;
    Image* background = nullptr; // the image on this object when not set

    virtual void Select() {}
    virtual void Deselect() {}

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
};

} // namespace rm::ui
