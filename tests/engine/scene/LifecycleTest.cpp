#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace rm;

namespace {
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_calls->push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls->push_back(tag + ".OnEnable"); }
    void Start() override { g_calls->push_back(tag + ".Start"); }
    void Update() override { g_calls->push_back(tag + ".Update"); }
    void OnDisable() override { g_calls->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls->push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};
} // namespace

TEST_F(LifecycleTest, EveryAwakeRunsBeforeAnyStart) {
    Scene scene;
    scene.createObject("a")->addComponent<Recorder>("a");
    scene.createObject("b")->addComponent<Recorder>("b");
    scene.start();
    scene.tick(1.f / 60);
    std::vector<std::string> want{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                  "a.Start",  "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(calls, want);
}
