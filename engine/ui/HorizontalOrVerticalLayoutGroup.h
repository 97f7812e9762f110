#pragma once
// Children in one row or one column, `spacing` apart. With controlChildWidth/Height the group
// sets the children's sizes on that axis from their min, preferred and flexible sizes;
// without it the children keep their own. Force-expand shares spare room out.
#include "engine/ui/LayoutGroup.h"

namespace rm::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void calculateLayout(int axis, const LayoutQuery& self) override;
    void setLayout(int axis, const LayoutQuery& self) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    void childSizes(RectTransform& child, int axis, const LayoutQuery& self, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
};

} // namespace rm::ui
