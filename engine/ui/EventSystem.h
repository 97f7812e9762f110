#pragma once
// Delivers the scene's pointers to the user interface. Each frame, before any Update, it reads
// the touches (press, move, release; finger ids as pointer ids) and the mouse (hover and the
// wheel, pointer id PointerEventData::kMouse), hit-tests them against the canvases and sends
// the handler interfaces of PointerHandlers.h to the topmost raycast target and its parents.
// Drawing order decides what is on top: canvas sortOrder, then tree order, later siblings
// over earlier ones; inactive objects and graphics without raycastTarget are not hit.
//
// Where the interface has nothing under a pointer, the raycasters added with addRaycaster are
// asked in turn (the world, say), and their hit gets the same events; isPointerOverUI stays
// false for those.
//
// One per scene: it registers itself as the scene's system and as its EventSystem service, and
// must not outlive the scene (declare it after the scene it serves).
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace rm::ui {

// Something other than the interface that pointers can land on.
class PointerRaycaster {
  public:
    virtual ~PointerRaycaster() = default;
    // The object under a screen point (bottom-left pixels), or null.
    virtual GameObject* raycast(Scene& scene, Vec2 screen) = 0;
};

class EventSystem : public SceneSystem {
  public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The scene's event system, or null.
    static EventSystem* of(Scene& scene);

    // Screen pixels a press may move and still click; beyond it, a drag begins.
    float dragThreshold = 10;

    void preUpdate(Scene& scene) override;

    // True when that pointer (finger id, or PointerEventData::kMouse) is over a raycast
    // target of the interface, as of this frame.
    bool isPointerOverUI(int pointerId) const;
    // The state of a pointer seen this frame, or null.
    const PointerEventData* pointer(int pointerId) const;

    // The topmost interface raycast target at a screen point, or null.
    GameObject* raycastUI(Vec2 screen);

    // Presses a widget as the player would: down, up and click through the same handlers,
    // at the centre of its rectangle. Returns false, sending nothing, when the object is
    // missing or inactive, has no click handler on it or above it, or that handler's
    // widget is not interactable.
    bool simulateClick(GameObject* target);

    void addRaycaster(PointerRaycaster* r) { raycasters_.push_back(r); }
    void removeRaycaster(PointerRaycaster* r) { std::erase(raycasters_, r); }

  private:
    struct Pointer {
        PointerEventData data;
        WeakRef<GameObject> press, rawPress, drag;
        std::vector<WeakRef<GameObject>> hovered; // the target, then its parents
        bool overUI = false;
        bool released = false; // ended this frame; forgotten at the next
        bool seen = false;
    };
    struct Hit {
        GameObject* object = nullptr;
        bool ui = false;
    };

    Hit raycast(Vec2 screen);
    Pointer& pointerFor(int id);
    void refresh(Pointer& p);
    void updateHover(Pointer& p, GameObject* target);
    void press(Pointer& p, const Hit& hit);
    void move(Pointer& p);
    void release(Pointer& p, const Hit& hit, bool cancelled);
    void processMouse();

    Scene& scene_;
    std::vector<Pointer> pointers_;
    std::vector<PointerRaycaster*> raycasters_;
    std::vector<Canvas*> canvases_;
    UiTree tree_;
};

} // namespace rm::ui
