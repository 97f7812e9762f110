#pragma once
// A started scene with a 1920 x 1080 screen (one layout unit per pixel), its event system and
// a canvas named "CanvasUI", plus finger helpers in screen pixels (bottom-left origin).
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

namespace rm::ui::test {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : events(scene) {
        scene.setScreenSize({1920, 1080});
        canvas = Builder::canvas(scene, "CanvasUI").get();
        scene.start();
    }

    // One frame as the game runs it: the scene's tick, then the drawing (which lays out).
    void frame() {
        scene.tick(1.f / 60);
        DrawList list;
        collectDrawList(scene, list);
    }
    void down(Vec2 p, int finger = 0) {
        scene.input().touchDown(finger, p);
        frame();
    }
    void moveTo(Vec2 p, int finger = 0) {
        scene.input().touchMove(finger, p);
        frame();
    }
    void up(Vec2 p, int finger = 0) {
        scene.input().touchUp(finger, p);
        frame();
    }
    void tap(Vec2 p, int finger = 0) {
        down(p, finger);
        up(p, finger);
    }
    // A 200 x 100 pressable box whose lower-left corner is at (x, y) of the canvas.
    Builder box(GameObject* parent, const char* name, float x, float y) {
        return Builder(parent, name).anchor({0, 0}).pivot({0, 0}).pos(x, y).size(200, 100).image();
    }

    Scene scene;
    EventSystem events;
    GameObject* canvas = nullptr;
};

} // namespace rm::ui::test
