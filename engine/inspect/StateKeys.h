#pragma once
// The keys of the automation driver's `state` line, kept beside the scene so that any part of
// the game can report its own key without knowing about the driver:
//
//     driver::StateKeys::of(scene()).add({{"money", [this] { return nlohmann::ordered_json(money); }}},
//     this);
//
// A key whose owner (a component, a game object) has been destroyed drops out by itself; a key
// added again replaces the earlier provider in its place. The game's common keys (the company,
// its balances, the tutorial, the language, the popups, the camera) are added as Place::Lead and
// head the line whatever the order in which the parts of the game wake; every other key follows
// them. Within each group keys come out in the order they were first added. Nothing is
// computed unless a script asks for `state`.
//
// It sits in the engine so that every module can report keys without reaching up to the
// driver in game/; the provider's JSON type is forward-declared here, and complete where a
// provider is written and where the driver calls it.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <algorithm>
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
    // The keys of one part of the game, in their order in the line. Every part declares its
    // keys as such a table and hands it to add(table, ...).
    using Table = std::vector<std::pair<std::string, Provider>>;
    enum class Place { Lead, Feature };

    explicit StateKeys(Scene&) {}
    static StateKeys& of(Scene& scene) { return scene.extension<StateKeys>(); }

    // Returns a token for remove().
    int add(std::string key, Provider provider, const Object* owner = nullptr, Place place = Place::Feature) {
        std::weak_ptr<void> life = owner ? owner->lifeToken() : std::weak_ptr<void>();
        for (Entry& e : entries_)
            if (e.key == key) {
                e = {next_, std::move(key), std::move(provider), std::move(life), owner != nullptr, e.place};
                return next_++;
            }
        Entry entry{next_, std::move(key), std::move(provider), std::move(life), owner != nullptr, place};
        if (place == Place::Lead) {
            // After the last lead key, before the first feature key.
            auto at = std::find_if(entries_.begin(), entries_.end(),
                                   [](const Entry& e) { return e.place == Place::Feature; });
            entries_.insert(at, std::move(entry));
        } else {
            entries_.push_back(std::move(entry));
        }
        return next_++;
    }
    // Every key of `table`, in its order, each added as add() above does.
    void add(Table table, const Object* owner = nullptr, Place place = Place::Feature) {
        for (auto& [key, provider] : table)
            add(std::move(key), std::move(provider), owner, place);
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
        Place place;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};

} // namespace rm::driver
