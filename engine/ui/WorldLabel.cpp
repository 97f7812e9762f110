/*
 * Builds a small world-space canvas on its own object, with a background, an icon and a line of
 * text, and keeps it sized to its content. The setters call build first, so they also work before
 * Awake, and those that can change the size end in fit. Because fit also runs every LateUpdate, it
 * compares the current inputs with those of the last fit and returns early when nothing differs.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElementInterface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <utility>

namespace rm::ui {

namespace {

// text() returns a reference, so the answer without a label needs a string that outlives the call.
const std::string kNoText;

} // namespace

void WorldLabel::Awake() {
    build();
    fit();
}

void WorldLabel::OnEnable() {
    // Shown again after its text changed while hidden: sized before the first frame it draws.
    fit();
}

void WorldLabel::LateUpdate() {
    // Someone may have written the label directly (a translation following the language).
    fit();
}

void WorldLabel::build() {
    if (built_)
        return;
    // Set before any child is made, so a call that comes back into build meanwhile returns at
    // once.
    built_ = true;
    const Theme& theme = Theme::of(scene());
    GameObject* self = &gameObject();
    // The pill stands on the object's position: its bottom centre is there.
    Builder root = Builder::on(self).pivot({0.5f, 0});
    auto* canvas = self->getComponent<Canvas>();
    if (!canvas)
        canvas = self->addComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas_ = canvas;

    Builder back = root.child("Background").stretch().panel(theme.surface).raycast(false);
    background_ = back.component<Image>();
    // Anchored and pivoted at the middle of the left edge, so fit only has to set an inset from
    // the left. It stays inactive until setIcon receives a name.
    Builder icon = root.child("Icon")
                       .anchors({0, 0.5f}, {0, 0.5f})
                       .pivot({0, 0.5f})
                       .image()
                       .preserveAspect()
                       .raycast(false)
                       .active(false);
    iconImage_ = icon.component<Image>();
    Builder text = root.child("Text").stretch().label("", fontSize_).wrap(false).textColor(theme.text);
    label_ = text.component<Label>();
    if (Label* l = label_.get())
        l->raycastTarget = false;
}

const std::string& WorldLabel::text() const {
    const Label* l = label_.get();
    return l ? l->text() : kNoText;
}

void WorldLabel::setText(std::string_view text) {
    build();
    if (Label* l = label_.get())
        l->setText(text);
    fit();
}

void WorldLabel::setIcon(std::string sprite) {
    build();
    if (sprite == icon_)
        return;
    icon_ = std::move(sprite);
    if (Image* i = iconImage_.get()) {
        i->setSprite(icon_);
        // An empty name hides the icon, and fit then gives its space back to the pill.
        i->gameObject().setActive(!icon_.empty());
    }
    fit();
}

void WorldLabel::setFontSize(float size) {
    build();
    fontSize_ = size;
    if (Label* l = label_.get())
        l->setFontSize(size);
    fit();
}

void WorldLabel::setBold(bool on) {
    build();
    if (Label* l = label_.get())
        l->setBold(on);
    fit();
}

// Colours have no part in the size, so no fit follows.
void WorldLabel::setColors(Color background, Color text) {
    build();
    if (Image* b = background_.get())
        b->color = background;
    if (Label* l = label_.get())
        l->color = text;
}

// The size set by the last fit, in layout units rather than screen pixels.
Vec2 WorldLabel::size() const {
    const auto* rt = getComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vec2{};
}

Rect WorldLabel::screenRect() const {
    const Canvas* c = canvas_.get();
    return c ? c->rootGeometry().screenRect() : Rect{};
}

void WorldLabel::fit() {
    // Before build there is no label, so an early call does nothing.
    Label* l = label_.get();
    auto* rt = getComponent<RectTransform>();
    if (!l || !rt)
        return;
    TextMetrics& metrics = uiTextMetrics(scene());
    // Compared field by field, so that the frames that change nothing copy nothing.
    if (fittedOnce_ && fitted_.text == l->text() && fitted_.icon == icon_ &&
        fitted_.fontSize == l->fontSize() && fitted_.bold == l->bold() && fitted_.metrics == &metrics)
        return;
    // Includes the address of the metrics, so a scene that gains or swaps its text metrics causes
    // a new fit even with the same text.
    FitKey key{l->text(), icon_, l->fontSize(), l->bold(), &metrics};
    // One line at the label's own size: a world canvas is laid out in its layout units and
    // only scaled by the camera, so zooming never asks for this again.
    const float textWidth =
        l->text().empty() ? 0.f : std::max(0.f, l->layoutPreferred(0, LayoutQuery{{}, 1}));
    const float line = metrics.lineHeight(l->fontSize(), l->bold());
    const float h = line + 2 * kPaddingY;
    const float iconSize = icon_.empty() ? 0.f : line;
    // If the line were 20, the side padding 10 and the icon gap 4, left would be 34 with an icon
    // and 10 without; a text 50 wide would then make the pill 94 or 70 wide.
    const float left = kPaddingX + (icon_.empty() ? 0.f : iconSize + kIconGap);
    rt->sizeDelta = {left + textWidth + kPaddingX, h};
    // Half the height as radius makes both ends full half circles.
    if (Image* b = background_.get())
        b->cornerRadius = h / 2;
    if (Image* i = iconImage_.get())
        if (auto* irt = i->getComponent<RectTransform>()) {
            irt->sizeDelta = {iconSize, iconSize};
            irt->anchoredPosition = {kPaddingX, 0};
        }
    // These margins leave exactly textWidth between them, the same width that went into the pill's
    // size.
    if (auto* trt = l->getComponent<RectTransform>())
        trt->stretch(left, 0, kPaddingX, 0);
    fitted_ = std::move(key);
    fittedOnce_ = true;
    // Counts the fits that were carried out, not the calls that returned early.
    ++fitCount_;
}

} // namespace rm::ui
