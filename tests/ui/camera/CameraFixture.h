#pragma once
// A 1920 x 1080 scene with a 32 x 18 unit map centred on the origin, the touch camera at size 4
// over (3.6, 0) (where the opening move would leave it, so it moves nothing), a 2 x 2 unit shed
// in the middle of the view that records its taps, an event system, and preferences in a
// temporary folder for the tutorial step. Fingers are in screen pixels, bottom-left origin.
#include "core/PlayerData.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "support/TestSupport.h"
#include "ui/camera/CameraController.h"
#include "ui/world/BaseController.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace rm::test {

class RecordingController : public ui::BaseController {
  public:
    int clicks = 0;
    int starts = 0;
    void OnClick() override { ++clicks; }
    void InitStart() override { ++starts; }
};

class CameraFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60;
    static constexpr Vec2 kCentre{960, 540};

    CameraFixture() : events(scene) {
        std::filesystem::create_directories(dir / "sprites");
        writeSprite("field", 3200, 1800);
        writeSprite("shed", 200, 200);
        SpriteLibrary::setAssetsDir(dir.path().string());
        PlayerData::Release();
        PlayerData::Create(dir / "prefs");
        scene.setScreenSize({1920, 1080});

        GameObject* map = scene.createObject("Map");
        mapSprite = map->addComponent<SpriteRenderer>("field");
        mapSprite->sortingOrder = -100;

        GameObject* shedObject = scene.createObject("Shed");
        shedObject->transform().localPosition = {3.6f, 0, 0};
        shedSprite = shedObject->addComponent<SpriteRenderer>("shed");
        shedSprite->color = Color{1, 1, 1, 0.3f};
        shedObject->addComponent<BoxCollider2D>();
        shed = shedObject->addComponent<RecordingController>();
        shed->tintColor = Color{0.5f, 0.5f, 0.5f, 1};

        GameObject* camObject = scene.createObject("Main Camera");
        camObject->transform().localPosition = {3.6f, 0, -10};
        cam = camObject->addComponent<Camera2D>();
        cam->orthographicSize = 4;
        cc = camObject->addComponent<ui::CameraController>();
        cc->mapRenderer = mapSprite;
        cc->zoomMin = 3;
        cc->zoomMax = 9;
        cc->ZoomMinBound = 3;
        cc->ZoomMaxBound = 9;
    }
    ~CameraFixture() override {
        PlayerData::Release();
        SpriteLibrary::setAssetsDir("assets");
    }

    void writeSprite(const std::string& name, int w, int h) {
        std::ofstream(dir / ("sprites/" + name + ".svg"), std::ios::binary)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"/>";
    }

    void start() {
        scene.start();
        frame();
    }
    void frame() { scene.tick(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void seconds(float s) { frames(int(s / kDt + 0.5f)); }

    Input& input() { return scene.input(); }
    void down(Vec2 p, int finger = 0) { input().touchDown(finger, p); }
    void move(Vec2 p, int finger = 0) { input().touchMove(finger, p); }
    void up(Vec2 p, int finger = 0) { input().touchUp(finger, p); }
    // Down, a frame, up, a frame.
    void tap(Vec2 p) {
        down(p);
        frame();
        up(p);
        frame();
    }

    Vec3 camPos() const { return cam->transform().position(); }
    float unitsPerPixel() const { return cam->unitsPerPixel(); }

    TempDir dir;
    Scene scene;
    ui::EventSystem events;
    SpriteRenderer* mapSprite = nullptr;
    SpriteRenderer* shedSprite = nullptr;
    RecordingController* shed = nullptr;
    Camera2D* cam = nullptr;
    ui::CameraController* cc = nullptr;
};

} // namespace rm::test
