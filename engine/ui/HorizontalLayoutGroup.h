#pragma once
// Children in a row from the left.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rm::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace rm::ui
