// The game's one feature list against the shipped yard: a factory under a class name the
// layout never gives would leave the object it was meant for the plain world-object base, with
// nothing to say so.
#include "game/GameFeatures.h"

#include "game/GameAssembly.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace rm::test {
namespace {

void CollectControllers(const nlohmann::json& j, std::set<std::string>& into) {
    if (j.is_object()) {
        if (auto c = j.find("controller"); c != j.end() && c->is_string())
            into.insert(c->get<std::string>());
        for (const auto& [k, v] : j.items())
            CollectControllers(v, into);
    } else if (j.is_array()) {
        for (const auto& v : j)
            CollectControllers(v, into);
    }
}

TEST(GameFeatures, EveryFactoryAnswersAClassTheShippedYardGives) {
    std::ifstream in(std::string(RUSTMERE_ASSETS_DIR) + "/scene/yard.json");
    ASSERT_TRUE(in) << "no yard file";
    std::set<std::string> placed;
    CollectControllers(nlohmann::json::parse(in), placed);
    ASSERT_FALSE(placed.empty());
    const auto controllers = game::GameFeatures().controllers();
    EXPECT_FALSE(controllers.empty());
    for (const auto& [cls, factory] : controllers)
        EXPECT_TRUE(placed.count(cls)) << cls << " is in no object of the yard file";
}

TEST(GameFeatures, TheStartUpCheckHearsEverySoundOfEveryFeature) {
    const auto checked = game::GameAssembly::sounds();
    for (const Feature& f : game::GameFeatures().features())
        for (const std::string& s : f.sounds)
            EXPECT_EQ(std::count(checked.begin(), checked.end(), s), 1) << f.name << ": " << s;
}

} // namespace
} // namespace rm::test
