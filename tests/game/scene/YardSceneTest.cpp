#include "game/scene/YardScene.h"

#include "core/PlayerData.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "game/scene/YardSceneError.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"
#include "ui/camera/CameraController.h"
#include "ui/world/BaseController.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::game;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kDt = 1.f / 60;

// Stands in for every feature's world object: counts its taps and says which class it is.
class TapRecorder : public ui::BaseController {
  public:
    explicit TapRecorder(std::string controller) : kind(std::move(controller)) {}
    std::string kind;
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

const std::map<std::string, std::string> kControllerOf = {
    {"Truck", "TruckManager"},
    {"TruckBig", "TruckManagerBig"},
    {"Warehouse", "WarehouseController"},
    {"SellVehicleParts", "SellVehiclePartsController"},
    {"VehiclePress", "CarBalerController"},
    {"Showroom", "ShowRoomController"},
    {"RepairInstitute", "RepairInstituteManager"},
    {"WaterTower", "WaterTowerController"},
    {"CementFactory", "CementFactoryController"},
    {"SolarPanels", "SolarPanelsController"},
    {"ManufactureFactory", "ManufactureFactoryController"},
    {"TasksBoard", "TasksBoard"},
};

std::string controllerOf(const std::string& name) {
    if (name.rfind("ParkingSpot", 0) == 0)
        return "ParkingSpotController";
    if (name.rfind("Ramp", 0) == 0)
        return "RampController";
    return kControllerOf.at(name);
}

std::vector<std::string> tappableNames() {
    std::vector<std::string> out;
    for (int i = 1; i <= YardScene::kMinParkingSpots; ++i)
        out.push_back("ParkingSpot" + std::to_string(i));
    for (int i = 1; i <= YardScene::kMinRamps; ++i)
        out.push_back("Ramp" + std::to_string(i));
    for (const char* b : YardScene::kBuildings)
        out.push_back(b);
    out.push_back("Truck");
    out.push_back("TruckBig");
    return out;
}

class YardSceneTest : public ::testing::Test {
  protected:
    YardSceneTest() {
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        PlayerData::Release();
        PlayerData::Create(dir / "prefs");
        scene.setScreenSize({1920, 1080});
    }
    ~YardSceneTest() override {
        yard.reset();
        PlayerData::Release();
        SpriteLibrary::setAssetsDir("assets");
    }

    static std::filesystem::path shipped() { return YardScene::defaultFile(RUSTMERE_ASSETS_DIR); }

    YardSceneOptions recording() {
        YardSceneOptions o;
        o.file = shipped();
        for (const std::string& name : tappableNames()) {
            const std::string kind = controllerOf(name);
            o.controllers[kind] = [this, kind](GameObject& object) -> Component* {
                auto* r = object.addComponent<TapRecorder>(kind);
                recorders.push_back(r);
                return r;
            };
        }
        return o;
    }

    void frame() { scene.tick(kDt); }
    void seconds(float s) {
        for (int i = 0; i < int(s / kDt + 0.5f); ++i)
            frame();
    }
    void tap(Vec2 p) {
        scene.input().touchDown(0, p);
        frame();
        scene.input().touchUp(0, p);
        frame();
    }
    // The camera over a world point, as close as the map lets it come, at rest there.
    void lookAt(Vec2 world) {
        ui::CameraController* cc = yard->cameraController;
        const Vec3 at = cc->ClampCamera(Vec3(world.x, world.y, -10));
        yard->camera->transform().setPosition(at);
        cc->target_position = at;
        cc->velocity = Vec3();
    }
    static Rect bounds(GameObject* o) { return o->getComponent<SpriteRenderer>()->bounds(); }
    // What of a truck can be seen and tapped: its collider (the small truck's canvas is half
    // empty below its tyres).
    static Rect body(GameObject* o) { return o->getComponent<BoxCollider2D>()->worldBounds(); }
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 1e-3f && inner.y >= outer.y - 1e-3f &&
               inner.x + inner.w <= outer.x + outer.w + 1e-3f &&
               inner.y + inner.h <= outer.y + outer.h + 1e-3f;
    }
    static bool apart(const Rect& a, const Rect& b) { return a.intersect(b).w == 0 || a.intersect(b).h == 0; }

    test::TempDir dir;
    Scene scene;
    std::unique_ptr<YardScene> yard;
    std::vector<TapRecorder*> recorders;
};

TEST_F(YardSceneTest, EveryObjectTheGameNamesIsBuiltAndAnswersATapAtItsColliderCentre) {
    test::LogCapture log;
    yard = buildYardScene(scene, recording());
    EXPECT_FALSE(log.contains("is not built yet"));
    ASSERT_EQ(yard->parkingSpots.size(), 8u);
    ASSERT_EQ(yard->ramps.size(), 5u);
    scene.start();
    seconds(2); // the opening move
    // The trucks are tapped where they stop.
    yard->truck->transform().localPosition = {6.8f, 17, 0};
    yard->truckBig->transform().localPosition = {6.9f, 10.5f, 0};

    for (const std::string& name : tappableNames()) {
        SCOPED_TRACE(name);
        GameObject* object = scene.find(name);
        ASSERT_NE(object, nullptr);
        auto* recorder = object->getComponent<TapRecorder>();
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->kind, controllerOf(name));
        auto* collider = object->getComponent<BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        const Vec2 centre = collider->worldBounds().center();
        lookAt(centre);
        const Vec2 screen = yard->mainCamera->worldToScreen(Vec3(centre));
        ASSERT_TRUE(screen.x >= 0 && screen.x <= 1920 && screen.y >= 0 && screen.y <= 1080);

        for (TapRecorder* r : recorders)
            r->clicks = 0;
        tap(screen);
        EXPECT_EQ(recorder->clicks, 1);
        int all = 0;
        for (TapRecorder* r : recorders)
            all += r->clicks;
        EXPECT_EQ(all, 1) << "a tap on " << name << " reached another object";
    }
}

TEST_F(YardSceneTest, TheSpotsAndRampsCarryWhatTheirControllersLookFor) {
    yard = buildYardScene(scene, recording());
    for (GameObject* spot : yard->parkingSpots)
        ASSERT_NE(spot->find("BuyButton"), nullptr) << spot->name();
    for (GameObject* ramp : yard->ramps) {
        SCOPED_TRACE(ramp->name());
        ASSERT_NE(ramp->find("ExtraPillar"), nullptr);
        EXPECT_EQ(ramp->find("ExtraPillar")->transform().localPosition, Vec3()); // same canvas and origin
        ASSERT_NE(ramp->find("BuyButton"), nullptr);
        ASSERT_NE(ramp->find("Slider"), nullptr);
        EXPECT_FALSE(ramp->find("Slider")->activeSelf()); // hidden until a vehicle is taken apart
        for (const char* part : YardScene::kPartPictures) {
            GameObject* p = ramp->find(std::string("PartsContainer/") + part);
            ASSERT_NE(p, nullptr) << part;
            EXPECT_FALSE(p->activeSelf());
        }
    }
    for (GameObject* truck : {yard->truck, yard->truckBig})
        ASSERT_NE(truck->find("vehiclePoint"), nullptr);
    EXPECT_NE(yard->canvasUI, nullptr);
    EXPECT_EQ(yard->object("Workshop/Ramp3/BuyButton"), yard->ramps[2]->find("BuyButton"));
}

TEST_F(YardSceneTest, TheTrucksStopOnTheMapAndWaitAndLeaveOffIt) {
    yard = buildYardScene(scene, recording());
    const Rect map = yard->mapSprite->bounds();
    struct Path {
        GameObject* truck;
        Vec3 wait, stop, leave;
        Vec2 stopInWorld; // where the map paints the truck's stop
        float worldScale;
    };
    for (const Path& p :
         {Path{yard->truck, {33.7f, 30.02f}, {6.8f, 17}, {-36, -3.8f}, {-3.0f, 3.1f}, 1},
          Path{yard->truckBig, {37.1f, 26.1f}, {6.9f, 10.5f}, {-36.8f, -10.5f}, {-1.0f, 5.8f}, 0.6f}}) {
        SCOPED_TRACE(p.truck->name());
        Transform& t = p.truck->transform();
        EXPECT_EQ(t.localPosition, p.wait); // trucks begin the game waiting
        EXPECT_TRUE(apart(body(p.truck), map));
        t.localPosition = p.stop;
        EXPECT_TRUE(inside(bounds(p.truck), map));
        EXPECT_NEAR(t.position().x, p.stopInWorld.x, 1e-3f);
        EXPECT_NEAR(t.position().y, p.stopInWorld.y, 1e-3f);
        t.localPosition = p.leave;
        EXPECT_TRUE(apart(body(p.truck), map));
        // Upright at the scale their vehicle pictures are drawn for.
        EXPECT_FLOAT_EQ(t.lossyScale().x, p.worldScale);
        EXPECT_FLOAT_EQ(t.worldRotationZ(), 0);
        EXPECT_FLOAT_EQ(p.truck->find("vehiclePoint")->transform().lossyScale().x, p.worldScale);
    }
}

struct OpeningCase {
    int step;
    Vec2 end;
    bool showsSpots;
};

class YardOpening : public YardSceneTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(YardOpening, TheCameraIsBoundedByTheMapAndOpensOnTheParkingLotOrTheWorkshop) {
    PlayerData::instance()->SetTutorialStep(GetParam().step);
    yard = buildYardScene(scene, recording());
    scene.start();
    ui::CameraController* cc = yard->cameraController;
    EXPECT_FLOAT_EQ(cc->mapMinX, -16);
    EXPECT_FLOAT_EQ(cc->mapMaxX, 16);
    EXPECT_FLOAT_EQ(cc->mapMinY, -9);
    EXPECT_FLOAT_EQ(cc->mapMaxY, 9);
    seconds(2);
    EXPECT_NEAR(yard->mainCamera->orthographicSize, 4, 1e-4f);
    EXPECT_NEAR(yard->camera->transform().position().x, GetParam().end.x, 1e-3f);
    EXPECT_NEAR(yard->camera->transform().position().y, GetParam().end.y, 1e-3f);
    const Rect view = yard->mainCamera->viewRect();
    if (GetParam().showsSpots) {
        for (GameObject* spot : yard->parkingSpots)
            EXPECT_TRUE(inside(bounds(spot), view)) << spot->name();
    } else {
        for (GameObject* ramp : yard->ramps)
            EXPECT_TRUE(view.contains(ramp->transform().position().xy())) << ramp->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, YardOpening,
                         ::testing::Values(OpeningCase{2, {-3.49f, -1.32f}, true},
                                           OpeningCase{1, {3.6f, 0}, false},
                                           OpeningCase{7, {3.6f, 0}, false}),
                         [](const auto& i) { return test::CaseName("Step", i.param.step); });

TEST_F(YardSceneTest, AClassNotBuiltYetAnswersWithThePlainBaseAndSaysSoOnce) {
    test::LogCapture log;
    YardSceneOptions o;
    o.file = shipped();
    yard = buildYardScene(scene, o);
    EXPECT_EQ(log.count("RampController is not built yet"), 1u);
    for (GameObject* ramp : yard->ramps) {
        auto* base = ramp->getComponent<ui::BaseController>();
        ASSERT_NE(base, nullptr);
        EXPECT_NE(base->tintColor, Color::black()); // the layout's flash colour, not the default
    }
    // The scene's event system is made for it, with a way for pointers to reach the world.
    EXPECT_EQ(yard->events(), ui::EventSystem::of(scene));
}

// ---------------------------------------------------------------------------------------------
// Bad layouts: one error naming the file and the object, and nothing built.

Json shippedJson() {
    std::ifstream in(YardScene::defaultFile(RUSTMERE_ASSETS_DIR));
    return Json::parse(in);
}

Json* findObject(Json& list, const std::string& name) {
    for (Json& o : list) {
        if (o.value("name", "") == name)
            return &o;
        if (o.contains("children"))
            if (Json* c = findObject(o["children"], name))
                return c;
    }
    return nullptr;
}

struct BadCase {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* object;  // path in the layout, "" for the whole file
    const char* message; // a part of the message
};

class BadLayout : public YardSceneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayout, FailsWithOneErrorNamingTheFileAndTheObjectAndBuildsNothing) {
    Json j = shippedJson();
    GetParam().spoil(j);
    const auto file = dir / "yard.json";
    std::ofstream(file) << j.dump(2);
    YardSceneOptions o;
    o.file = file;
    try {
        yard = buildYardScene(scene, o);
        FAIL() << "built a bad layout";
    } catch (const YardSceneError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.object(), GetParam().object);
        EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
        EXPECT_LT(std::string(e.what()).size(), file.string().size() + 400) << "one readable line";
    }
    EXPECT_EQ(scene.objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayout,
    ::testing::Values(
        BadCase{"MissingSprite",
                [](Json& j) { (*findObject(j["objects"], "Warehouse"))["sprite"] = "building_nowhere"; },
                "Buildings/Warehouse", "sprite 'building_nowhere' cannot be read"},
        BadCase{"SpriteOutsideTheFolder",
                [](Json& j) { (*findObject(j["objects"], "Showroom"))["sprite"] = "../map"; },
                "Buildings/Showroom", "is not a sprite name"},
        BadCase{"MisspeltField",
                [](Json& j) {
                    (*findObject(j["objects"], "Ramp3"))["postion"] = Json::array({1, 2});
                },
                "Workshop/Ramp3", "unknown field 'postion'"},
        BadCase{"RampWithoutPillar",
                [](Json& j) {
                    Json& kids = j["templates"]["Ramp"]["children"];
                    kids.erase(kids.begin());
                },
                "Workshop/Ramp1", "needs a child 'ExtraPillar'"},
        BadCase{"SevenSpots",
                [](Json& j) {
                    Json& lot = findObject(j["objects"], "ParkingLot")->at("children");
                    lot.erase(lot.end() - 1);
                },
                "ParkingSpot8", "needs 8"},
        BadCase{"TwoTrucks",
                [](Json& j) {
                    j["objects"].push_back({{"name", "Truck"}, {"sprite", "truck_small"}});
                },
                "Road/TruckPath/Truck", "2 objects of this name"},
        BadCase{"ColliderWithoutSprite",
                [](Json& j) { (*findObject(j["objects"], "Road"))["collider"] = true; }, "Road",
                "has no sprite"},
        BadCase{"BadColour", [](Json& j) { (*findObject(j["objects"], "TruckBig"))["tint"] = "#12"; },
                "Road/TruckBigPath/TruckBig", "tint must be"},
        BadCase{"TappableWithoutCollider",
                [](Json& j) { (*findObject(j["objects"], "Showroom"))["collider"] = false; },
                "Buildings/Showroom", "needs a collider"},
        BadCase{"UnknownTemplate",
                [](Json& j) { (*findObject(j["objects"], "ParkingSpot2"))["template"] = "Spot"; },
                "ParkingLot/ParkingSpot2", "no template 'Spot'"},
        BadCase{"CameraWithoutItsMap",
                [](Json& j) {
                    (*findObject(j["objects"], "Main Camera"))["cameraController"]["map"] = "Nowhere";
                },
                "Main Camera", "map 'Nowhere'"},
        BadCase{"ZeroScale", [](Json& j) { (*findObject(j["objects"], "TasksBoard"))["scale"] = 0; },
                "Buildings/TasksBoard", "scale of 0"},
        BadCase{"NoObjects", [](Json& j) { j.erase("objects"); }, "", "\"objects\" must be a list"},
        // Numbers no float or 32-bit order holds: refused, not made into an endless or wrapped one.
        BadCase{"ScaleBeyondAFloat",
                [](Json& j) {
                    (*findObject(j["objects"], "Warehouse"))["scale"] = Json::array({1, 1e39});
                },
                "Buildings/Warehouse", "scale must be a finite number"},
        BadCase{"AHugeFieldNameIsQuotedByItsStart",
                [](Json& j) { (*findObject(j["objects"], "Road"))[std::string(100000, 'x')] = 1; }, "Road",
                "... (100000 bytes)'"},
        BadCase{"SortingOrderBeyond32Bits",
                [](Json& j) { (*findObject(j["objects"], "Map"))["sortingOrder"] = 4294967296LL; }, "Map",
                "sortingOrder is outside"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(YardSceneTest, AFileThatIsNotJsonOrNotThereSaysWhereAndBuildsNothing) {
    const auto file = dir / "broken.json";
    std::ofstream(file) << "{\n  \"objects\": [ }\n";
    YardSceneOptions o;
    o.file = file;
    try {
        buildYardScene(scene, o);
        FAIL();
    } catch (const YardSceneError& e) {
        EXPECT_EQ(e.object(), "");
        EXPECT_NE(e.message().find("line 2"), std::string::npos) << e.what();
    }
    o.file = dir / "missing.json";
    try {
        buildYardScene(scene, o);
        FAIL();
    } catch (const YardSceneError& e) {
        EXPECT_NE(e.message().find("cannot be read"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene.objectCount(), 0u);
}

} // namespace
