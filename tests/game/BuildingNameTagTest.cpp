// A building's name over it: the mouse resting on the building shows it, a tap shows it for a
// moment and still opens the building's popup, and it reads in the player's language.
#include "ui/world/BuildingNameTag.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/WorldLabel.h"
#include "game/GameFixture.h"
#include "game/scene/YardScene.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/localisation/LocalisedString.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace rm::test {
namespace {

// Drives the whole headless game with short scripts and reads the name tags back from the JSON
// line that each `state` command prints. Run() clears the earlier output, so States() holds only
// the lines of the latest script, in the order they were printed. Where the JSON is not enough,
// Tag() fetches the component so that a test can measure its label or send it pointer events
// directly, playing a frame before it looks at the result. SetUp ends a test early when the game
// could not start, since scripts and lookups both need a running scene.
class BuildingNameTagTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(startupError.empty()) << startupError;
    }
    // Null both for an unknown object and for one without the component, so callers assert on it
    // before use. The scene owns the tag.
    ui::BuildingNameTag* Tag(const char* building) const {
        GameObject* b = scene->find(building);
        return b ? b->getComponent<ui::BuildingNameTag>() : nullptr;
    }
    // Matches on the type alone, so other open popups do not matter and an empty list gives false.
    // The state must have a "popups" key, because indexing const JSON with a missing key is
    // undefined.
    static bool HasPopup(const nlohmann::json& state, const std::string& type) {
        for (const auto& p : state["popups"])
            if (p["type"] == type)
                return true;
        return false;
    }
};

TEST_F(BuildingNameTagTest, TheRestingMouseShowsTheNameOfTheBuildingUnderIt) {
    ASSERT_EQ(Run("state\nhover WaterTower\nstate\nhover CementFactory\nstate\n"), 0) << err.str();
    const auto states = States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["nameTags"], nlohmann::json::object()) << "no name before the mouse comes";
    // Comparing the whole object, not one key, also proves that no other building shows its name.
    EXPECT_EQ(states[1]["nameTags"], (nlohmann::json{{"WaterTower", "Water tower"}}));
    EXPECT_EQ(states[2]["nameTags"], (nlohmann::json{{"CementFactory", "Cement factory"}}))
        << "the first building's name goes when the mouse leaves it";
    EXPECT_TRUE(states[2]["popups"].empty()) << "hovering opens nothing";
}

TEST_F(BuildingNameTagTest, ATapShowsTheNameForAMomentAndStillOpensThePopup) {
    // The first state is taken straight after the tap and the second after the wait, so the tag
    // must go by itself while the popup stays.
    ASSERT_EQ(Run("tap WaterTower\nstate\nwait 3\nstate\n"), 0) << err.str();
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["nameTags"], (nlohmann::json{{"WaterTower", "Water tower"}}));
    EXPECT_TRUE(HasPopup(states[0], "BuyWaterTower")) << "the tap reached the building";
    EXPECT_EQ(states[1]["nameTags"], nlohmann::json::object()) << "gone after the moment";
    EXPECT_TRUE(HasPopup(states[1], "BuyWaterTower"));
}

TEST_F(BuildingNameTagTest, TheTagCatchesNoPointerSoATapOnItReachesTheYard) {
    ASSERT_EQ(Run("hover WaterTower\n"), 0) << err.str();
    ui::BuildingNameTag* tag = Tag("WaterTower");
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(tag->shown());
    ASSERT_NE(tag->label(), nullptr);
    EXPECT_EQ(tag->text(), "Water tower");
    EXPECT_GT(tag->label()->size().x, 2 * ui::WorldLabel::kPaddingX + 50)
        << "sized in the frame that shows it";
    const Rect r = tag->label()->screenRect();
    ASSERT_GT(r.w, 0);
    ui::EventSystem* events = ui::EventSystem::of(*scene);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->raycastUI(r.center()), nullptr);
    // The mouse moved onto the tag is over the yard, not the interface: the wheel still zooms.
    scene->input().mouseMove(r.center());
    runner->runFrames(1);
    EXPECT_FALSE(events->isPointerOverUI(ui::PointerEventData::kMouse));
    // A tap on the building itself with the tag showing opens its popup.
    ASSERT_EQ(Run("hover WaterTower\ntap WaterTower\nstate\n"), 0) << err.str();
    EXPECT_TRUE(HasPopup(States().at(0), "BuyWaterTower"));
}

TEST_F(BuildingNameTagTest, EveryBuildingIsNamedInEveryLanguage) {
    using Language = LocalisationSystem::Language;
    // Counts from 0 up to and including Russian, so a language placed after it in the enum would
    // not be tested.
    for (int lang = 0; lang <= static_cast<int>(Language::Russian); ++lang) {
        LocalisationSystem::ChangeLanguage(static_cast<Language>(lang));
        for (size_t i = 0; i < std::size(game::YardScene::kBuildings); ++i) {
            const char* building = game::YardScene::kBuildings[i];
            ui::BuildingNameTag* tag = Tag(building);
            ASSERT_NE(tag, nullptr) << building;
            ui::PointerEventData mouse;
            mouse.pointerId = ui::PointerEventData::kMouse;
            tag->OnPointerEnter(mouse);
            runner->runFrames(1);
            // The names and their keys are parallel arrays: entry i of one belongs to entry i of
            // the other.
            const std::string expected = Loc(game::YardScene::kBuildingNameKeys[i]);
            EXPECT_FALSE(expected.empty()) << building << " in language " << lang;
            EXPECT_EQ(tag->text(), expected) << building << " in language " << lang;
            EXPECT_GT(tag->label()->size().x, 2 * ui::WorldLabel::kPaddingX) << "the pill fits its name";
            tag->OnPointerExit(mouse);
            EXPECT_FALSE(tag->shown());
        }
    }
    LocalisationSystem::ChangeLanguage(Language::German);
    EXPECT_EQ(Loc("water_tower"), "Wasserturm");
}

} // namespace
} // namespace rm::test
