/*
 * Builds small widget trees through chained Builder calls on the fixture's canvas, then looks the
 * parts up by path or component type and compares their state. The tests cover where a caption
 * lands, which part a colour call reaches, and what a chain does when a part or the whole object
 * is missing. The last ones read the scene's Theme back from finished widgets and look canvases up
 * by name. Theme and canvases belong to the scene, so the order of setting and building matters
 * within a test.
 */
#include "UiFixture.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/Require.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

class BuilderTest : public UiFixture {
  protected:
    // The colour of the image at `path` below `root`; a missing part fails the test.
    static Color imageColour(const GameObject* root, const std::string& path) {
        // A null root, an unknown path and an object without an Image all end in the same failure
        // branch, so callers can chain lookups without checks of their own.
        const GameObject* o = root ? root->find(path) : nullptr;
        const Image* image = o ? o->getComponent<Image>() : nullptr;
        if (!image) {
            ADD_FAILURE() << "no image at " << path;
            // ADD_FAILURE records the failure but does not stop the test, so a value still has to
            // be returned.
            return Color::clear();
        }
        return image->color;
    }
    Color toggleMark(const char* name) const { return imageColour(canvas, std::string(name) + "/Checkmark"); }
};

TEST_F(BuilderTest, AButtonCaptionGoesOnAChildAndColourFollowsTheLastPart) {
    // The object already carries an image when label() runs, so the caption gets a child named
    // "Label". The color() call after it then colours the caption, and the image stays white.
    auto b =
        Builder(canvas, "ButtonClose").image("button_close").button().label("X", 40).color(Color::black());
    GameObject* caption = b.get()->find("Label");
    ASSERT_NE(caption, nullptr);
    const auto* text = caption->getComponent<Label>();
    const auto* image = b.component<Image>();
    const auto* button = b.component<Button>();
    ASSERT_TRUE(text && image && button);
    EXPECT_EQ(text->text(), "X");
    EXPECT_EQ(text->color, Color::black());
    EXPECT_EQ(image->color, Color::white());
    EXPECT_EQ(button->targetGraphic(), image);
    // Calling image() again on the same object sets the colour of the image; the earlier label()
    // does not redirect it to the child.
    b.image("button_close", Color::rgb(0xF2C230));
    EXPECT_EQ(b.component<Image>()->color, Color::rgb(0xF2C230));
}

TEST_F(BuilderTest, ALabelWithoutAnImageIsOnTheObjectItself) {
    auto b = Builder(canvas, "LabelTitle").label("Ramp", 48).bold().uppercase().outline(0.5f);
    auto* l = b.component<Label>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->bold());
    EXPECT_TRUE(l->uppercase());
    EXPECT_FLOAT_EQ(l->outlineWidth, 0.5f);
    // With no image in the way, no "Label" child is made; bold, uppercase and outline all act on
    // the object's own Label.
    EXPECT_EQ(b.get()->children().size(), 0u);
}

TEST_F(BuilderTest, AScrollListHasAClippingViewportAndAGrowingColumn) {
    auto list = Builder(canvas, "ListScrollRect").stretch(40, 140, 40, 40).scrollList(12);
    auto* scroll = list.component<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->viewport(), nullptr);
    EXPECT_NE(scroll->viewport()->getComponent<RectMask>(), nullptr);
    // content() must give the inner column rather than the list object, since callers add their
    // rows to whatever it returns. The chain is list, viewport with the mask, then content as the
    // viewport's child.
    GameObject* content = list.content();
    RectTransform* scrolled = scroll->content();
    ASSERT_NE(scrolled, nullptr);
    EXPECT_EQ(content, &scrolled->gameObject());
    EXPECT_FLOAT_EQ(content->getComponent<VerticalLayoutGroup>()->spacing, 12);
    EXPECT_EQ(content->parent(), &scroll->viewport()->gameObject());
}

TEST_F(BuilderTest, AMissingPartIsAWarningNotACrash) {
    rm::test::LogCapture log;
    // The object has no image, label or selectable part, so slice, bold and interactable each log
    // one line and the chain carries on: three lines in all.
    auto b = Builder(canvas, "Empty").slice(1, 1, 1, 1).bold().interactable(false);
    EXPECT_EQ(log.count("'Empty' has no"), 3u);
    // Without a scroll list, content() falls back to the object itself.
    EXPECT_EQ(b.content(), b.get());
    Builder none = Builder::on(nullptr).size(10, 10).label("x");
    EXPECT_EQ(none.get(), nullptr);
}

TEST_F(BuilderTest, EveryCallOnABuilderWithoutAnObjectDoesNothing) {
    rm::test::LogCapture log;
    Builder none = Builder::on(nullptr);
    int ran = 0;
    // Taken before the calls, so a widget that left a stray child or root object in the scene
    // would show up in the count.
    const size_t objects = scene.objectCount();
    // Each widget call as the popups chain them; none may touch the missing object.
    Builder* chained[] = {
        &none.button([&] { ++ran; }),
        &none.toggle(true, [&](bool) { ++ran; }),
        &none.slider(0, 1, 0.5f, [&](float) { ++ran; }),
        &none.dropdown({"a", "b"}, 1, [&](int) { ++ran; }),
        &none.progressBar(0, 1, 0.5f),
        &none.with([&](GameObject&) { ++ran; }),
        &none.image("panel").label("OK").interactable(false).wholeNumbers(),
    };
    // Each call has to return the very same builder, not a copy, or a longer chain would lose its
    // state.
    for (Builder* b : chained)
        EXPECT_EQ(b, &none);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none.content(), nullptr);
    // The with() callback would run at once on a real object; here it must be skipped, as it takes
    // a reference and there is nothing to refer to.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(scene.objectCount(), objects);
    // One line when the chain began without its object, none for each call after it.
    EXPECT_EQ(log.count("null object"), 1u);
}

TEST_F(BuilderTest, WidgetsTakeTheColoursOfTheScenesTheme) {
    // Rebuilds a Theme from what the widgets show: track, accent and text from the slider, surface
    // and highlight from the dropdown. The background comes straight from the scene's theme, as no
    // widget is sampled for it. The name prefix keeps two sets of widgets apart on one canvas.
    auto colours = [&](const char* name) {
        Builder slider = Builder(canvas, std::string(name) + "Slider").slider(0, 1, 0.5f);
        // Not read here; toggleMark() looks it up by name afterwards.
        Builder(canvas, std::string(name) + "Toggle").toggle(true);
        const auto* dropdown =
            Builder(canvas, std::string(name) + "Dropdown").dropdown({"a"}).component<Dropdown>();
        EXPECT_NE(dropdown, nullptr);
        Dropdown::Style style;
        // EXPECT_NE lets the lambda run on after a null dropdown, so the style must not be read
        // through it.
        if (dropdown)
            style = dropdown->style;
        else
            style.listColor = Color::clear(); // no list: not any theme's
        return Theme{.background = Theme::of(scene).background,
                     .track = imageColour(slider, "Background"),
                     .surface = style.listColor,
                     .accent = imageColour(slider, "Fill Area/Fill"),
                     .highlight = style.checkColor,
                     .text = imageColour(slider, "Handle Slide Area/Handle")};
    };
    // Nothing set: the engine's own, which is not a game's house look.
    EXPECT_EQ(colours("Plain"), Theme{});
    EXPECT_EQ(toggleMark("PlainToggle"), Theme{}.track);

    // Six different colours, so two fields swapped in a widget would fail the comparison.
    const Theme house{.background = Color::rgb(0x2B2F33),
                      .track = Color::rgb(0x111111),
                      .surface = Color::rgb(0x3C4A57),
                      .accent = Color::rgb(0xC8642D),
                      .highlight = Color::rgb(0xF2C230),
                      .text = Color::rgb(0xF4F1EA)};
    // Must come before the second colours() call, because widgets take their colours while being
    // built.
    Theme::of(scene) = house;
    EXPECT_EQ(colours("House"), house);
    EXPECT_EQ(toggleMark("HouseToggle"), house.track);
    // What was built before keeps its colours.
    EXPECT_EQ(imageColour(canvas, "PlainSlider/Fill Area/Fill"), Theme{}.accent);
}

TEST_F(BuilderTest, CanvasesAreFoundByName) {
    Builder::canvas(scene, "CanvasWorld", -1);
    EXPECT_EQ(Canvas::find(scene, "CanvasUI"), canvas->getComponent<Canvas>());
    EXPECT_EQ(Canvas::find(scene, "CanvasWorld")->sortOrder, -1);
    EXPECT_EQ(Canvas::find(scene, "canvasui"), nullptr); // names are exact
    canvas->setActive(false);
    // The lookup skips an inactive canvas, even though the object still exists.
    EXPECT_EQ(Canvas::find(scene, "CanvasUI"), nullptr);
}

} // namespace
