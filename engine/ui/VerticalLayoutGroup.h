#pragma once
// Children stacked from the top down.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rm::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace rm::ui
