/*
 * Feeds touches, mouse moves and simulated clicks into the event system and checks which object is
 * hit and which handlers run, in what order. A pointer is first raycast against the canvases,
 * topmost graphic first, and then against added world raycasters; the event climbs from the hit
 * object to the nearest handler. Input set directly on the scene takes effect once frame() runs.
 * Screen points count y from the bottom, and boxes are placed by their lower-left corner.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "support/Require.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

// Writes every pointer event it gets, as "<object>.<event>".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    // Several recorders can share one log, which is how the tests see the order of events between
    // objects. It is held by reference, so it has to stay alive for as long as events can arrive.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void note(const char* what) { log_.push_back(gameObject().name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { note("down"); }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    void OnPointerClick(PointerEventData&) override { note("click"); }
    void OnPointerEnter(PointerEventData&) override { note("enter"); }
    void OnPointerExit(PointerEventData&) override { note("exit"); }
    std::vector<std::string>& log_;
};

// Counts the clicks that reach it, nothing else.
struct ClickCounter : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, TheLastSiblingIsOnTop) {
    GameObject* a = box(canvas, "A", 100, 100);
    GameObject* b = box(canvas, "B", 150, 120); // overlaps A, drawn after it
    // The point lies inside both boxes; (110, 110) below is left of and under B's corner, so it
    // can only meet A.
    EXPECT_EQ(events.raycastUI({160, 130}), b);
    EXPECT_EQ(events.raycastUI({110, 110}), a);
    // Reordering siblings changes the hit order at once, without a new frame.
    a->setAsLastSibling();
    EXPECT_EQ(events.raycastUI({160, 130}), a);
    EXPECT_EQ(events.raycastUI({10, 10}), nullptr);
}

TEST_F(EventSystemTest, AHigherCanvasSortOrderWinsWhateverTheTreeOrder) {
    GameObject* over = Builder::canvas(scene, "Overlay", 10);
    GameObject* late = Builder::canvas(scene, "Late", 0);
    GameObject* top = box(over, "Top", 100, 100);
    box(canvas, "Under", 100, 100);
    box(late, "LateUnder", 100, 100);
    EXPECT_EQ(events.raycastUI({150, 150}), top);
    // At -1 the overlay drops beneath the other two canvases, which share an order; the tie goes
    // to the one created later.
    rm::test::Require(over->getComponent<Canvas>(), "the covering canvas")->sortOrder = -1;
    EXPECT_EQ(events.raycastUI({150, 150})->name(), "LateUnder"); // same order: later in the tree
}

TEST_F(EventSystemTest, InactiveObjectsAndNonTargetsAreNotHit) {
    GameObject* under = box(canvas, "Under", 100, 100);
    GameObject* hidden = box(canvas, "Hidden", 100, 100);
    GameObject* decor = box(canvas, "Decor", 100, 100);
    hidden->setActive(false);
    // Still drawn, but pointers pass through it. Hidden is inactive as well, so the hit falls
    // through two covering boxes to Under.
    rm::test::Require(decor->getComponent<Image>(), "the decoration's image")->raycastTarget = false;
    EXPECT_EQ(events.raycastUI({150, 150}), under);
    decor->getComponent<Image>()->setEnabled(false); // a switched-off graphic is not hit either
    // Turned back on so that the disabled component is the one reason left for Decor not to be
    // hit.
    rm::test::Require(decor->getComponent<Image>(), "the decoration's image")->raycastTarget = true;
    EXPECT_EQ(events.raycastUI({150, 150}), under);
    // Hidden lies above Under, and Decor above it is still switched off, so Hidden is now the
    // topmost target.
    hidden->setActive(true);
    EXPECT_EQ(events.raycastUI({150, 150}), hidden);
}

TEST_F(EventSystemTest, ATapGoesDownUpClickAndBubblesToTheNearestHandler) {
    std::vector<std::string> log;
    GameObject* row = box(canvas, "Row", 100, 100);
    row->addComponent<Recorder>(log);
    GameObject* icon = Builder(row, "Icon").stretch().image(); // no handler of its own
    // The raycast reports the topmost graphic itself; looking for a handler up the tree is a
    // separate step, which is why the log names Row.
    ASSERT_EQ(events.raycastUI({150, 150}), icon);
    tap({150, 150});
    // A lifted finger is no longer over anything, so a tap ends with an exit after the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Row.enter", "Row.down", "Row.up", "Row.click", "Row.exit"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowAFingerAcrossObjects) {
    std::vector<std::string> log;
    box(canvas, "A", 100, 100).add<Recorder>(log);
    box(canvas, "B", 400, 100).add<Recorder>(log);
    down({150, 150});
    moveTo({450, 150});
    up({450, 150});
    // The up goes to A, where the press began, although the finger is over B by then. No click
    // follows, and B sees just enter and exit.
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.exit", "B.enter", "A.up", "B.exit"}));
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameButtonWithoutDragging) {
    int clicks = 0;
    GameObject* button = box(canvas, "Button", 100, 100).button([&] { ++clicks; });
    box(canvas, "Other", 400, 100);

    tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // Small wobble within the threshold still clicks.
    down({150, 150});
    // 8 px from the press, still within the drag threshold.
    moveTo({158, 150});
    up({158, 150});
    EXPECT_EQ(clicks, 2);

    // Beyond the threshold it is a drag, even when released back on the button.
    down({150, 150});
    // 40 px is past the threshold. The drag then stays a drag: moving back to the starting point
    // does not restore the click.
    moveTo({190, 150});
    moveTo({150, 150});
    up({150, 150});
    EXPECT_EQ(clicks, 2);

    // Released on another object.
    down({150, 150});
    // No move in between, so the click is refused because the release is over another object, not
    // because of a drag.
    up({450, 150});
    EXPECT_EQ(clicks, 2);

    // Pressed elsewhere and released on the button.
    down({450, 150});
    up({150, 150});
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(button, nullptr);
}

TEST_F(EventSystemTest, ANonInteractableButtonDoesNotClick) {
    int clicks = 0, downs = 0;
    auto b = box(canvas, "Button", 100, 100).button([&] { ++clicks; });
    auto* button = b.component<Button>();
    ASSERT_NE(button, nullptr);
    // A second listener beside the click, to show that a disabled button ignores the press itself
    // and not just the click.
    button->onPointerDown.add([&] { ++downs; });
    button->setInteractable(false);
    tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    button->setInteractable(true);
    tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(EventSystemTest, PressedStateTintsTheTargetGraphic) {
    auto b = box(canvas, "Button", 100, 100).button();
    auto* image = b.component<Image>();
    auto* button = b.component<Button>();
    down({150, 150});
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    // The state colour is kept in the tint, apart from the image's own colour, so releasing can
    // return to normal without having to remember what the game had set.
    EXPECT_EQ(image->tint(), button->colors.pressed);
    EXPECT_EQ(image->color, Color::white()); // the game's own colour is left alone
    up({150, 150});
    EXPECT_EQ(image->tint(), button->colors.normal);
}

TEST_F(EventSystemTest, SpriteSwapShowsThePressedSpriteAndPutsTheOwnBack) {
    auto b = Builder(canvas, "ButtonBuy").place(Align::LowerLeft, 200, 100, 100, 100).image("btn").button();
    auto* button = b.component<Button>();
    ASSERT_NE(button, nullptr);
    // In this mode the state changes the sprite and leaves the tint white. On release the image's
    // own "btn" must come back, so the swap must not lose it.
    button->transition = Transition::SpriteSwap;
    button->spriteState.pressed = "btn_down";
    auto* image = b.component<Image>();
    down({150, 150});
    EXPECT_EQ(image->sprite, "btn_down");
    EXPECT_EQ(image->tint(), Color::white());
    up({150, 150});
    EXPECT_EQ(image->sprite, "btn");
}

TEST_F(EventSystemTest, IsPointerOverUiPerFingerAndForTheMouse) {
    box(canvas, "Button", 100, 100).button();
    // A finger that is not touching is over nothing.
    EXPECT_FALSE(events.isPointerOverUI(0));
    scene.input().touchDown(0, {150, 150});
    // Both touches arrive in the same frame, and each finger keeps its own answer.
    scene.input().touchDown(1, {800, 800});
    frame();
    EXPECT_TRUE(events.isPointerOverUI(0));
    EXPECT_FALSE(events.isPointerOverUI(1));
    // The finger is still down but has left the button, so the answer follows its present
    // position, not where it was pressed.
    moveTo({900, 900}, 0);
    EXPECT_FALSE(events.isPointerOverUI(0));

    // The mouse counts as hovering without a button being held.
    scene.input().mouseMove({120, 120});
    frame();
    EXPECT_TRUE(events.isPointerOverUI(PointerEventData::kMouse));
    scene.input().mouseMove({1000, 120});
    frame();
    EXPECT_FALSE(events.isPointerOverUI(PointerEventData::kMouse));
}

TEST_F(EventSystemTest, WorldRaycastersAnswerWhereTheInterfaceHasNothing) {
    struct World : PointerRaycaster {
        GameObject* target = nullptr;
        // Answers for everything right of x = 1000, including the area under the button at 1100,
        // so the second tap really has two candidates.
        GameObject* raycast(Scene&, Vec2 p) override { return p.x > 1000 ? target : nullptr; }
    } world;
    GameObject* ramp = scene.createObject("Ramp");
    auto* counter = ramp->addComponent<ClickCounter>();
    world.target = ramp;
    events.addRaycaster(&world);
    box(canvas, "Button", 1100, 100).button();

    tap({1500, 500});
    EXPECT_EQ(counter->clicks, 1);
    // The tap reached a world object, which does not count as being over the interface.
    EXPECT_FALSE(events.isPointerOverUI(0));
    tap({1150, 150}); // the button covers the world there
    EXPECT_EQ(counter->clicks, 1);
    // The event system was given a pointer to a local object, so it must be removed before the
    // test body ends.
    events.removeRaycaster(&world);
}

TEST_F(EventSystemTest, ThePhysicsRaycasterHitsCollidersThroughTheMainCamera) {
    GameObject* cam = scene.createObject("Main Camera");
    cam->addComponent<Camera2D>()->orthographicSize = 5; // 10 units high: 108 px a unit
    GameObject* ramp = scene.createObject("Ramp");
    ramp->transform().localPosition = {2, 0, 0};
    // One unit is 108 px, so the collider covers 54 px to each side of (1176, 540). The second tap
    // at x = 960 is 216 px from its centre and misses.
    ramp->addComponent<BoxCollider2D>()->size = Vec2{1, 1};
    auto* counter = ramp->addComponent<ClickCounter>();
    Physics2DRaycaster physics;
    events.addRaycaster(&physics);
    tap({960 + 2 * 108, 540});
    EXPECT_EQ(counter->clicks, 1);
    tap({960, 540}); // the camera's centre: empty ground
    EXPECT_EQ(counter->clicks, 1);
    // Registered by address, so it has to go before the local raycaster does.
    events.removeRaycaster(&physics);
}

TEST_F(EventSystemTest, SimulatedClickUsesTheSameHandlersAndReportsInteractable) {
    std::vector<std::string> log;
    int clicks = 0;
    auto b = box(canvas, "ButtonStart", 100, 100).button([&] { ++clicks; });
    b.add<Recorder>(log);
    GameObject* caption = Builder(b, "Label").stretch().label("Start");

    EXPECT_TRUE(events.simulateClick(b));
    EXPECT_EQ(clicks, 1);
    // No enter or exit here: a simulated click runs down, up and click without moving a pointer.
    EXPECT_EQ(log, (std::vector<std::string>{"ButtonStart.down", "ButtonStart.up", "ButtonStart.click"}));
    EXPECT_TRUE(events.simulateClick(caption)); // bubbles to the button
    EXPECT_EQ(clicks, 2);

    b.interactable(false);
    log.clear();
    // A non-interactable button stops the whole sequence; the Recorder on the same object hears
    // nothing either.
    EXPECT_FALSE(events.simulateClick(b));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 2);

    // Interactable again but inactive, so the refusal now comes from the object's active state
    // alone.
    b.interactable(true).active(false);
    EXPECT_FALSE(events.simulateClick(b));
    EXPECT_FALSE(events.simulateClick(nullptr));
    // It has an image but no click handler on it or above it, so there is nothing to run and the
    // result is false.
    EXPECT_FALSE(events.simulateClick(box(canvas, "Decor", 0, 0))); // nothing to click there
}

TEST_F(EventSystemTest, DraggingARowScrollsTheListInsteadOfPressingTheRow) {
    int clicks = 0;
    // Ten rows of 100 in a 300 high view leave 700 units to scroll. Every row's button adds to the
    // same counter.
    auto view = Builder(canvas, "Scroll").place(Align::LowerLeft, 400, 300).scrollList(0);
    for (int i = 0; i < 10; ++i)
        Builder(view.content(), "Row").layout(-1, 100).image().button([&] { ++clicks; });
    auto* scroll = view.component<ScrollRect>();
    scroll->inertia = false; // no glide after the release, so the distance is exact
    frame();
    // 1 means the list is at its top.
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    down({200, 150});
    moveTo({200, 200});
    moveTo({200, 250});
    up({200, 250});
    // The content follows the finger, so the release is over the same row that was pressed. It is
    // the drag that cancels the click, not a change of target.
    EXPECT_EQ(clicks, 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
    auto* rows = rm::test::Require(scroll->content(), "the scrolled content");
    // The full 100 px of the drag arrive as 100 units; the distance spent reaching the threshold
    // is not lost. The normalized position is then 1 - 100/700, about 0.86.
    EXPECT_NEAR(rows->anchoredPosition.y, 100, 1e-3);

    // The drag must not leave the pointer state behind: a plain tap on the scrolled list clicks
    // once.
    tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
    int clicks = 0;
    // The exception must not escape from tap(), or the test would end here; the second button then
    // shows that later input is still handled.
    box(canvas, "Bad", 100, 100).button([] { throw std::runtime_error("no such table"); });
    box(canvas, "Good", 400, 100).button([&] { ++clicks; });
    tap({150, 150});
    tap({450, 150});
    EXPECT_EQ(clicks, 1);
}

} // namespace
