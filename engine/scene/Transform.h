#pragma once
// Local placement of a game object relative to its parent. The yard is 2D: rotation about z
// turns sprites; the yaw (rotation about y) only serves the keyboard-and-mouse camera rig.
#include "engine/core/Math.h"

namespace rm {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles{}; // degrees

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // World space, composed through the parents (scale, then z rotation, then translation).
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotationZ() const;
    // The three above in one walk up the parents, for code that needs them every frame.
    struct WorldPose {
        Vec3 position;
        Vec3 lossyScale;
        float rotationZ = 0;
    };
    WorldPose worldPose() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Axes from the yaw, for the camera rig: forward is +z turned about the up axis.
    Vec3 forward() const;
    Vec3 right() const;
    void rotateYaw(float degrees) { localEulerAngles.y += degrees; }
    void translate(Vec3 delta) { localPosition += delta; }

  private:
    GameObject& owner_;
};

} // namespace rm
