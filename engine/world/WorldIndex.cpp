#include "engine/world/WorldIndex.h"

#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>

namespace rm {

namespace {
template <class T> void addOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}
bool drawsBefore(const WorldIndex::SpriteEntry& a, const WorldIndex::SpriteEntry& b) {
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.treeOrder != b.treeOrder)
        return a.treeOrder < b.treeOrder;
    return a.serial < b.serial;
}
} // namespace

void WorldIndex::add(SpriteRenderer* s) {
    for (auto& e : sprites_)
        if (e.sprite == s)
            return;
    sprites_.push_back({s->sortingOrder, 0, nextSerial_++, s});
}

void WorldIndex::remove(SpriteRenderer* s) {
    std::erase_if(sprites_, [s](const SpriteEntry& e) { return e.sprite == s; });
}

void WorldIndex::add(Camera2D* c) {
    addOnce(cameras_, c);
}
void WorldIndex::remove(Camera2D* c) {
    std::erase(cameras_, c);
}
void WorldIndex::add(BoxCollider2D* c) {
    addOnce(colliders_, c);
}
void WorldIndex::remove(BoxCollider2D* c) {
    std::erase(colliders_, c);
}

const std::vector<WorldIndex::SpriteEntry>& WorldIndex::spritesInDrawOrder() {
    bool sorted = true;
    for (size_t i = 0; i < sprites_.size(); ++i) {
        SpriteEntry& e = sprites_[i];
        e.sortingOrder = e.sprite->sortingOrder;
        e.treeOrder = scene_.treeOrder(e.sprite->gameObject());
        if (i > 0 && drawsBefore(e, sprites_[i - 1]))
            sorted = false;
    }
    // Keys are unique, so an unstable sort gives one answer, and it never allocates.
    if (!sorted)
        std::sort(sprites_.begin(), sprites_.end(), drawsBefore);
    return sprites_;
}

} // namespace rm
