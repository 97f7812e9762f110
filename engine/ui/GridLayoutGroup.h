#pragma once
// Children in cells of one size, filling rows (or columns) from a corner. The number of
// columns follows the width unless fixed.
#include "engine/ui/LayoutGroup.h"

namespace rm::ui {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void calculateLayout(int axis, const LayoutQuery& self) override;
    void setLayout(int axis, const LayoutQuery& self) override;
};

} // namespace rm::ui
