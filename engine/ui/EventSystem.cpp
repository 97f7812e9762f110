#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <exception>

namespace rm::ui {
namespace {

// The first object from `o` up that has an enabled component implementing I.
template <class I> GameObject* handlerOf(GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->destroyRequested() || !o->activeInHierarchy())
            continue;
        for (const auto& up : o->components())
            if (up->isActiveAndEnabled() && dynamic_cast<I*>(up.get()))
                return o;
    }
    return nullptr;
}

// Calls every enabled component of `o` that implements I. A handler that throws (a failed
// database read ends the player's action) is logged and the frame goes on.
template <class I, class F> bool execute(GameObject* o, F&& call) {
    if (!o)
        return false;
    std::vector<Component*> list;
    for (const auto& up : o->components())
        list.push_back(up.get());
    bool any = false;
    for (Component* c : list) {
        if (!c->isActiveAndEnabled())
            continue;
        auto* h = dynamic_cast<I*>(c);
        if (!h)
            continue;
        any = true;
        try {
            call(*h);
        } catch (const std::exception& e) {
            log::error("A pointer handler on '{}' failed: {}", o->name(), e.what());
        } catch (...) {
            log::error("A pointer handler on '{}' failed", o->name());
        }
    }
    return any;
}

} // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
    scene_.addSystem(this);
    scene_.setService<EventSystem>(this);
}

EventSystem::~EventSystem() {
    scene_.removeSystem(this);
    if (scene_.service<EventSystem>() == this)
        scene_.setService<EventSystem>(nullptr);
}

EventSystem* EventSystem::of(Scene& scene) {
    return scene.service<EventSystem>();
}

GameObject* EventSystem::raycastUI(Vec2 screen) {
    Canvas::inDrawOrder(scene_, canvases_);
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        tree_.build(**c);
        LayoutRebuilder::run(tree_);
        tree_.computeGeometry();
        const auto& nodes = tree_.nodes();
        for (size_t i = nodes.size(); i-- > 0;) {
            const auto& n = nodes[i];
            if (n.graphicsCount == 0)
                continue;
            if (n.clipped && !n.clip.contains(screen))
                continue;
            for (unsigned k = n.graphicsCount; k-- > 0;) {
                Graphic* g = tree_.graphic(n.graphicsBegin + k);
                if (g->raycastTarget && g->hitTest(screen, n.geometry))
                    return n.object;
            }
        }
    }
    return nullptr;
}

EventSystem::Hit EventSystem::raycast(Vec2 screen) {
    if (GameObject* o = raycastUI(screen))
        return {o, true};
    for (PointerRaycaster* r : std::vector<PointerRaycaster*>(raycasters_))
        if (GameObject* o = r->raycast(scene_, screen))
            return {o, false};
    return {};
}

EventSystem::Pointer& EventSystem::pointerFor(int id) {
    for (auto& p : pointers_)
        if (p.data.pointerId == id)
            return p;
    pointers_.emplace_back();
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

const PointerEventData* EventSystem::pointer(int id) const {
    for (const auto& p : pointers_)
        if (p.data.pointerId == id)
            return &p.data;
    return nullptr;
}

bool EventSystem::isPointerOverUI(int id) const {
    for (const auto& p : pointers_)
        if (p.data.pointerId == id)
            return p.overUI;
    return false;
}

// The handlers read plain pointers; refresh them from the weak ones, which know whether the
// objects still exist.
void EventSystem::refresh(Pointer& p) {
    p.data.pointerPress = p.press.get();
    p.data.rawPointerPress = p.rawPress.get();
    p.data.pointerDrag = p.drag.get();
    p.data.pointerEnter = p.hovered.empty() ? nullptr : p.hovered.front().get();
}

void EventSystem::updateHover(Pointer& p, GameObject* target) {
    std::vector<GameObject*> chain;
    for (GameObject* o = target; o; o = o->parent())
        chain.push_back(o);
    auto inChain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    std::vector<WeakRef<GameObject>> old = p.hovered;
    refresh(p); // pointerEnter still reads the old target during the exits
    for (const auto& ref : old) {
        GameObject* o = ref.get();
        if (o && !inChain(o))
            execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    p.hovered.clear();
    for (GameObject* o : chain)
        p.hovered.emplace_back(o);
    refresh(p);
    for (GameObject* o : chain) {
        bool was =
            std::any_of(old.begin(), old.end(), [&](const WeakRef<GameObject>& r) { return r.get() == o; });
        if (!was)
            execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    }
}

void EventSystem::press(Pointer& p, const Hit& hit) {
    p.data.pressPosition = p.data.position;
    p.data.delta = {};
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.useDragThreshold = true;
    GameObject* target = hit.object;
    GameObject* down = handlerOf<IPointerDownHandler>(target);
    p.rawPress = WeakRef<GameObject>(target);
    p.press = WeakRef<GameObject>(down ? down : handlerOf<IPointerClickHandler>(target));
    p.drag = WeakRef<GameObject>(handlerOf<IDragHandler>(target));
    refresh(p);
    if (down)
        execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    if (GameObject* d = p.drag.get()) {
        refresh(p);
        execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
    }
}

void EventSystem::move(Pointer& p) {
    float moved = (p.data.position - p.data.pressPosition).length();
    if (moved > dragThreshold)
        p.data.eligibleForClick = false; // a drag, not a tap
    // Leaving the pressed object ends the chance of a click, even if the finger comes back.
    if (GameObject* pressed = p.press.get()) {
        GameObject* under = p.hovered.empty() ? nullptr : p.hovered.front().get();
        bool inside = false;
        for (GameObject* o = under; o; o = o->parent())
            if (o == pressed)
                inside = true;
        if (!inside)
            p.data.eligibleForClick = false;
    }
    GameObject* drag = p.drag.get();
    if (!drag)
        return;
    refresh(p);
    if (!p.data.dragging && (!p.data.useDragThreshold || moved >= dragThreshold)) {
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
        p.data.dragging = true;
        GameObject* pressed = p.press.get();
        if (pressed && pressed != drag) {
            // The list takes the finger from the row it began on: that row is let go.
            refresh(p);
            execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            p.press.reset();
            p.rawPress.reset();
        }
    }
    if (p.data.dragging && (p.data.delta.x != 0 || p.data.delta.y != 0)) {
        refresh(p);
        execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void EventSystem::release(Pointer& p, const Hit& hit, bool cancelled) {
    refresh(p);
    GameObject* pressed = p.press.get();
    if (pressed)
        execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    GameObject* clickTarget = handlerOf<IPointerClickHandler>(hit.object);
    if (!cancelled && pressed && pressed == clickTarget && p.data.eligibleForClick) {
        refresh(p);
        execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    } else if (!cancelled && p.data.dragging) {
        if (GameObject* drop = handlerOf<IDropHandler>(hit.object))
            execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(p.data); });
    }
    if (GameObject* drag = p.drag.get(); drag && p.data.dragging) {
        refresh(p);
        execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    }
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.press.reset();
    p.rawPress.reset();
    p.drag.reset();
    // A finger that lifts is no longer over anything.
    updateHover(p, nullptr);
    p.released = true;
}

void EventSystem::processMouse() {
    const Input& in = scene_.input();
    Pointer* mouse = nullptr;
    for (auto& p : pointers_)
        if (p.data.pointerId == PointerEventData::kMouse)
            mouse = &p;
    if (!in.mousePresent()) {
        if (mouse) {
            updateHover(*mouse, nullptr);
            mouse->overUI = false;
        }
        return;
    }
    Pointer& p = pointerFor(PointerEventData::kMouse);
    p.seen = true;
    Vec2 pos = in.mousePosition();
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    Hit hit = raycast(pos);
    p.overUI = hit.ui;
    updateHover(p, hit.object);
    Vec2 wheel = in.mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        p.data.scrollDelta = wheel;
        refresh(p);
        if (GameObject* s = handlerOf<IScrollHandler>(hit.object))
            execute<IScrollHandler>(s, [&](IScrollHandler& h) { h.OnScroll(p.data); });
        p.data.scrollDelta = {};
    }
}

void EventSystem::preUpdate(Scene&) {
    std::erase_if(pointers_, [](const Pointer& p) { return p.released; });
    for (auto& p : pointers_)
        p.seen = false;

    for (const Touch& t : scene_.input().touches()) {
        if (t.phase == TouchPhase::Began) {
            Pointer& p = pointerFor(t.fingerId);
            if (p.press || p.drag)
                release(p, raycast(p.data.position), true); // a lost release
            p = Pointer{};
            p.data.pointerId = t.fingerId;
            p.seen = true;
            p.data.position = t.position;
            Hit hit = raycast(t.position);
            p.overUI = hit.ui;
            updateHover(p, hit.object);
            press(p, hit);
            continue;
        }
        Pointer* found = nullptr;
        for (auto& p : pointers_)
            if (p.data.pointerId == t.fingerId)
                found = &p;
        if (!found)
            continue; // began before this system was there
        Pointer& p = *found;
        p.seen = true;
        p.data.delta = t.position - p.data.position;
        p.data.position = t.position;
        Hit hit = raycast(t.position);
        p.overUI = hit.ui;
        if (t.phase == TouchPhase::Canceled) {
            release(p, hit, true);
            continue;
        }
        updateHover(p, hit.object);
        move(p);
        if (t.phase == TouchPhase::Ended)
            release(p, hit, false);
    }

    processMouse();

    // A finger the input no longer reports (focus lost mid-press) is let go without a click.
    for (auto& p : pointers_)
        if (!p.seen && !p.released && p.data.pointerId != PointerEventData::kMouse) {
            release(p, {}, true);
            p.overUI = false;
        }
}

bool EventSystem::simulateClick(GameObject* target) {
    if (!target || target->destroyRequested() || !target->activeInHierarchy())
        return false;
    GameObject* clickable = handlerOf<IPointerClickHandler>(target);
    if (!clickable)
        return false;
    for (const auto& up : clickable->components())
        if (auto* s = dynamic_cast<Selectable*>(up.get());
            s && up->isActiveAndEnabled() && !s->isInteractable())
            return false;
    PointerEventData e;
    e.pointerId = PointerEventData::kSimulated;
    e.simulated = true;
    if (auto* rt = target->getComponent<RectTransform>())
        e.position = rt->rect().center();
    e.pressPosition = e.position;
    e.eligibleForClick = true;
    e.pointerEnter = target;
    e.rawPointerPress = target;
    GameObject* down = handlerOf<IPointerDownHandler>(target);
    e.pointerPress = down ? down : clickable;
    WeakRef<GameObject> downRef(down), clickRef(clickable);
    if (down)
        execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (GameObject* d = downRef.get())
        execute<IPointerUpHandler>(d, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    else if (GameObject* c = clickRef.get())
        execute<IPointerUpHandler>(c, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (GameObject* c = clickRef.get())
        execute<IPointerClickHandler>(c, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    return true;
}

} // namespace rm::ui
