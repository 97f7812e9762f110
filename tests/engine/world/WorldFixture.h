#pragma once
// A scene with a camera and a folder of small drawings of known sizes, for the world tests.
#include "engine/scene/Scene.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace rm::test {

class WorldFixture : public ::testing::Test {
  protected:
    WorldFixture() {
        std::filesystem::create_directories(dir / "sprites");
        writeSprite("box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)");
        writeSprite("tall", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 300"><rect/></svg>)");
        SpriteLibrary::setAssetsDir(dir.path().string());
        scene.setScreenSize({1000, 500});
        camera = scene.createObject("Main Camera")->addComponent<Camera2D>();
        camera->transform().localPosition = {0, 0, -10};
    }
    ~WorldFixture() override { SpriteLibrary::setAssetsDir("assets"); }

    void writeSprite(const std::string& name, const std::string& text) {
        std::ofstream(dir / ("sprites/" + name + ".svg"), std::ios::binary) << text;
    }
    SpriteRenderer* sprite(const std::string& objectName, const std::string& spriteName, Vec3 at = {},
                           GameObject* parent = nullptr) {
        GameObject* go = scene.createObject(objectName, parent);
        go->transform().localPosition = at;
        return go->addComponent<SpriteRenderer>(spriteName);
    }

    TempDir dir;
    Scene scene;
    Camera2D* camera = nullptr; // size 5: the view is 20 x 10 world units, 50 pixels each
};

} // namespace rm::test
