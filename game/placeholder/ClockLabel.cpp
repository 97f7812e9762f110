#include "game/placeholder/ClockLabel.h"

#include "engine/time/WallClock.h"
#include "engine/ui/Label.h"

#include <cmath>

namespace rm::game {

void ClockLabel::Update() {
    const auto second = std::int64_t(std::floor(WallClock::nowSeconds()));
    if (second == shownSecond_)
        return;
    shownSecond_ = second;
    if (auto* label = getComponent<ui::Label>())
        label->setText(WallClock::format(WallClock::fromSeconds(double(second))));
}

} // namespace rm::game
