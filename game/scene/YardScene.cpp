/*
 * Makes the yard's scene objects from a checked YardLayout and returns a YardScene that points at
 * them. buildYardScene reads the whole layout first, so a faulty file throws before the scene has
 * gained an object. Maker then creates the objects, parents before children, and a second step
 * wires the touch cameras and switches off inactive objects. The yard's fields are filled by name
 * from what was made, relying on the layout's checks. Last, a raycaster is registered with the
 * event system, and the destructor removes it again.
 */
#include "game/scene/YardScene.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/scene/YardLayout.h"
#include "ui/camera/CameraController.h"
#include "ui/world/BaseController.h"
#include "ui/world/BuildingNameTag.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace rm::game {

namespace {

// ---------------------------------------------------------------------------------------------
// Making the objects.

class Maker {
  public:
    // Call make() with the top-level objects, then finish() once. In between, Maker keeps pointers
    // to entries of the layout, so the layout must stay alive and unmoved until finish() is done.
    Maker(Scene& scene, YardScene& yard, const YardSceneOptions& options)
        : scene_(scene), yard_(yard), options_(options) {}

    void make(const std::vector<PlacedObject>& list, GameObject* parent) {
        for (const PlacedObject& s : list)
            make(s, parent);
    }

    void finish() {
        // The touch camera reads the map's bounds when it wakes; everything it points at is
        // made by now.
        for (auto& [placed, object] : cameras_) {
            const TouchCameraLayout& c = *placed->cameraController;
            GameObject* mapObject = first(c.map);
            auto* cc = object->addComponent<ui::CameraController>();
            cc->cam = object->getComponent<Camera2D>();
            // A name that matches nothing leaves the renderer null. For "Main Camera" the layout's
            // checks have already shown that its map exists and has a sprite.
            cc->mapRenderer = mapObject ? mapObject->getComponent<SpriteRenderer>() : nullptr;
            // Only values the file gives are written; the others keep what CameraController starts
            // with.
            if (c.zoomMin)
                cc->zoomMin = *c.zoomMin;
            if (c.zoomMax)
                cc->zoomMax = *c.zoomMax;
            if (c.zoomMinBound)
                cc->ZoomMinBound = *c.zoomMinBound;
            if (c.zoomMaxBound)
                cc->ZoomMaxBound = *c.zoomMaxBound;
            if (c.dragThreshold)
                cc->dragThreshold = *c.dragThreshold;
        }
        // Comes last but still within the caller's DeferAwake scope, so these objects are already
        // off when the others are allowed to wake.
        for (const auto& [placed, object] : inactive_)
            object->setActive(false);
    }

    GameObject* first(std::string_view name) const {
        for (GameObject* o : made_)
            if (o->name() == name)
                return o;
        return nullptr;
    }

  private:
    // Makes one object, its components and then its children. Whatever depends on objects that may
    // come later in the layout is only noted here and left to finish().
    void make(const PlacedObject& s, GameObject* parent) {
        GameObject* o = scene_.createObject(s.name, parent);
        // Paths are unique, since siblings differ in name and names hold no slash, so emplace()
        // does not meet a key that is already there.
        yard_.objects.emplace(s.path, o);
        made_.push_back(o);
        Transform& t = o->transform();
        t.localPosition = s.position;
        t.localScale = s.scale;
        t.localEulerAngles = s.rotation;

        if (s.sprite) {
            auto* sr = o->addComponent<SpriteRenderer>(*s.sprite);
            sr->sortingOrder = s.sortingOrder;
            if (s.color)
                sr->color = *s.color;
        }
        if (s.collider != PlacedObject::Collider::None) {
            auto* box = o->addComponent<BoxCollider2D>();
            // A collider taken from the sprite is added without size or offset; only an explicit
            // box writes them.
            if (s.collider == PlacedObject::Collider::Box) {
                box->size = s.colliderSize;
                box->offset = s.colliderOffset;
            }
        }
        if (s.camera) {
            auto* cam = o->addComponent<Camera2D>();
            cam->orthographicSize = s.camera->size;
            cam->backgroundColor = s.camera->background;
        }
        if (s.cameraController)
            cameras_.emplace_back(&s, o);
        if (s.canvas)
            o->addComponent<ui::Canvas>()->sortOrder = s.canvas->sortOrder;
        if (s.progressBar)
            progressBar(*s.progressBar, o);
        if (s.worldLabel)
            worldLabel(*s.worldLabel, o);
        // Runs after the sprite and collider are in place, so a controller factory finds both on
        // the object. The children are made afterwards, so a factory must not look for them.
        if (s.controller)
            controller(s, *o);

        make(s.children, o);
        if (!s.active)
            inactive_.emplace_back(&s, o);
    }

    // Puts a world-space canvas on the object itself, lets ui::Builder make the bar's parts, and
    // then dresses those parts by name.
    void progressBar(const ProgressBarLayout& b, GameObject* o) {
        auto* canvas = o->addComponent<ui::Canvas>();
        canvas->renderMode = ui::Canvas::RenderMode::WorldSpace;
        ui::Builder bar = ui::Builder::on(o).size(b.size.x, b.size.y);
        bar.progressBar(0, 1, 0, Color::white(), Color::white());
        auto skin = [&](const char* child, const std::string& sprite) {
            GameObject* part = o->findDeep(child);
            auto* img = part ? part->getComponent<ui::Image>() : nullptr;
            // A part the layout gives no picture for keeps the look the builder gave it, and its
            // border is left alone too.
            if (!img || sprite.empty())
                return;
            img->setSprite(sprite);
            img->setBorder(b.border[0], b.border[1], b.border[2], b.border[3]);
        };
        // These names have to match the ones ui::Builder gives its parts: a part that is not found
        // is passed over without a message.
        skin("Background", b.back);
        skin("Fill", b.fill);
    }

    void worldLabel(const WorldLabelLayout& l, GameObject* o) {
        auto* label = o->addComponent<ui::WorldLabel>();
        label->setFontSize(l.fontSize);
        label->setBold(l.bold);
        label->setIcon(l.icon);
        // setColors() takes both colours at once, so when the layout gives one, the theme supplies
        // the other. With neither given, the label's own colours stay.
        if (l.background || l.textColor) {
            const Theme& theme = Theme::of(scene_);
            label->setColors(l.background.value_or(theme.surface), l.textColor.value_or(theme.text));
        }
    }

    void controller(const PlacedObject& s, GameObject& o) {
        Component* c = nullptr;
        // An entry whose function is empty counts as no entry and gets the plain base below. A
        // factory that returns null does not: it is logged and the object stays without a
        // controller.
        if (auto f = options_.controllers.find(*s.controller); f != options_.controllers.end() && f->second) {
            c = f->second(o);
            if (!c)
                log::warn("yard: the {} factory made nothing for {}; it answers no taps", *s.controller,
                          s.path);
        } else {
            // Until the feature that owns the class lands, the object is still tapped, flashes
            // and logs through the common base.
            if (missing_.insert(*s.controller).second)
                log::info(
                    "yard: {} is not built yet; its objects answer taps with the plain world-object base",
                    *s.controller);
            c = o.addComponent<ui::BaseController>();
        }
        // A factory may return a component that is not a BaseController, or null; the cast then
        // gives null and the tint is skipped.
        if (auto* b = dynamic_cast<ui::BaseController*>(c); b && s.tint)
            b->tintColor = *s.tint;
    }

    Scene& scene_;
    YardScene& yard_;
    const YardSceneOptions& options_;
    std::vector<std::pair<const PlacedObject*, GameObject*>> cameras_;
    std::vector<std::pair<const PlacedObject*, GameObject*>> inactive_;
    std::set<std::string, std::less<>> missing_;
    // Every object made, depth first in the layout's order: the first of a name is the one
    // the checks of the layout found.
    std::vector<GameObject*> made_;
};

} // namespace

std::filesystem::path YardScene::defaultFile(const std::filesystem::path& assetsDir) {
    return assetsDir / "scene" / "yard.json";
}

YardScene::YardScene(Scene& scene) : scene_(scene) {}

YardScene::~YardScene() {
    // The event system was given a plain pointer to the raycaster, so it is taken back while the
    // raycaster still exists. A yard whose building stopped early has not registered one, hence
    // the test.
    if (raycaster_ && events_)
        events_->removeRaycaster(raycaster_.get());
}

// Takes the full path, such as "Ramp1/Slider", and returns null if there is none. This is how
// children with repeated names are told apart.
GameObject* YardScene::object(std::string_view path) const {
    auto it = objects.find(path);
    return it == objects.end() ? nullptr : it->second;
}

std::unique_ptr<YardScene> buildYardScene(Scene& scene, const YardSceneOptions& options) {
    const std::filesystem::path file =
        options.file.empty() ? YardScene::defaultFile(Paths::current().assetsDir()) : options.file;

    // Must outlive the calls to `maker` below, which keeps pointers into it.
    const YardLayout layout = YardLayout::Read(file);
    const std::vector<PlacedObject>& roots = layout.roots;

    auto yard = std::make_unique<YardScene>(scene);
    yard->file = file;
    Maker maker(scene, *yard, options);
    {
        // Every object is wired before any of them wakes, as a scene loaded from disk would be.
        Scene::DeferAwake defer(scene);
        maker.make(roots, nullptr);
        maker.finish();
    }
    auto named = [&maker](std::string_view name) { return maker.first(name); };

    // The results are used without a null test from here on, because Checker has refused any
    // layout that lacks these objects or their components.
    yard->map = named("Map");
    yard->mapSprite = yard->map->getComponent<SpriteRenderer>();
    yard->road = named("Road");
    yard->truckPath = named("TruckPath");
    yard->truck = named("Truck");
    yard->truckBigPath = named("TruckBigPath");
    yard->truckBig = named("TruckBig");
    // Counts up until a number is missing, the same rule by which the layout's check counted them.
    for (int i = 1; GameObject* s = named("ParkingSpot" + std::to_string(i)); ++i)
        yard->parkingSpots.push_back(s);
    for (int i = 1; GameObject* r = named("Ramp" + std::to_string(i)); ++i)
        yard->ramps.push_back(r);
    for (const char* b : YardScene::kBuildings)
        yard->buildings.emplace(b, named(b));
    {
        // Each building's name over its roof; the tags wake with the rest of the yard.
        Scene::DeferAwake defer(scene);
        // The two arrays run in parallel: entry i of kBuildingNameKeys is the name shown over
        // building i, so they must be kept in the same order and length.
        for (size_t i = 0; i < std::size(YardScene::kBuildings); ++i)
            if (GameObject* b = named(YardScene::kBuildings[i]))
                ui::BuildingNameTag::AddTo(*b, YardScene::kBuildingNameKeys[i]);
    }
    ui::BuildingNameTag::ReportShown(scene, yard->map);
    yard->camera = named("Main Camera");
    yard->mainCamera = yard->camera->getComponent<Camera2D>();
    yard->cameraController = yard->camera->getComponent<ui::CameraController>();
    yard->canvasUI = named("CanvasUI");

    // An event system the scene already has is shared. Only if there is none does the yard make
    // one, which it then owns through ownEvents_.
    yard->events_ = ui::EventSystem::of(scene);
    if (!yard->events_) {
        yard->ownEvents_ = std::make_unique<ui::EventSystem>(scene);
        yard->events_ = yard->ownEvents_.get();
    }
    yard->raycaster_ = std::make_unique<ui::Physics2DRaycaster>();
    yard->events_->addRaycaster(yard->raycaster_.get());
    return yard;
}

} // namespace rm::game
