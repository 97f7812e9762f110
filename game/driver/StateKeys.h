#pragma once
// The keys of the automation driver's `state` line, kept beside the scene so that any part of
// the game can report its own key without knowing about the driver:
//
//     driver::StateKeys::of(scene()).add("money", [this] { return nlohmann::ordered_json(money); }, this);
//
// A key whose owner (a component, a game object) has been destroyed drops out by itself; a key
// added again replaces the earlier provider in its place. Keys come out in the order they were
// first added. Nothing is computed unless a script asks for `state`.
//
// Header only, so that modules below game/ (core, ui, yard...) can include it without linking
// the driver; the provider's JSON type is forward-declared here, and complete where a provider
// is written and where the driver calls it.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace rm::driver {

class StateKeys : public SceneExtension {
  public:
    using Provider = std::function<nlohmann::ordered_json()>;

    explicit StateKeys(Scene&) {}
    static StateKeys& of(Scene& scene) { return scene.extension<StateKeys>(); }

    // Returns a token for remove().
    int add(std::string key, Provider provider, const Object* owner = nullptr) {
        std::weak_ptr<void> life = owner ? owner->lifeToken() : std::weak_ptr<void>();
        for (Entry& e : entries_)
            if (e.key == key) {
                e = {next_, std::move(key), std::move(provider), std::move(life), owner != nullptr};
                return next_++;
            }
        entries_.push_back({next_, std::move(key), std::move(provider), std::move(life), owner != nullptr});
        return next_++;
    }
    void remove(int token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }

    // Calls f(key, provider) for every live key in order.
    template <class F> void forEach(F&& f) {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
        // A copy: a provider may add or remove keys while the line is being built.
        const std::vector<Entry> live = entries_;
        for (const Entry& e : live)
            f(e.key, e.provider);
    }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        int token;
        std::string key;
        Provider provider;
        std::weak_ptr<void> owner;
        bool owned;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};

} // namespace rm::driver
