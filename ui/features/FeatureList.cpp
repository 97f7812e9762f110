/*
 * Checks a list of features once, when it is built, and afterwards hands their parts out by
 * walking that list from front to back. The order given is therefore the order in which popups,
 * state keys, hooks and sounds are added. A hook, popup or key provider that a feature leaves
 * unset is skipped.
 */
#include "ui/features/FeatureList.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace rm {

FeatureList::FeatureList(std::vector<Feature> features) : features_(std::move(features)) {
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> classes;
    for (const Feature& f : features_) {
        if (f.name.empty())
            throw std::invalid_argument("a feature without a name");
        if (!names.insert(f.name).second)
            throw std::invalid_argument("the feature \"" + f.name + "\" is listed twice");
        for (const auto& [cls, factory] : f.controllers) {
            // An empty std::function would otherwise fail only when it is called to make the
            // object.
            if (!factory)
                throw std::invalid_argument("the feature \"" + f.name + "\" has no factory for " + cls);
            if (!classes.insert(cls).second)
                throw std::invalid_argument("two features make " + cls + " (the second is \"" + f.name +
                                            "\")");
        }
    }
}

// All names are checked before anything is picked, so a misspelt one throws instead of giving a
// shorter list. The walk goes over the features, not the names, so a name given twice still picks
// its feature once.
FeatureList FeatureList::only(std::initializer_list<std::string_view> names) const {
    for (std::string_view n : names)
        if (!contains(n))
            throw std::invalid_argument("there is no feature \"" + std::string(n) + "\"");
    std::vector<Feature> picked;
    for (const Feature& f : features_)
        if (std::find(names.begin(), names.end(), std::string_view(f.name)) != names.end())
            picked.push_back(f);
    return FeatureList(std::move(picked));
}

bool FeatureList::contains(std::string_view name) const {
    return std::any_of(features_.begin(), features_.end(),
                       [name](const Feature& f) { return f.name == name; });
}

// Replaces a factory the map already holds for the same class and leaves its other entries alone.
void FeatureList::addControllers(Controllers& controllers) const {
    for (const Feature& f : features_)
        for (const auto& [cls, factory] : f.controllers)
            controllers[cls] = factory;
}

FeatureList::Controllers FeatureList::controllers() const {
    Controllers c;
    addControllers(c);
    return c;
}

void FeatureList::registerPopups(PopupsManager& popups) const {
    for (const Feature& f : features_)
        if (f.popups)
            f.popups(popups);
}

void FeatureList::registerStateKeys(Scene& scene, const Object* owner) const {
    driver::StateKeys& keys = driver::StateKeys::of(scene);
    for (const Feature& f : features_)
        if (f.stateKeys)
            keys.add(f.stateKeys(scene), owner);
}

void FeatureList::installHooks(const FeatureScene& at) const {
    for (const Feature& f : features_)
        if (f.hooks)
            f.hooks(at);
}

std::vector<std::string> FeatureList::sounds() const {
    std::vector<std::string> all;
    // The linear search keeps first-seen order: features playing {a, b} and {b, c} give a, b, c.
    for (const Feature& f : features_)
        for (const std::string& s : f.sounds)
            if (std::find(all.begin(), all.end(), s) == all.end())
                all.push_back(s);
    return all;
}

} // namespace rm
