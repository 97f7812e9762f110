#include "ui/world/BaseController.h"

#include "engine/scene/Scene.h"
#include "engine/ui/PointerEventData.h"
#include "engine/world/Camera2D.h"
#include "support/TestSupport.h"
#include "ui/camera/CameraController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;

namespace {

// The hooks in the order they ran, and what the base had found by InitStart.
class HookedController : public BaseController {
  public:
    std::vector<std::string>* calls = nullptr;
    CameraController* cameraAtStart = nullptr;
    void InitAwake() override { calls->push_back("InitAwake:" + gameObject().name()); }
    void InitStart() override {
        calls->push_back("InitStart:" + gameObject().name());
        cameraAtStart = cameraController();
    }
    void OnClick() override { calls->push_back("OnClick"); }
};

class BaseControllerTest : public ::testing::Test {
  protected:
    HookedController* add(const char* name) {
        auto* c = scene.createObject(name)->addComponent<HookedController>();
        c->calls = &calls;
        return c;
    }
    Scene scene;
    std::vector<std::string> calls;
};

TEST_F(BaseControllerTest, EveryObjectIsCreatedBeforeAnyStartsAndStartFindsTheTouchCamera) {
    HookedController* a = add("Warehouse");
    HookedController* b = add("Showroom");
    // The camera's rig holds the touch camera; the camera itself is a child of it.
    GameObject* rig = scene.createObject("CameraRig");
    auto* touch = rig->addComponent<CameraController>();
    scene.createObject("Main Camera", rig)->addComponent<Camera2D>();
    scene.start();
    scene.tick(1.f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"InitAwake:Warehouse", "InitAwake:Showroom",
                                               "InitStart:Warehouse", "InitStart:Showroom"}));
    EXPECT_EQ(a->cameraAtStart, touch);
    EXPECT_EQ(b->cameraController(), touch);
}

TEST_F(BaseControllerTest, WithoutASpriteTheFlashOnlyLogs) {
    HookedController* c = add("TasksBoard");
    scene.start();
    scene.tick(1.f / 60);
    test::LogCapture log;
    c->TintColor();
    c->ResetColor();
    EXPECT_TRUE(log.contains("Tinting TasksBoard"));
    EXPECT_TRUE(log.contains("Resetting color on TasksBoard"));
    EXPECT_FALSE(c->tinting());
}

TEST_F(BaseControllerTest, AnInterfaceClickWithoutACameraClicksAndNamesTheObjectUnderThePointer) {
    HookedController* c = add("Ramp1");
    GameObject* picture = scene.createObject("goEngine", &c->gameObject());
    scene.start();
    scene.tick(1.f / 60);
    test::LogCapture log;
    PointerEventData e;
    e.pointerEnter = picture;
    c->OnPointerClick(e);
    EXPECT_TRUE(log.contains("Clicked: goEngine"));
    EXPECT_EQ(calls.back(), "OnClick");
}

} // namespace
