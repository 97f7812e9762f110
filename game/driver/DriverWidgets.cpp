#include "game/driver/DriverWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <fmt/format.h>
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
