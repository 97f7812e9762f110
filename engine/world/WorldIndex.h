#pragma once
// The scene's live world components: every SpriteRenderer, Camera2D and BoxCollider2D that is
// enabled on an active object registers here (OnEnable) and leaves (OnDisable), so drawing,
// the point query and the main-camera lookup never walk the whole tree or cast components.
#include "engine/scene/Scene.h"

#include <cstdint>
#include <vector>

namespace rm {

class SpriteRenderer;
class Camera2D;
class BoxCollider2D;

class WorldIndex : public SceneExtension {
  public:
    explicit WorldIndex(Scene& scene) : scene_(scene) {}
    static WorldIndex& of(Scene& scene) { return scene.extension<WorldIndex>(); }

    void add(SpriteRenderer* s);
    void remove(SpriteRenderer* s);
    void add(Camera2D* c);
    void remove(Camera2D* c);
    void add(BoxCollider2D* c);
    void remove(BoxCollider2D* c);

    struct SpriteEntry {
        int sortingOrder;
        int treeOrder;
        std::uint64_t serial; // registration order, for two renderers on one object
        SpriteRenderer* sprite;
    };
    // The live sprites in drawing order: sortingOrder, then tree order. Re-sorted only when
    // an order changed since the last call, and without allocating once warmed up.
    const std::vector<SpriteEntry>& spritesInDrawOrder();
    const std::vector<Camera2D*>& cameras() const { return cameras_; }
    const std::vector<BoxCollider2D*>& colliders() const { return colliders_; }

    Scene& scene() { return scene_; }

  private:
    Scene& scene_;
    std::vector<SpriteEntry> sprites_;
    std::uint64_t nextSerial_ = 0;
    std::vector<Camera2D*> cameras_;
    std::vector<BoxCollider2D*> colliders_;
};

} // namespace rm
