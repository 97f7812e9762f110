#include "engine/world/Physics2D.h"

#include "engine/scene/Scene.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldIndex.h"

namespace rm {

BoxCollider2D* Physics2D::overlapPoint(Scene& scene, Vec2 world) {
    BoxCollider2D* best = nullptr;
    int bestSorting = 0, bestTree = 0;
    for (BoxCollider2D* c : WorldIndex::of(scene).colliders()) {
        if (!c->isActiveAndEnabled() || !c->overlapPoint(world))
            continue;
        const SpriteRenderer* sprite = c->getComponent<SpriteRenderer>();
        int sorting = sprite ? sprite->sortingOrder : 0;
        int tree = scene.treeOrder(c->gameObject());
        if (!best || sorting > bestSorting || (sorting == bestSorting && tree > bestTree)) {
            best = c;
            bestSorting = sorting;
            bestTree = tree;
        }
    }
    return best;
}

} // namespace rm
