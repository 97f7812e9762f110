#pragma once
// The base of the world components that the scene's WorldIndex lists (SpriteRenderer, Camera2D,
// BoxCollider2D): listed while enabled on an active object, taken off when switched off, and
// never left behind by one freed without OnDisable (objects left over at scene teardown).
// OnEnable and OnDisable are final so that a subclass cannot drop the registration.
#include "engine/scene/Component.h"
#include "engine/world/WorldIndex.h"

namespace rm {

template <class T> class WorldIndexed : public Component {
  public:
    ~WorldIndexed() override {
        if (listed_)
            WorldIndex::of(scene()).remove(listed_);
    }

    void OnEnable() final {
        // Kept as the T it was listed as: when this base is destroyed the T is already gone, and
        // casting down to it then would be undefined.
        listed_ = static_cast<T*>(this);
        WorldIndex::of(scene()).add(listed_);
    }
    void OnDisable() final {
        if (listed_)
            WorldIndex::of(scene()).remove(listed_);
        listed_ = nullptr;
    }

  protected:
    WorldIndexed() = default;

  private:
    T* listed_ = nullptr;
};

} // namespace rm
