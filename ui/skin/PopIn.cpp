#include "ui/skin/PopIn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace rm::skin {

void PopIn::OnEnable() {
    TweenManager& tweens = scene().tweens();
    tweens.kill(tween_);
    transform().localScale = {fromScale, fromScale, 1};
    tween_ = tweens.scale(&gameObject(), {1, 1, 1}, duration).setEase(Ease::OutBack).id();
}

void PopIn::OnDisable() {
    scene().tweens().kill(tween_);
    tween_ = 0;
    transform().localScale = {1, 1, 1};
}

} // namespace rm::skin
