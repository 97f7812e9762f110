#pragma once
// A started scene with a 1920 x 1080 screen, its event system, a canvas named "CanvasUI" and a
// PopupsManager, plus test popups whose controllers record what the hub did to them, and
// preferences in a temporary folder for the tutorial step, and the shipped translation table.
#include "core/PlayerData.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/TutorialPopup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm::test {

// Remembers its data and, for each show, the data it had when OnEnable ran.
class TestPopup : public Component {
  public:
    std::string data;
    int awakes = 0;
    int disables = 0;
    std::vector<std::string> dataAtEnable;

    void Awake() override { ++awakes; }
    void OnEnable() override { dataAtEnable.push_back(data); }
    void OnDisable() override { ++disables; }
    void SetData(std::string d) { data = std::move(d); }
};

class TestTutorial : public Component, public TutorialPopup {
  public:
    std::vector<int> steps;
    void Open(int step) override { steps.push_back(step); }
};

// A template: a full-screen root named `name` carrying the controller C.
template <class C> PopupTemplate testTemplate(std::string name) {
    return [name](GameObject* parent) -> GameObject* {
        GameObject* root = ui::Builder(parent, name).stretch().panel(Color::rgb(0x3C4A57));
        root->addComponent<C>();
        return root;
    };
}

class PopupFixture : public ::testing::Test {
  protected:
    PopupFixture() : events(scene) {
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(std::filesystem::path(RUSTMERE_ASSETS_DIR) / "localisation.csv");
        PlayerData::Release();
        PlayerData::Create(data.path());
        scene.setScreenSize({1920, 1080});
        canvas = ui::Builder::canvas(scene, "CanvasUI").get();
        popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
        scene.start();
    }
    ~PopupFixture() override {
        PlayerData::Release();
        LocalisationSystem::Reset();
    }

    void frame() {
        scene.tick(1.f / 60);
        DrawList list;
        ui::collectDrawList(scene, list);
    }

    void registerTest(PopupType type) { popups->registerTemplate(type, testTemplate<TestPopup>(name(type))); }
    void registerTutorial() {
        popups->registerTemplate(PopupType::Tutorial, testTemplate<TestTutorial>("PopupTutorial"));
    }
    static std::string name(PopupType type) { return "Popup" + std::string(popupTypeName(type)); }

    TestPopup* open(PopupType type, std::string value = {}) {
        return popups->open<TestPopup>(type, [&](TestPopup& p) { p.SetData(value); });
    }
    static int order(const Component* c) { return c->gameObject().siblingIndex(); }
    static int order(const GameObject* o) { return o->siblingIndex(); }

    TempDir data;
    Scene scene;
    ui::EventSystem events;
    GameObject* canvas = nullptr;
    PopupsManager* popups = nullptr;
};

} // namespace rm::test
