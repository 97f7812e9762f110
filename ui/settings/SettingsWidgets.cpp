#include "ui/settings/SettingsWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/localisation/Localise.h"
#include "ui/settings/ControlLook.h"
#include "ui/settings/MixerLevels.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"

#include <utility>

namespace rm::settingsui {

using ui::Align;
using ui::Builder;

namespace {

ui::Image* imageOf(GameObject* o) {
    return o ? o->getComponent<ui::Image>() : nullptr;
}

void skinImage(GameObject* o, const char* sprite, Color fallback, float radius) {
    if (ui::Image* image = imageOf(o))
        skin::SkinSprites::apply(*image, sprite, fallback, radius);
}

} // namespace

GameObject* row(GameObject* parent, std::string name, LocalisedString key, float height) {
    Builder r = Builder(parent, std::move(name)).top(height).layout(-1, height);
    Builder(r, "Caption")
        .stretch(0, 0, 0, 0)
        .with([](GameObject& o) {
            if (auto* rect = o.getComponent<ui::RectTransform>()) {
                rect->anchorMax = {0.5f, 1};
            }
        })
        .label("", 42, Align::MiddleLeft)
        .wrap(false)
        .autoSize(26)
        .color(skin::kOffWhite)
        .raycast(false)
        .with(Localised(std::move(key)));
    return r;
}

ui::Builder switchToggle(GameObject* parent, std::string name) {
    Builder b = Builder(parent, std::move(name)).place(Align::MiddleRight, 120, 60).image();
    skinImage(b, "ui_toggle_off", skin::kAsphalt, 30);
    // The knob at rest, covered by the lit track while the switch is on.
    Builder off = Builder(b, "KnobOff").place(Align::MiddleLeft, 52, 52, 5, 0).image().raycast(false);
    skinImage(off, "ui_toggle_knob", skin::kSteelLight, 26);
    b.toggle(false);
    GameObject* knobOn = nullptr;
    if (GameObject* mark = b.get()->findDeep("Checkmark")) {
        Builder::on(mark).stretch();
        skinImage(mark, "ui_toggle_on", skin::kYellow, 30);
        Builder on = Builder(mark, "KnobOn").place(Align::MiddleRight, 52, 52, -5, 0).image().raycast(false);
        skinImage(on, "ui_toggle_knob", skin::kOffWhite, 26);
        knobOn = on.get();
    }
    if (auto* t = b.component<ui::Toggle>()) {
        t->colors.disabled = ControlLook::kDimmed;
        auto* look = b.get()->addComponent<ControlLook>();
        look->control = t;
        look->toggle = t;
        look->knobOn = knobOn;
        look->knobOff = off.get();
    }
    return b;
}

ui::Builder volumeSlider(GameObject* parent, std::string name) {
    Builder b = Builder(parent, std::move(name)).place(Align::MiddleRight, 440, 56);
    b.slider(MixerLevels::kSliderMin, MixerLevels::kSliderMax, MixerLevels::kSliderDefault);
    GameObject* o = b.get();
    if (GameObject* back = o->findDeep("Background")) {
        Builder::on(back).stretch(0, 18, 0, 18);
        skinImage(back, "ui_slider_track", skin::kAsphalt, 10);
    }
    if (GameObject* area = o->findDeep("Fill Area"))
        Builder::on(area).stretch(0, 18, 0, 18);
    if (GameObject* fill = o->findDeep("Fill"))
        skinImage(fill, "ui_slider_fill", skin::kYellow, 10);
    if (GameObject* slide = o->findDeep("Handle Slide Area"))
        Builder::on(slide).stretch(28, 0, 28, 0);
    if (GameObject* handle = o->findDeep("Handle")) {
        if (auto* r = handle->getComponent<ui::RectTransform>())
            r->sizeDelta = {56, 0};
        skinImage(handle, "ui_slider_handle", skin::kOffWhite, 28);
        if (ui::Image* image = imageOf(handle))
            image->preserveAspect = true;
    }
    if (auto* s = b.component<ui::Slider>()) {
        s->colors.disabled = ControlLook::kDimmed;
        b.get()->addComponent<ControlLook>()->control = s;
    }
    return b;
}

ui::Builder dropdown(GameObject* parent, std::string name, std::vector<std::string> options) {
    Builder b = Builder(parent, std::move(name)).place(Align::MiddleRight, 440, 76).image();
    skinImage(b, "ui_dropdown", skin::kAsphalt, 14);
    b.dropdown(std::move(options), 0);
    GameObject* o = b.get();
    if (auto* d = o->getComponent<ui::Dropdown>()) {
        d->style.itemHeight = 68;
        d->style.fontSize = 34;
        d->style.maxListHeight = 520;
        d->style.listColor = skin::kSteel;
        d->style.textColor = skin::kOffWhite;
        d->style.checkColor = skin::kYellow;
        d->style.cornerRadius = 12;
        if (ui::Label* caption = d->captionText()) {
            caption->setFontSize(36);
            caption->color = skin::kOffWhite;
        }
    }
    if (GameObject* arrow = o->findDeep("Arrow")) {
        if (auto* l = arrow->getComponent<ui::Label>()) {
            l->color = skin::kYellow;
            l->raycastTarget = false;
        }
    }
    return b;
}

} // namespace rm::settingsui
