// The list the game, the fixtures and the benchmarks build their scenes from: a part of it is
// taken in the list's order, a name or a class given twice is refused, and each part of every
// entry reaches the scene (controllers, popups, keys, sounds, hooks).
#include "ui/features/FeatureList.h"

#include "engine/inspect/StateKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace rm::test {
namespace {

// Has no behaviour of its own: finding it on an object proves that a controller factory ran there.
struct Marker : Component {};

// A feature whose every part leaves its name in `trace`.
Feature Traced(const std::string& name, std::vector<std::string>& trace) {
    // The lambdas outlive this call, so they copy the name but hold trace by reference. The
    // caller's vector must therefore live as long as the feature is used.
    Feature f;
    f.name = name;
    f.controllers = {
        {name + "Controller", [](GameObject& o) -> Component* { return o.addComponent<Marker>(); }}};
    f.popups = [name, &trace](PopupsManager&) { trace.push_back("popups " + name); };
    // The second sound is the same for every traced feature, so a joined list shows whether
    // repeats are dropped.
    f.sounds = {name + "_sound", "shared_sound"};
    f.stateKeys = [name](Scene&) -> driver::StateKeys::Table {
        return {{name + "A", [] { return nlohmann::ordered_json(1); }},
                {name + "B", [] { return nlohmann::ordered_json(2); }}};
    };
    // The hook also notes whether a status bar was passed, which shows that the scene description
    // reaches it.
    f.hooks = [name, &trace](const FeatureScene& at) {
        trace.push_back("hooks " + name + (at.statusBar ? " with bar" : " without bar"));
    };
    return f;
}

// Gathers the keys in the order the scene's table yields them, so tests can check order as well as
// presence.
std::vector<std::string> Keys(Scene& scene) {
    std::vector<std::string> keys;
    driver::StateKeys::of(scene).forEach([&](const std::string& k, const auto&) { keys.push_back(k); });
    return keys;
}

class FeatureListTest : public ::testing::Test {
  protected:
    // Declared before the list, so the vector exists before the features refer to it and is
    // destroyed after them.
    std::vector<std::string> trace;
    FeatureList all{{Traced("parking", trace), Traced("ramps", trace), Traced("press", trace)}};
    Scene scene;
};

TEST_F(FeatureListTest, APartKeepsTheListsOrderWhateverTheOrderOfTheNames) {
    // The names are asked for in reverse: press comes first here but second in the result, as in
    // the full list.
    const FeatureList part = all.only({"press", "parking"});
    ASSERT_EQ(part.features().size(), 2u);
    EXPECT_EQ(part.features()[0].name, "parking");
    EXPECT_EQ(part.features()[1].name, "press");
    EXPECT_TRUE(part.contains("press"));
    EXPECT_FALSE(part.contains("ramps"));
    // Asking for no names gives an empty list, not the whole one.
    EXPECT_TRUE(all.only({}).features().empty());
}

TEST_F(FeatureListTest, ANameTheListLacksIsRefused) {
    // One unknown name is enough to refuse the request, even though parking exists.
    EXPECT_THROW((void)all.only({"parking", "showroom"}), std::invalid_argument);
}

TEST_F(FeatureListTest, TwoEntriesOfOneNameOrOneClassAreRefused) {
    std::vector<std::string> t;
    EXPECT_THROW(FeatureList({Traced("ramps", t), Traced("ramps", t)}), std::invalid_argument);
    // The name is unique here, but the controller key is rampsController again, so the class clash
    // alone must cause the refusal.
    Feature copy = Traced("copy", t);
    copy.controllers = Traced("ramps", t).controllers;
    EXPECT_THROW(FeatureList({Traced("ramps", t), copy}), std::invalid_argument);
    Feature unnamed = Traced("x", t);
    unnamed.name.clear();
    EXPECT_THROW(FeatureList({unnamed}), std::invalid_argument);
    Feature noFactory = Traced("y", t);
    // Leaves the controller's name in place and empties its factory, so the entry could not build
    // anything.
    noFactory.controllers[0].second = nullptr;
    EXPECT_THROW(FeatureList({noFactory}), std::invalid_argument);
}

TEST_F(FeatureListTest, EveryPartOfEveryEntryReachesTheScene) {
    const FeatureList part = all.only({"parking", "press"});
    FeatureList::Controllers controllers;
    // Adds to a map that the caller owns, keyed by class name; the factory found there is then run
    // on a real object.
    part.addControllers(controllers);
    ASSERT_EQ(controllers.size(), 2u);
    ASSERT_TRUE(controllers.count("pressController"));
    GameObject* building = scene.createObject("Press");
    EXPECT_NE(controllers.at("pressController")(*building), nullptr);
    EXPECT_NE(building->getComponent<Marker>(), nullptr);
    EXPECT_EQ(part.controllers().size(), 2u);

    PopupsManager* popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
    part.registerPopups(*popups);
    part.installHooks({scene, nullptr, nullptr});
    // All popups come before the hooks because registerPopups ran first. Within each call the
    // list's order holds, and ramps, which was not picked, leaves nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"popups parking", "popups press", "hooks parking without bar",
                                               "hooks press without bar"}));

    // Two features name four sounds in total, but shared_sound appears once, at its first
    // position.
    EXPECT_EQ(part.sounds(), (std::vector<std::string>{"parking_sound", "shared_sound", "press_sound"}));
}

TEST_F(FeatureListTest, TheKeysComeFeatureAfterFeatureAndGoWithTheirOwner) {
    GameObject* hub = scene.createObject("DataManager");
    // The hub is the owner of the keys: they last until it is destroyed.
    all.only({"ramps", "press"}).registerStateKeys(scene, hub);
    EXPECT_EQ(Keys(scene), (std::vector<std::string>{"rampsA", "rampsB", "pressA", "pressB"}));
    // A second time replaces each key in its place.
    all.only({"ramps"}).registerStateKeys(scene, hub);
    // Adding rampsA and rampsB again leaves 4 keys, not 6.
    EXPECT_EQ(Keys(scene).size(), 4u);
    scene.destroy(hub);
    // The keys are checked after a tick of zero length, which lets the scene process the
    // destruction without advancing time.
    scene.tick(0.f);
    EXPECT_TRUE(Keys(scene).empty());
}

} // namespace
} // namespace rm::test
