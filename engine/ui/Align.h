#pragma once
// Where something sits inside a box: three columns by three rows. Used by label text and by
// layout groups for their children.
namespace rm::ui {

enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float alignX(Align a) {
    return float(int(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards, as text and layout rows run).
constexpr float alignDown(Align a) {
    return float(int(a) / 3) * 0.5f;
}

} // namespace rm::ui
