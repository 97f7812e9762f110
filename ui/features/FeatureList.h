#pragma once
// The features a scene is built from, in the order their parts are added. The game's whole
// list is game/GameFeatures; a fixture or a benchmark takes the part it needs with only():
//
//   const FeatureList& all = game::GameFeatures();
//   all.only({"parking", "ramps"}).addControllers(options.controllers);
//   all.registerPopups(*popups);
//
// A list refuses two features of one name or two factories for one class, which would leave
// it to the order of the list which one a yard object gets.
#include "ui/features/Feature.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rm {

class FeatureList {
  public:
    using Controllers = std::map<std::string, ControllerFactory, std::less<>>;

    FeatureList() = default;
    // Throws std::invalid_argument for a repeated feature name or controller class.
    explicit FeatureList(std::vector<Feature> features);

    // The features named, in this list's order; throws std::invalid_argument for a name the
    // list does not hold.
    FeatureList only(std::initializer_list<std::string_view> names) const;

    const std::vector<Feature>& features() const { return features_; }
    bool contains(std::string_view name) const;

    // Every feature's factories, under the class names its yard objects give.
    void addControllers(Controllers& controllers) const;
    Controllers controllers() const;
    // Every feature's popup templates.
    void registerPopups(PopupsManager& popups) const;
    // Every feature's state keys, feature after feature, lasting as long as `owner`.
    void registerStateKeys(Scene& scene, const Object* owner) const;
    // Every feature's own objects and hooks.
    void installHooks(const FeatureScene& at) const;
    // Every sound the features play, each once, in the list's order.
    std::vector<std::string> sounds() const;

  private:
    std::vector<Feature> features_;
};

} // namespace rm
