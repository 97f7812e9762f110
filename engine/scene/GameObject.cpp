#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace rm {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_.registerComponent(raw);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void GameObject::setParent(GameObject* parent, int index) {
    if (parent == this || (parent && parent->isChildOf(this)))
        return; // would make a cycle
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        scene_.detachRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        auto& list = parent_->children_;
        if (index < 0 || size_t(index) > list.size())
            index = int(list.size());
        list.insert(list.begin() + index, this);
    } else {
        scene_.attachRoot(this, index);
    }
    scene_.hierarchyChanged();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) {
        scene_.rootOrderChanged(this, index);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    if (index < 0 || size_t(index) > list.size())
        index = int(list.size());
    list.insert(list.begin() + index, this);
    scene_.hierarchyChanged();
}

void GameObject::setAsLastSibling() {
    setSiblingIndex(-1);
}
void GameObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor)
            return true;
    return false;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : node->children_)
            if (ch->name_ == part) {
                next = ch;
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::findDeep(std::string_view name) const {
    for (GameObject* ch : children_) {
        if (ch->name_ == name)
            return ch;
        if (GameObject* g = ch->findDeep(name))
            return g;
    }
    return nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    // Parent first when switching on, children first when switching off, as a player of
    // the hierarchy would expect: a child never runs while its parent reads as inactive.
    if (now) {
        scene_.onActiveChanged(*this, true);
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->refreshActive(true);
    } else {
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->refreshActive(false);
        scene_.onActiveChanged(*this, false);
    }
}

} // namespace rm
