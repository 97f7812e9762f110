#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rm::ui {

void GridLayoutGroup::calculateLayout(int axis, const LayoutQuery& self) {
    const int n = int(layoutChildren().size());
    const int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minCols, prefCols;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = int(std::ceil(float(n) / float(count) - 0.001f));
        } else {
            minCols = 1;
            prefCols = int(std::ceil(std::sqrt(float(n))));
        }
        auto width = [&](int cols) {
            return padding.horizontal() + std::max(0.f, (cellSize.x + spacing.x) * float(cols) - spacing.x);
        };
        setTotals(0, width(minCols), width(prefCols), -1);
        return;
    }
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(n) / float(count) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        float step = cellSize.x + spacing.x;
        int cols =
            step <= 0
                ? std::max(1, n)
                : std::max(1,
                           int(std::floor((self.size.x - padding.horizontal() + spacing.x + 0.001f) / step)));
        minRows = int(std::ceil(float(n) / float(cols)));
    }
    float h = padding.vertical() + std::max(0.f, (cellSize.y + spacing.y) * float(minRows) - spacing.y);
    setTotals(1, h, h, -1);
}

void GridLayoutGroup::setLayout(int axis, const LayoutQuery& self) {
    auto children = layoutChildren();
    const int n = int(children.size());
    if (axis == 0) {
        // Sizes now; positions on the second pass, once the grid's own height is known.
        for (RectTransform* c : children) {
            c->anchorMin = {0, 1};
            c->anchorMax = {0, 1};
            c->sizeDelta = cellSize;
        }
        return;
    }
    if (n == 0)
        return;
    int cellsX = 1, cellsY = 1;
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        if (n > cellsX)
            cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        if (n > cellsY)
            cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
        cellsX = stepX <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((self.size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                  stepX)));
        cellsY =
            stepY <= 0
                ? INT_MAX
                : std::max(1,
                           int(std::floor((self.size.y - padding.vertical() + spacing.y + 0.001f) / stepY)));
    }
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, int(std::ceil(float(n) / float(perMain))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, int(std::ceil(float(n) / float(perMain))));
    }
    Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                  float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    Vec2 start{startOffset(0, required.x, self.size), startOffset(1, required.y, self.size)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1)
            px = actualX - 1 - px;
        if (cornerY == 1)
            py = actualY - 1 - py;
        children[size_t(i)]->setInsetAndSizeFromParentEdge(0, start.x + (cellSize.x + spacing.x) * float(px),
                                                           cellSize.x);
        children[size_t(i)]->setInsetAndSizeFromParentEdge(1, start.y + (cellSize.y + spacing.y) * float(py),
                                                           cellSize.y);
    }
}

} // namespace rm::ui
