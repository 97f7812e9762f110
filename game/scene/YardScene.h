#pragma once
// The salvage yard as the level designer placed it, built from assets/scene/yard.json: the map
// (which bounds the camera), the road with the two trucks on their paths, the parking lot with
// its spots, the workshop with its ramps, the ten buildings, the main camera with the touch
// camera, and the popups' canvas. The feature code then finds its objects here by name and
// field.
//
// Each tappable object names the class that answers its taps ("controller": "RampController").
// The game hands buildYardScene a factory per class; an object whose class has no factory yet
// gets the plain world-object base, so that it is tapped, flashes and logs like the others.
//
// The whole file is read and checked before anything is made, so a bad file leaves the scene
// untouched and throws one YardSceneError naming the file and the object.
#include "engine/scene/Forward.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rm {
class Camera2D;
class SpriteRenderer;
namespace ui {
class CameraController;
class EventSystem;
class Physics2DRaycaster;
} // namespace ui
} // namespace rm

namespace rm::game {

// Adds the named class to a placed object and returns it (a BaseController, for taps).
using ControllerFactory = std::function<Component*(GameObject&)>;

struct YardSceneOptions {
    // Empty: <assets>/scene/yard.json of Paths::current().
    std::filesystem::path file;
    std::map<std::string, ControllerFactory, std::less<>> controllers;
};

class YardScene {
  public:
    static constexpr int kMinParkingSpots = 8;
    static constexpr int kMinRamps = 5;
    static constexpr const char* kBuildings[] = {
        "Warehouse",  "SellVehicleParts", "VehiclePress", "Showroom",           "RepairInstitute",
        "WaterTower", "CementFactory",    "SolarPanels",  "ManufactureFactory", "TasksBoard"};
    // The translation key of each building's name, shown over it on hover and after a tap; in
    // the order of kBuildings.
    static constexpr const char* kBuildingNameKeys[] = {
        "warehouse",           "parts_shop",  "vehicle_press",  "showroom",
        "repair_institute",    "water_tower", "cement_factory", "solar_panels",
        "manufacture_factory", "tasks_board"};
    static_assert(std::size(kBuildingNameKeys) == std::size(kBuildings), "one name per building");
    static constexpr const char* kPartPictures[] = {"goEngine", "goBattery", "goRims",
                                                    "goBrakes", "goWindows", "goFluid"};

    // The default layout file under an assets folder.
    static std::filesystem::path defaultFile(const std::filesystem::path& assetsDir);

    YardScene(Scene& scene);
    // Takes its raycaster off the event system; destroy it before the scene.
    ~YardScene();
    YardScene(const YardScene&) = delete;
    YardScene& operator=(const YardScene&) = delete;

    std::filesystem::path file;

    GameObject* map = nullptr;
    SpriteRenderer* mapSprite = nullptr;
    GameObject* road = nullptr;
    GameObject* truckPath = nullptr;
    GameObject* truck = nullptr;
    GameObject* truckBigPath = nullptr;
    GameObject* truckBig = nullptr;
    std::vector<GameObject*> parkingSpots;                     // ParkingSpot1, 2, ... in that order
    std::vector<GameObject*> ramps;                            // Ramp1, 2, ...
    std::map<std::string, GameObject*, std::less<>> buildings; // by the names of kBuildings
    GameObject* camera = nullptr;
    Camera2D* mainCamera = nullptr;
    ui::CameraController* cameraController = nullptr;
    GameObject* canvasUI = nullptr;

    // Every object built, by its path in the layout ("Workshop/Ramp3/BuyButton").
    std::map<std::string, GameObject*, std::less<>> objects;
    GameObject* object(std::string_view path) const;

    // The scene's event system: made here unless the scene had one. Pointer events reach world
    // objects through raycaster, so a click that is not a touch still reaches OnPointerClick.
    ui::EventSystem* events() const { return events_; }

  private:
    friend std::unique_ptr<YardScene> buildYardScene(Scene&, const YardSceneOptions&);
    Scene& scene_;
    std::unique_ptr<ui::EventSystem> ownEvents_;
    ui::EventSystem* events_ = nullptr;
    std::unique_ptr<ui::Physics2DRaycaster> raycaster_;
};

// Builds the yard into `scene` (started or not: the objects wake once they are all wired).
// Throws YardSceneError on any fault of the file; the scene is then unchanged.
std::unique_ptr<YardScene> buildYardScene(Scene& scene, const YardSceneOptions& options = {});

} // namespace rm::game
