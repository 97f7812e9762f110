#include "engine/ui/Builder.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace rm::ui {
namespace {

struct Child {
    GameObject* object;
    RectTransform* rect;
};

Child makeChild(GameObject* parent, const char* name) {
    GameObject* o = parent->scene().createObject(name, parent);
    return {o, o->addComponent<RectTransform>()};
}

} // namespace

Builder::Builder(GameObject* object) : object_(object) {
    if (!object_)
        return;
    rect_ = object_->getComponent<RectTransform>();
    if (!rect_)
        rect_ = object_->addComponent<RectTransform>();
}

Builder::Builder(GameObject* parent, std::string name) : object_(nullptr) {
    if (!parent) {
        log::warn("ui::Builder: '{}' has no parent; it is made a root object", name);
        object_ = Scene::current() ? Scene::current()->createObject(std::move(name)) : nullptr;
    } else {
        object_ = parent->scene().createObject(std::move(name), parent);
    }
    if (!object_) {
        log::error("ui::Builder: no scene to build in; the chain does nothing");
        return;
    }
    rect_ = object_->addComponent<RectTransform>();
}

Builder Builder::on(GameObject* object) {
    if (!object)
        log::error("ui::Builder::on: null object; the chain does nothing");
    return Builder(object);
}

Builder Builder::canvas(Scene& scene, std::string name, int sortOrder) {
    GameObject* o = scene.createObject(std::move(name));
    Builder b(o);
    o->addComponent<Canvas>()->sortOrder = sortOrder;
    return b;
}

Builder& Builder::with(const std::function<void(GameObject&)>& f) {
    if (object_ && f)
        f(*object_);
    return *this;
}

bool Builder::warnIf(bool missing, const char* what) const {
    if (missing)
        log::warn("ui::Builder: '{}' has no {}", object_->name(), what);
    return missing;
}

// A call that configures one part of the object: that part, or a warning when it is missing.
template <class T, class F> Builder& Builder::onPart(T* part, const char* what, F&& f) {
    if (!object_)
        return *this;
    if (!warnIf(!part, what))
        f(*part);
    return *this;
}

// --- placement -------------------------------------------------------------------------

Builder& Builder::anchors(Vec2 min, Vec2 max) {
    if (!object_)
        return *this;
    rect_->setAnchors(min, max);
    return *this;
}

Builder& Builder::pivot(Vec2 p) {
    if (!object_)
        return *this;
    rect_->pivot = p;
    return *this;
}

Builder& Builder::pos(float x, float y) {
    if (!object_)
        return *this;
    rect_->anchoredPosition = {x, y};
    return *this;
}

Builder& Builder::size(float w, float h) {
    if (!object_)
        return *this;
    rect_->sizeDelta = {w, h};
    return *this;
}

Builder& Builder::stretch(float left, float top, float right, float bottom) {
    if (!object_)
        return *this;
    rect_->stretch(left, top, right, bottom);
    return *this;
}

Builder& Builder::place(Align where, float w, float h, float dx, float dy) {
    if (!object_)
        return *this;
    Vec2 a{alignX(where), 1 - alignDown(where)};
    RectTransform* r = rect_;
    r->anchorMin = r->anchorMax = a;
    r->pivot = a;
    r->sizeDelta = {w, h};
    r->anchoredPosition = {dx, dy};
    return *this;
}

Builder& Builder::top(float h, float inset) {
    if (!object_)
        return *this;
    RectTransform* r = rect_;
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {-2 * inset, h};
    r->anchoredPosition = {0, -inset};
    return *this;
}

Builder& Builder::bottom(float h, float inset) {
    if (!object_)
        return *this;
    RectTransform* r = rect_;
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->pivot = {0.5f, 0};
    r->sizeDelta = {-2 * inset, h};
    r->anchoredPosition = {0, inset};
    return *this;
}

Builder& Builder::scale(float s) {
    if (!object_)
        return *this;
    object_->transform().localScale = {s, s, 1};
    return *this;
}

Builder& Builder::active(bool on) {
    if (!object_)
        return *this;
    object_->setActive(on);
    return *this;
}

// --- graphics --------------------------------------------------------------------------

Graphic* Builder::graphicTarget() const {
    if (lastWasLabel_)
        if (Label* l = labelTarget())
            return l;
    if (auto* i = object_->getComponent<Image>())
        return i;
    return object_->getComponent<Graphic>();
}

Builder& Builder::image(std::string sprite, Color color) {
    if (!object_)
        return *this;
    auto* img = object_->getComponent<Image>();
    if (!img)
        img = object_->addComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::panel(Color color, float r) {
    if (!object_)
        return *this;
    image({}, color);
    if (auto* img = object_->getComponent<Image>())
        img->cornerRadius = r;
    return *this;
}

Builder& Builder::color(Color c) {
    if (!object_)
        return *this;
    Graphic* g = graphicTarget();
    if (!warnIf(!g, "graphic to colour"))
        g->color = c;
    return *this;
}

Builder& Builder::radius(float r) {
    return onPart(imagePart(), "image", [&](Image& i) { i.cornerRadius = r; });
}

Builder& Builder::slice(float left, float top, float right, float bottom) {
    return onPart(imagePart(), "image", [&](Image& i) { i.setBorder(left, top, right, bottom); });
}

Builder& Builder::preserveAspect(bool on) {
    return onPart(imagePart(), "image", [&](Image& i) { i.preserveAspect = on; });
}

Builder& Builder::fillAmount(float amount) {
    return onPart(imagePart(), "image", [&](Image& i) { i.fillAmount = amount; });
}

Builder& Builder::raycast(bool on) {
    if (!object_)
        return *this;
    Graphic* g = graphicTarget();
    if (!warnIf(!g, "graphic"))
        g->raycastTarget = on;
    return *this;
}

// --- text ------------------------------------------------------------------------------

Image* Builder::imagePart() const {
    return object_ ? object_->getComponent<Image>() : nullptr;
}

Label* Builder::labelTarget() const {
    if (!object_)
        return nullptr;
    if (auto* l = object_->getComponent<Label>())
        return l;
    if (GameObject* c = object_->find("Label"))
        if (auto* l = c->getComponent<Label>())
            return l;
    return nullptr;
}

Builder& Builder::label(std::string text, float fontSize, Align align) {
    if (!object_)
        return *this;
    Label* l = labelTarget();
    if (!l) {
        if (object_->getComponent<Graphic>()) {
            // An image already shows here: the caption goes on a child over it.
            GameObject* c = object_->scene().createObject("Label", object_);
            c->addComponent<RectTransform>()->stretch();
            l = c->addComponent<Label>();
        } else {
            l = object_->addComponent<Label>();
        }
    }
    l->setText(text);
    l->setFontSize(fontSize);
    l->setAlignment(align);
    lastWasLabel_ = true;
    return *this;
}

Builder& Builder::fontSize(float size) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.setFontSize(size); });
}

Builder& Builder::bold(bool on) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.setBold(on); });
}

Builder& Builder::uppercase(bool on) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.setUppercase(on); });
}

Builder& Builder::align(Align a) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.setAlignment(a); });
}

Builder& Builder::wrap(bool on) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.setWordWrap(on); });
}

Builder& Builder::autoSize(float minSize) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.setAutoSize(true, minSize); });
}

Builder& Builder::outline(float width, Color c) {
    return onPart(labelTarget(), "label", [&](Label& l) {
        l.outlineWidth = width;
        l.outlineColor = c;
    });
}

Builder& Builder::textColor(Color c) {
    return onPart(labelTarget(), "label", [&](Label& l) { l.color = c; });
}

// --- widgets ---------------------------------------------------------------------------

Builder& Builder::button(std::function<void()> onClick) {
    if (!object_)
        return *this;
    if (!object_->getComponent<Graphic>())
        image();
    auto* b = object_->getComponent<Button>();
    if (!b)
        b = object_->addComponent<Button>();
    b->setTargetGraphic(object_->getComponent<Image>());
    if (onClick)
        b->onClick.add(std::move(onClick));
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::interactable(bool on) {
    if (!object_)
        return *this;
    auto* s = object_->getComponent<Selectable>();
    if (!warnIf(!s, "widget"))
        s->setInteractable(on);
    return *this;
}

Builder& Builder::toggle(bool isOn, std::function<void(bool)> onChange) {
    if (!object_)
        return *this;
    if (!object_->getComponent<Graphic>())
        image();
    GameObject* check = object_->scene().createObject("Checkmark", object_);
    check->addComponent<RectTransform>()->stretch(8, 8, 8, 8);
    auto* mark = check->addComponent<Image>();
    mark->color = Theme::of(object_->scene()).track;
    mark->raycastTarget = false;
    auto* t = object_->addComponent<Toggle>();
    t->setTargetGraphic(object_->getComponent<Image>());
    t->setGraphic(mark);
    t->setIsOnWithoutNotify(isOn);
    if (onChange)
        t->onValueChanged.add(std::move(onChange));
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::slider(float min, float max, float value, std::function<void(float)> onChange) {
    if (!object_)
        return *this;
    const Theme& theme = Theme::of(object_->scene());
    Child back = makeChild(object_, "Background");
    back.rect->stretch();
    back.object->addComponent<Image>()->color = theme.track;
    Child area = makeChild(object_, "Fill Area");
    area.rect->stretch();
    Child fill = makeChild(area.object, "Fill");
    auto* fr = fill.rect;
    fr->stretch();
    auto* fillImage = fill.object->addComponent<Image>();
    fillImage->color = theme.accent;
    fillImage->raycastTarget = false;
    Child slide = makeChild(object_, "Handle Slide Area");
    slide.rect->stretch();
    Child handle = makeChild(slide.object, "Handle");
    auto* hr = handle.rect;
    hr->anchorMin = {0, 0};
    hr->anchorMax = {0, 1};
    hr->sizeDelta = {40, 0};
    auto* handleImage = handle.object->addComponent<Image>();
    handleImage->color = theme.text;
    auto* s = object_->addComponent<Slider>();
    s->setTargetGraphic(handleImage);
    s->setFillRect(fr);
    s->setHandleRect(hr);
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setValueWithoutNotify(value);
    if (onChange)
        s->onValueChanged.add(std::move(onChange));
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::wholeNumbers(bool on) {
    if (!object_)
        return *this;
    auto* s = object_->getComponent<Slider>();
    if (!warnIf(!s, "slider"))
        s->setWholeNumbers(on);
    return *this;
}

Builder& Builder::progressBar(float min, float max, float value, Color fillColor, Color back) {
    if (!object_)
        return *this;
    if (back.a > 0) {
        Child b = makeChild(object_, "Background");
        b.rect->stretch();
        auto* img = b.object->addComponent<Image>();
        img->color = back;
        img->raycastTarget = false;
    }
    Child area = makeChild(object_, "Fill Area");
    area.rect->stretch();
    Child fill = makeChild(area.object, "Fill");
    auto* fr = fill.rect;
    fr->stretch();
    auto* img = fill.object->addComponent<Image>();
    img->color = fillColor;
    img->raycastTarget = false;
    auto* s = object_->addComponent<Slider>();
    s->transition = Transition::None;
    s->setInteractable(false);
    s->setFillRect(fr);
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setValueWithoutNotify(value);
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::dropdown(std::vector<std::string> options, int value, std::function<void(int)> onChange) {
    if (!object_)
        return *this;
    if (!object_->getComponent<Graphic>())
        image();
    Child cap = makeChild(object_, "Label");
    cap.rect->stretch(20, 0, 64, 0);
    auto* caption = cap.object->addComponent<Label>();
    caption->setAlignment(Align::MiddleLeft);
    caption->setFontSize(32);
    caption->setWordWrap(false);
    Child arrow = makeChild(object_, "Arrow");
    auto* ar = arrow.rect;
    ar->anchorMin = ar->anchorMax = ar->pivot = {1, 0.5f};
    ar->sizeDelta = {56, 56};
    ar->anchoredPosition = {-8, 0};
    arrow.object->addComponent<Label>("\u25BC", 28);
    auto* d = object_->addComponent<Dropdown>();
    const Theme& theme = Theme::of(object_->scene());
    d->style.listColor = theme.surface;
    d->style.textColor = theme.text;
    d->style.checkColor = theme.highlight;
    d->setTargetGraphic(object_->getComponent<Image>());
    d->setCaptionText(caption);
    d->setOptions(std::move(options));
    d->setValueWithoutNotify(value);
    if (onChange)
        d->onValueChanged.add(std::move(onChange));
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::scroll(bool verticalScroll, bool horizontalScroll) {
    if (!object_)
        return *this;
    Child vp = makeChild(object_, "Viewport");
    GameObject* viewport = vp.object;
    auto* vr = vp.rect;
    vr->stretch();
    // A clear catcher, so that a drag between rows still scrolls.
    viewport->addComponent<Image>()->color = Color::clear();
    viewport->addComponent<RectMask>();
    Child ct = makeChild(viewport, "Content");
    GameObject* content = ct.object;
    auto* cr = ct.rect;
    if (verticalScroll && !horizontalScroll) {
        cr->anchorMin = {0, 1};
        cr->anchorMax = {1, 1};
        cr->pivot = {0.5f, 1};
        cr->sizeDelta = {0, 0};
        content->addComponent<ContentSizeFitter>(FitMode::Unconstrained, FitMode::PreferredSize);
    } else if (horizontalScroll && !verticalScroll) {
        cr->anchorMin = {0, 0};
        cr->anchorMax = {0, 1};
        cr->pivot = {0, 0.5f};
        cr->sizeDelta = {0, 0};
        content->addComponent<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
    } else {
        cr->anchorMin = cr->anchorMax = cr->pivot = {0, 1};
        content->addComponent<ContentSizeFitter>(FitMode::PreferredSize, FitMode::PreferredSize);
    }
    auto* s = object_->addComponent<ScrollRect>();
    s->vertical = verticalScroll;
    s->horizontal = horizontalScroll;
    s->setViewport(vr);
    s->setContent(cr);
    lastWasLabel_ = false;
    return *this;
}

Builder& Builder::scrollList(float spacing, Padding padding) {
    if (!object_)
        return *this;
    scroll(true, false);
    auto* g = content()->addComponent<VerticalLayoutGroup>();
    g->spacing = spacing;
    g->padding = padding;
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    return *this;
}

GameObject* Builder::content() const {
    if (!object_)
        return nullptr;
    auto* s = object_->getComponent<ScrollRect>();
    RectTransform* c = s ? s->content() : nullptr;
    if (!c) {
        warnIf(true, "scroll content");
        return object_;
    }
    return &c->gameObject();
}

// --- layout ----------------------------------------------------------------------------

Builder& Builder::vertical(float spacing, Padding padding, Align childAlign) {
    if (!object_)
        return *this;
    auto* g = object_->addComponent<VerticalLayoutGroup>();
    g->spacing = spacing;
    g->padding = padding;
    g->childAlignment = childAlign;
    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    return *this;
}

Builder& Builder::horizontal(float spacing, Padding padding, Align childAlign) {
    if (!object_)
        return *this;
    auto* g = object_->addComponent<HorizontalLayoutGroup>();
    g->spacing = spacing;
    g->padding = padding;
    g->childAlignment = childAlign;
    g->childControlHeight = true;
    g->childForceExpandHeight = true;
    return *this;
}

Builder& Builder::grid(Vec2 cell, Vec2 spacing, int columns) {
    if (!object_)
        return *this;
    auto* g = object_->addComponent<GridLayoutGroup>();
    g->cellSize = cell;
    g->spacing = spacing;
    if (columns > 0) {
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = columns;
    }
    return *this;
}

Builder& Builder::controlSize(bool width, bool height) {
    if (!object_)
        return *this;
    auto* g = object_->getComponent<HorizontalOrVerticalLayoutGroup>();
    if (!warnIf(!g, "row or column layout")) {
        g->childControlWidth = width;
        g->childControlHeight = height;
    }
    return *this;
}

Builder& Builder::expand(bool width, bool height) {
    if (!object_)
        return *this;
    auto* g = object_->getComponent<HorizontalOrVerticalLayoutGroup>();
    if (!warnIf(!g, "row or column layout")) {
        g->childForceExpandWidth = width;
        g->childForceExpandHeight = height;
    }
    return *this;
}

Builder& Builder::fit(FitMode h, FitMode v) {
    if (!object_)
        return *this;
    auto* f = object_->getComponent<ContentSizeFitter>();
    if (!f)
        f = object_->addComponent<ContentSizeFitter>();
    f->horizontalFit = h;
    f->verticalFit = v;
    return *this;
}

Builder& Builder::layout(float preferredWidth, float preferredHeight, float flexibleWidth,
                         float flexibleHeight) {
    if (!object_)
        return *this;
    auto* le = object_->getComponent<LayoutElement>();
    if (!le)
        le = object_->addComponent<LayoutElement>();
    le->preferredWidth = preferredWidth;
    le->preferredHeight = preferredHeight;
    le->flexibleWidth = flexibleWidth;
    le->flexibleHeight = flexibleHeight;
    // Not controlled on an axis, a row keeps its own size there: give it the asked size.
    RectTransform* r = rect_;
    if (preferredWidth >= 0)
        r->sizeDelta.x = preferredWidth;
    if (preferredHeight >= 0)
        r->sizeDelta.y = preferredHeight;
    return *this;
}

Builder& Builder::ignoreLayout() {
    if (!object_)
        return *this;
    auto* le = object_->getComponent<LayoutElement>();
    if (!le)
        le = object_->addComponent<LayoutElement>();
    le->ignoreLayout = true;
    return *this;
}

Builder& Builder::mask() {
    if (!object_)
        return *this;
    if (!object_->getComponent<RectMask>())
        object_->addComponent<RectMask>();
    return *this;
}

} // namespace rm::ui
