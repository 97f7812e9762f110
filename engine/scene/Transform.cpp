#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace rm {

static constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    if (localEulerAngles.z != 0) {
        float a = localEulerAngles.z * kDegToRad, c = std::cos(a), s = std::sin(a);
        p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    }
    p += localPosition;
    if (Transform* par = parent())
        return par->transformPoint(p);
    return p;
}

Vec3 Transform::position() const {
    if (Transform* par = parent())
        return par->transformPoint(localPosition);
    return localPosition;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent() ? parent()->inverseTransformPoint(world) : world;
    p -= localPosition;
    if (localEulerAngles.z != 0) {
        float a = -localEulerAngles.z * kDegToRad, c = std::cos(a), s = std::sin(a);
        p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    }
    auto div = [](float v, float d) { return d != 0 ? v / d : 0.f; };
    return {div(p.x, localScale.x), div(p.y, localScale.y), div(p.z, localScale.z)};
}

void Transform::setPosition(Vec3 world) {
    if (Transform* par = parent())
        localPosition = par->inverseTransformPoint(world);
    else
        localPosition = world;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    if (Transform* par = parent()) {
        Vec3 ps = par->lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

float Transform::worldRotationZ() const {
    return localEulerAngles.z + (parent() ? parent()->worldRotationZ() : 0.f);
}

Transform::WorldPose Transform::worldPose() const {
    WorldPose w{localPosition, localScale, localEulerAngles.z};
    for (const Transform* par = parent(); par; par = par->parent()) {
        const Vec3& s = par->localScale;
        Vec3 p{w.position.x * s.x, w.position.y * s.y, w.position.z * s.z};
        if (par->localEulerAngles.z != 0) {
            float a = par->localEulerAngles.z * kDegToRad, c = std::cos(a), sn = std::sin(a);
            p = {p.x * c - p.y * sn, p.x * sn + p.y * c, p.z};
        }
        w.position = p + par->localPosition;
        w.lossyScale = {w.lossyScale.x * s.x, w.lossyScale.y * s.y, w.lossyScale.z * s.z};
        w.rotationZ += par->localEulerAngles.z;
    }
    return w;
}

Vec3 Transform::forward() const {
    float a = localEulerAngles.y * kDegToRad;
    return {std::sin(a), 0, std::cos(a)};
}

Vec3 Transform::right() const {
    float a = localEulerAngles.y * kDegToRad;
    return {std::cos(a), 0, -std::sin(a)};
}

} // namespace rm
