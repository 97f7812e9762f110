#include "engine/world/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/WorldIndex.h"

#include <cmath>
#include <numbers>

namespace rm {

void SpriteRenderer::setSprite(std::string sprite) {
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    sizeGeneration_ = 0;
}

std::optional<Vec2> SpriteRenderer::naturalSize() const {
    if (sprite_.empty())
        return std::nullopt;
    std::uint64_t gen = SpriteLibrary::generation();
    if (sizeGeneration_ != gen) {
        pixelSize_ = SpriteLibrary::pixelSize(sprite_);
        sizeGeneration_ = gen;
    }
    if (!pixelSize_)
        return std::nullopt;
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    return *pixelSize_ / ppu;
}

Vec2 SpriteRenderer::localSize() const {
    if (size)
        return *size;
    if (auto n = naturalSize())
        return *n;
    return {};
}

SpriteRenderer::Placement SpriteRenderer::placement() const {
    const Transform::WorldPose pose = transform().worldPose();
    const Vec3 scale = pose.lossyScale;
    Vec2 local = localSize();
    Placement p;
    p.center = pose.position.xy();
    p.size = {std::fabs(local.x * scale.x), std::fabs(local.y * scale.y)};
    p.rotation = pose.rotationZ;
    p.flipX = flipX != (scale.x < 0);
    if (scale.y < 0) {
        p.flipX = !p.flipX;
        p.rotation += 180;
    }
    p.rotation = std::fmod(p.rotation, 360.f);
    if (p.rotation < 0)
        p.rotation += 360;
    return p;
}

Rect SpriteRenderer::bounds() const {
    return placement().bounds();
}

Rect SpriteRenderer::Placement::bounds() const {
    const Placement& p = *this;
    float hw = p.size.x / 2, hh = p.size.y / 2;
    if (p.rotation != 0) {
        float a = p.rotation * std::numbers::pi_v<float> / 180.f;
        float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        float ex = hw * c + hh * s, ey = hw * s + hh * c;
        hw = ex;
        hh = ey;
    }
    return {p.center.x - hw, p.center.y - hh, 2 * hw, 2 * hh};
}

} // namespace rm
