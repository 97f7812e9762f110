#include "game/driver/DriverWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/driver/WidgetPath.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <unordered_map>

namespace rm::driver {

namespace {

// The keys of `objects` (all under `root`) as labelTexts describes them.
std::vector<std::string> keysFor(const GameObject& root, const std::vector<const GameObject*>& objects) {
    auto parentKey = [&root](const GameObject& o) {
        const GameObject* parent = o.parent();
        return parent && &o != &root ? parent->name() + "/" + o.name() : o.name();
    };
    std::unordered_map<std::string, int> names, keys;
    for (const GameObject* o : objects)
        ++names[o->name()];
    for (const GameObject* o : objects)
        if (names[o->name()] > 1)
            ++keys[parentKey(*o)];

    std::vector<std::string> out;
    std::unordered_map<std::string, int> used;
    for (const GameObject* o : objects) {
        std::string key = o->name();
        if (names[key] > 1) {
            key = parentKey(*o);
            if (keys[key] > 1)
                key += fmt::format("#{}", ++used[key]);
        }
        out.push_back(std::move(key));
    }
    return out;
}

template <class W>
void collect(const GameObject& root, std::vector<const GameObject*>& objects, std::vector<W*>& widgets) {
    for (W* w : root.getComponentsInChildren<W>())
        if (w->isActiveAndEnabled()) {
            objects.push_back(&w->gameObject());
            widgets.push_back(w);
        }
}

} // namespace

std::vector<std::pair<std::string, std::string>> labelTexts(const GameObject& root) {
    std::vector<const GameObject*> objects;
    std::vector<ui::Label*> labels;
    collect(root, objects, labels);
    std::vector<std::string> keys = keysFor(root, objects);
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < labels.size(); ++i)
        out.emplace_back(std::move(keys[i]), labels[i]->text());
    return out;
}

std::vector<std::pair<std::string, WidgetValue>> widgetValues(const GameObject& root) {
    std::vector<const GameObject*> objects;
    std::vector<ui::Toggle*> toggles;
    std::vector<ui::Slider*> sliders;
    std::vector<ui::Dropdown*> dropdowns;
    collect(root, objects, toggles);
    collect(root, objects, sliders);
    collect(root, objects, dropdowns);
    std::vector<std::string> keys = keysFor(root, objects);
    std::vector<std::pair<std::string, WidgetValue>> out;
    size_t k = 0;
    for (ui::Toggle* t : toggles)
        out.emplace_back(std::move(keys[k++]), WidgetValue{t->isOn()});
    for (ui::Slider* s : sliders)
        out.emplace_back(std::move(keys[k++]), WidgetValue{s->value()});
    for (ui::Dropdown* d : dropdowns)
        out.emplace_back(std::move(keys[k++]), WidgetValue{d->value()});
    return out;
}

std::vector<std::string> disabledButtons(const GameObject& root) {
    std::vector<const GameObject*> objects;
    std::vector<ui::Button*> buttons;
    collect(root, objects, buttons);
    std::vector<std::string> keys = keysFor(root, objects);
    std::vector<std::string> out;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!buttons[i]->interactable())
            out.push_back(std::move(keys[i]));
    return out;
}

namespace {

// Why the player could not press this widget now, or empty.
std::string whyNotPressable(const ui::Selectable& widget) {
    if (!widget.interactable())
        return "is not interactable";
    if (!widget.isActiveAndEnabled())
        return "is disabled";
    return {};
}

} // namespace

namespace {

template <class W> bool usableWidget(const GameObject& object) {
    const W* w = object.getComponent<W>();
    return w && w->isInteractable();
}

// Every object named `name` at or below `from`, depth first in sibling order.
void named(GameObject& from, const std::string& name, std::vector<GameObject*>& out) {
    if (from.name() == name)
        out.push_back(&from);
    for (GameObject* child : from.children())
        named(*child, name, out);
}

bool shown(const GameObject& o) {
    return o.activeInHierarchy() && !o.destroyRequested();
}

// The first of `candidates` that is shown and passes `usable`, else the first shown, else the
// first not on its way out, else the first.
GameObject* choose(const std::vector<GameObject*>& candidates,
                   const std::function<bool(const GameObject&)>& usable) {
    for (GameObject* o : candidates)
        if (shown(*o) && usable(*o))
            return o;
    for (GameObject* o : candidates)
        if (shown(*o))
            return o;
    for (GameObject* o : candidates)
        if (!o->destroyRequested())
            return o;
    return candidates.empty() ? nullptr : candidates.front();
}

// The rows of a list as the player sees them: the shown children of its scroll view's content,
// or of the object itself.
std::vector<GameObject*> rowsOf(GameObject& list) {
    GameObject* holder = &list;
    if (auto* scroll = list.getComponent<ui::ScrollRect>())
        if (ui::RectTransform* content = scroll->content())
            holder = &content->gameObject();
    std::vector<GameObject*> rows;
    for (GameObject* child : holder->children())
        if (shown(*child))
            rows.push_back(child);
    return rows;
}

// A label's text with its markup left out: the words, a line break read as a blank.
std::string shownWords(const std::string& text) {
    std::string words;
    for (const ui::RichRun& run : ui::parseRichText(text))
        if (run.kind == ui::RichRun::Kind::Text)
            words += run.text;
        else if (run.kind == ui::RichRun::Kind::LineBreak)
            words += ' ';
    const size_t first = words.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return words.substr(first, words.find_last_not_of(' ') + 1 - first);
}

bool showsText(const GameObject& row, const std::string& text) {
    for (ui::Label* label : row.getComponentsInChildren<ui::Label>())
        if (label->isActiveAndEnabled() && (label->text() == text || shownWords(label->text()) == text))
            return true;
    return false;
}

std::string written(const WidgetPath::Step& step) {
    return step.kind == WidgetPath::Step::Kind::Label ? "[" + step.text + "]" : step.text;
}

} // namespace

bool usableAs(const GameObject& object, WidgetKind kind) {
    if (!shown(object))
        return false;
    switch (kind) {
    case WidgetKind::Button:
        return usableWidget<ui::Button>(object);
    case WidgetKind::Toggle:
        return usableWidget<ui::Toggle>(object);
    case WidgetKind::Slider:
        return usableWidget<ui::Slider>(object);
    case WidgetKind::Dropdown:
        return usableWidget<ui::Dropdown>(object);
    }
    return false;
}

GameObject* findWidget(GameObject& root, const WidgetPath& path, WidgetKind kind, std::string& why) {
    why.clear();
    GameObject* at = &root;
    std::string soFar;
    for (size_t i = 0; i < path.steps.size(); ++i) {
        const WidgetPath::Step& step = path.steps[i];
        const bool last = i + 1 == path.steps.size();
        switch (step.kind) {
        case WidgetPath::Step::Kind::Name: {
            std::vector<GameObject*> candidates;
            if (i == 0)
                named(*at, step.text, candidates);
            else
                for (GameObject* child : at->children())
                    named(*child, step.text, candidates);
            at = choose(candidates, [&](const GameObject& o) { return !last || usableAs(o, kind); });
            if (!at) {
                if (!path.plain())
                    why = i == 0 ? fmt::format("nothing is named '{}'", step.text)
                                 : fmt::format("'{}' holds no '{}'", soFar, step.text);
                return nullptr;
            }
            break;
        }
        case WidgetPath::Step::Kind::Place: {
            const std::vector<GameObject*> rows = rowsOf(*at);
            if (step.place > int(rows.size())) {
                why = fmt::format("'{}' shows {} row{}, so no row {}", soFar, rows.size(),
                                  rows.size() == 1 ? "" : "s", step.place);
                return nullptr;
            }
            at = rows[size_t(step.place - 1)];
            break;
        }
        case WidgetPath::Step::Kind::Label: {
            GameObject* found = nullptr;
            for (GameObject* row : rowsOf(*at))
                if (showsText(*row, step.text)) {
                    found = row;
                    break;
                }
            if (!found) {
                why = fmt::format("no row of '{}' shows '{}'", soFar, step.text);
                return nullptr;
            }
            at = found;
            break;
        }
        }
        soFar += (i ? "/" : "") + written(step);
    }
    return at;
}

std::string pressPoint(Scene& scene, GameObject& object, Vec2& at) {
    auto* button = object.getComponent<ui::Button>();
    if (!button)
        return "is not a button";
    if (std::string why = whyNotPressable(*button); !why.empty())
        return why;
    auto* rect = object.getComponent<ui::RectTransform>();
    if (!rect)
        return "has no place on screen";
    at = rect->rect().center();
    const Vec2 size = scene.screenSize();
    if (!(at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y))
        return fmt::format("is off screen at ({:.0f}, {:.0f})", at.x, at.y);
    ui::EventSystem* events = ui::EventSystem::of(scene);
    if (!events)
        return "cannot be pressed: the scene has no event system";
    // A finger lands on whatever is drawn on top there; the button's own caption counts as it.
    GameObject* hit = events->raycastUI(at);
    if (hit != &object && !(hit && hit->isChildOf(&object)))
        return hit ? fmt::format("is covered by '{}'", hit->name()) : "is not under a finger at its centre";
    return {};
}

std::string clickButton(Scene& scene, GameObject& object) {
    auto* button = object.getComponent<ui::Button>();
    if (!button)
        return "is not a button";
    if (std::string why = whyNotPressable(*button); !why.empty())
        return why;
    ui::EventSystem* events = ui::EventSystem::of(scene);
    if (!events)
        return "cannot be pressed: the scene has no event system";
    if (!events->simulateClick(&object))
        return "did not take the press";
    return {};
}

std::string setToggle(Scene& scene, GameObject& object, bool on) {
    auto* toggle = object.getComponent<ui::Toggle>();
    if (!toggle)
        return "is not a toggle";
    if (std::string why = whyNotPressable(*toggle); !why.empty())
        return why;
    // Already where it should be: the player would leave it alone.
    if (toggle->isOn() == on)
        return {};
    ui::EventSystem* events = ui::EventSystem::of(scene);
    if (!events)
        return "cannot be pressed: the scene has no event system";
    if (!events->simulateClick(&object))
        return "did not take the press";
    // A toggle in a group refuses to switch its last member off; say so rather than pretend.
    if (toggle->isOn() != on)
        return fmt::format("stayed {} when pressed", toggle->isOn() ? "on" : "off");
    return {};
}

std::string setSlider(GameObject& object, double value) {
    auto* slider = object.getComponent<ui::Slider>();
    if (!slider)
        return "is not a slider";
    if (std::string why = whyNotPressable(*slider); !why.empty())
        return why;
    // The ends are floats: printed as such they read as written (0.0001, not 9.9999997e-05).
    const float lo = slider->minValue(), hi = slider->maxValue();
    if (value < double(lo) || value > double(hi))
        return fmt::format("cannot go to {}: its range is {} to {}", value, lo, hi);
    if (slider->wholeNumbers() && value != std::round(value))
        return fmt::format("takes whole numbers only, not {}", value);
    // Dragging raises onValueChanged as the value changes, which setValue does.
    slider->setValue(float(value));
    return {};
}

std::string setDropdown(Scene& scene, GameObject& object, int index) {
    auto* dropdown = object.getComponent<ui::Dropdown>();
    if (!dropdown)
        return "is not a dropdown";
    if (std::string why = whyNotPressable(*dropdown); !why.empty())
        return why;
    const int count = int(dropdown->options().size());
    if (index >= count)
        return fmt::format("has {} options, so no index {}", count, index);
    ui::EventSystem* events = ui::EventSystem::of(scene);
    if (!events)
        return "cannot be pressed: the scene has no event system";
    // Open the list, then press the entry: the same two clicks the player makes.
    if (!dropdown->isExpanded() && !events->simulateClick(&object))
        return "did not take the press";
    if (!dropdown->isExpanded())
        return "did not open its list";
    std::vector<GameObject*> items = dropdown->items();
    if (index >= int(items.size()) || !events->simulateClick(items[size_t(index)]))
        return fmt::format("did not take the press on option {}", index);
    if (dropdown->value() != index)
        return fmt::format("shows option {} after option {} was pressed", dropdown->value(), index);
    return {};
}

} // namespace rm::driver
