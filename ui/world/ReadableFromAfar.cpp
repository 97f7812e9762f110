/*
 * Scales a sprite's drawn size each frame by a factor taken from the main camera's orthographic
 * size. The factor's upper limit is kept between frames and worked out again only when the
 * object's parent changes.
 */
#include "ui/world/ReadableFromAfar.h"

#include "engine/scene/GameObject.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <optional>

namespace rm::ui {

ReadableFromAfar* ReadableFromAfar::Keep(GameObject& picture) {
    const auto* sprite = picture.getComponent<SpriteRenderer>();
    if (!sprite)
        return nullptr;
    auto* c = picture.getComponent<ReadableFromAfar>();
    if (!c)
        c = picture.addComponent<ReadableFromAfar>();
    c->ownWidth_ = sprite->bounds().w;
    c->measureRoom();
    return c;
}

void ReadableFromAfar::measureRoom() {
    room_ = gameObject().parent();
    const auto* sprite = room_ ? room_->getComponent<SpriteRenderer>() : nullptr;
    const float room = sprite ? sprite->bounds().w : 0;
    // A picture 2 wide in a room 3 wide may grow 0.95 * 3 / 2 = 1.425 times; one 1 wide would get
    // 2.85, cut to 1.8. With either width unknown the limit is 1, so it never grows.
    mostGrowth_ =
        ownWidth_ > 0 && room > 0 ? std::clamp(kRoomShare * room / ownWidth_, 1.f, kMostGrowth) : 1.f;
}

float ReadableFromAfar::GrowthAt(float orthographicSize) const {
    // Size 7 gives 7 / 5 = 1.4 if the limit allows it; size 4 gives 0.8, raised to 1.
    return std::clamp(orthographicSize / kReadableSize, 1.f, mostGrowth_);
}

void ReadableFromAfar::LateUpdate() {
    // Moved from a spot to a ramp or back: the room is the new one's.
    if (gameObject().parent() != room_)
        measureRoom();
    const Camera2D* cam = Camera2D::main(scene());
    if (!cam)
        return;
    auto* sprite = getComponent<SpriteRenderer>();
    if (!sprite)
        return;
    const float growth = GrowthAt(cam->orthographicSize);
    const std::optional<Vec2> natural = sprite->naturalSize();
    if (growth <= 1 || !natural)
        sprite->size.reset();
    else
        sprite->size = *natural * growth;
}

} // namespace rm::ui
