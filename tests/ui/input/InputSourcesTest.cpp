#include "engine/event/Connection.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "support/CaseName.h"
#include "ui/input/InputEvent.h"
#include "ui/input/KeyboardInputManager.h"
#include "ui/input/MouseInputManager.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

using namespace rm;
using namespace rm::ui;

namespace {

constexpr float kDt = 1.f / 60;

// Records one frame's worth of a source's three events.
template <class Source> class Recorder {
  public:
    Recorder() {
        move_ = Source::OnMoveInput.connect([this](Vec3 v) { moves.push_back(v); });
        rotate_ = Source::OnRotateInput.connect([this](float r) { rotates.push_back(r); });
        zoom_ = Source::OnZoomInput.connect([this](float z) { zooms.push_back(z); });
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void clear() {
        moves.clear();
        rotates.clear();
        zooms.clear();
    }
    std::vector<Vec3> moves;
    std::vector<float> rotates, zooms;

  private:
    Connection move_, rotate_, zoom_;
};

TEST(KeyboardInputManager, EachHeldKeyRaisesItsOwnEventEveryFrame) {
    Scene scene;
    scene.createObject("Keyboard")->addComponent<KeyboardInputManager>();
    scene.start();
    Recorder<KeyboardInputManager> rec;
    for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::E, Key::Q, Key::Z, Key::X})
        scene.input().key(k, true);
    scene.tick(kDt);
    EXPECT_EQ(rec.moves, (std::vector<Vec3>{{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(rec.rotates, (std::vector<float>{-1, 1}));
    EXPECT_EQ(rec.zooms, (std::vector<float>{-1, 1}));
    rec.clear();
    scene.tick(kDt); // still held
    EXPECT_EQ(rec.moves.size(), 4u);
    for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::E, Key::Q, Key::Z, Key::X})
        scene.input().key(k, false);
    rec.clear();
    scene.tick(kDt);
    EXPECT_TRUE(rec.moves.empty() && rec.rotates.empty() && rec.zooms.empty());
}

class MouseFixture : public ::testing::Test {
  protected:
    MouseFixture() {
        scene.setScreenSize({1000, 500});
        mouse = scene.createObject("Mouse")->addComponent<MouseInputManager>();
        scene.start();
    }
    void at(Vec2 p) {
        scene.input().mouseMove(p);
        rec.clear();
        scene.tick(kDt);
    }
    Scene scene;
    MouseInputManager* mouse = nullptr;
    Recorder<MouseInputManager> rec;
};

struct EdgeCase {
    Vec2 pointer;
    std::vector<Vec3> moves;
};

class MouseEdges : public MouseFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MouseEdges, ThePointerNearAnEdgeScrollsThatWay) {
    at(GetParam().pointer);
    EXPECT_EQ(rec.moves, GetParam().moves);
}

// Screen 1000 x 500: edges beyond 95 % and below 5 %, nothing outside -5 % .. 105 %.
INSTANTIATE_TEST_SUITE_P(
    Pointer, MouseEdges,
    ::testing::Values(EdgeCase{{500, 250}, {}}, EdgeCase{{500, 490}, {{0, 0, 1}}},
                      EdgeCase{{500, 10}, {{0, 0, -1}}}, EdgeCase{{990, 250}, {{1, 0, 0}}},
                      EdgeCase{{10, 250}, {{-1, 0, 0}}}, EdgeCase{{990, 490}, {{0, 0, 1}, {1, 0, 0}}},
                      EdgeCase{{-10, 10}, {{0, 0, -1}, {-1, 0, 0}}}, EdgeCase{{-60, 250}, {}},
                      EdgeCase{{500, 530}, {}}),
    [](const auto& i) { return test::CaseName("At", i.param.pointer.x, i.param.pointer.y); });

TEST_F(MouseFixture, TheScreenSizeIsTakenOnceAtCreation) {
    EXPECT_EQ(mouse->screen.width, 1000);
    EXPECT_EQ(mouse->screen.height, 500);
    scene.setScreenSize({2000, 1000});
    at({990, 250}); // still the old right edge
    EXPECT_EQ(rec.moves, (std::vector<Vec3>{{1, 0, 0}}));
}

TEST_F(MouseFixture, TheRightButtonTurnsTowardsWhereThePointerWentSinceThePress) {
    scene.input().mouseMove({500, 250});
    scene.input().mouseButton(MouseButton::Right, true);
    rec.clear();
    scene.tick(kDt);
    EXPECT_TRUE(rec.rotates.empty()); // pressed where it is
    at({450, 250});
    EXPECT_EQ(rec.rotates, (std::vector<float>{-1}));
    at({560, 250});
    EXPECT_EQ(rec.rotates, (std::vector<float>{1}));
    scene.input().mouseButton(MouseButton::Right, false);
    at({600, 250});
    EXPECT_TRUE(rec.rotates.empty());
}

TEST_F(MouseFixture, TheWheelZoomsByThreeEitherWay) {
    scene.input().mouseMove({500, 250});
    scene.input().mouseWheel({0, 1});
    rec.clear();
    scene.tick(kDt);
    EXPECT_EQ(rec.zooms, (std::vector<float>{-3}));
    scene.input().mouseWheel({0, -0.5f});
    rec.clear();
    scene.tick(kDt);
    EXPECT_EQ(rec.zooms, (std::vector<float>{3}));
}

TEST_F(MouseFixture, WithoutAMouseInTheWindowNothingScrolls) {
    // No mouse has moved in: its position reads as the bottom-left corner.
    rec.clear();
    scene.tick(kDt);
    EXPECT_TRUE(rec.moves.empty());
}

TEST(InputEvent, HandlersAddedAndRemovedFromManyThreadsAreNeitherLostNorKept) {
    InputEvent<int> event;
    constexpr int kThreads = 8, kEach = 500;
    std::atomic<int> calls{0};
    std::vector<Connection> kept[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                Connection h = event.connect([&](int) { calls.fetch_add(1); });
                if (i % 2)
                    h.reset();
                else
                    kept[t].push_back(std::move(h));
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(event.count(), size_t(kThreads * kEach / 2));
    event.invoke(1);
    EXPECT_EQ(calls.load(), kThreads * kEach / 2);
    for (auto& list : kept)
        list.clear();
    EXPECT_TRUE(event.empty());
}

TEST(InputEvent, ARemovalDuringARaiseTakesEffectFromTheNextRaise) {
    InputEvent<> event;
    int first = 0, second = 0;
    Connection h2;
    Connection h1 = event.connect([&] {
        ++first;
        h2.reset();
    });
    h2 = event.connect([&] { ++second; });
    event.invoke();
    event.invoke();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST(InputEvent, AConnectionThatOutlivesItsEventIsInert) {
    int calls = 0;
    Connection c;
    {
        InputEvent<int> event;
        c = event.connect([&](int v) { calls += v; });
        event.invoke(2);
        EXPECT_TRUE(c.connected());
    }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(c.connected());
    c.reset();
}

} // namespace
