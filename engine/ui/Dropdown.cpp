#include "engine/ui/Dropdown.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace rm::ui {

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    ++optionsVersion_;
    set(value_, false);
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    ++optionsVersion_;
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options_.clear();
    ++optionsVersion_;
    value_ = 0;
    refreshShownValue();
}

void Dropdown::setCaptionText(Label* l) {
    caption_ = WeakRef<Label>(l);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Label* l = caption_.get())
        l->setText(value_ >= 0 && size_t(value_) < options_.size() ? options_[size_t(value_)]
                                                                   : std::string());
    for (size_t i = 0; i < checks_.size(); ++i)
        if (Image* c = checks_[i].get())
            c->setEnabled(int(i) == value_);
}

void Dropdown::set(int v, bool notify) {
    int maxIndex = std::max(0, int(options_.size()) - 1);
    v = std::clamp(v, 0, maxIndex);
    if (v == value_) {
        refreshShownValue();
        return;
    }
    value_ = v;
    refreshShownValue();
    if (notify)
        onValueChanged(value_);
}

bool Dropdown::isExpanded() const {
    GameObject* root = listRoot_.get();
    return root && root->activeSelf();
}

std::vector<GameObject*> Dropdown::items() const {
    std::vector<GameObject*> out;
    for (const auto& i : items_)
        if (GameObject* o = i.get())
            out.push_back(o);
    return out;
}

void Dropdown::buildList() {
    Scene& s = scene();
    GameObject* root = listRoot_.get();
    if (!root) {
        // Its own canvas at the top of the sort order: the list covers every popup.
        Builder rb = Builder::canvas(s, gameObject().name() + " List", kListSortOrder);
        root = rb.get();
        Canvas* mine = Canvas::rootOf(gameObject());
        if (auto* c = root->getComponent<Canvas>(); c && mine) {
            c->referenceResolution = mine->referenceResolution;
            c->matchWidthOrHeight = mine->matchWidthOrHeight;
        }
        // Behind the list, over everything else: a press there closes the list.
        WeakRef<Dropdown> self(this);
        Builder(root, "Blocker").stretch().image({}, Color::clear()).button([self] {
            if (Dropdown* d = self.get())
                d->hide();
        });
        Builder panel =
            Builder(root, "List").anchor({0, 0}).pivot({0, 1}).image(style.listSprite, style.listColor);
        panel.radius(style.cornerRadius).scrollList(0);
        listRoot_ = WeakRef<GameObject>(root);
        listPanel_ = WeakRef<GameObject>(panel.get());
        listContent_ = WeakRef<GameObject>(panel.content());
    }
    if (builtVersion_ == optionsVersion_)
        return;
    for (const auto& i : items_)
        if (GameObject* o = i.get())
            s.destroy(o);
    items_.clear();
    checks_.clear();
    GameObject* content = listContent_.get();
    if (!content)
        return;
    WeakRef<Dropdown> self(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        int index = int(i);
        Builder item = Builder(content, "Item " + std::to_string(i))
                           .layout(-1, style.itemHeight)
                           .image({}, style.itemColor)
                           .button([self, index] {
                               if (Dropdown* d = self.get())
                                   d->choose(index);
                           });
        // A clear row still needs a visible press: tint towards the accent instead of grey.
        if (auto* b = item.component<Button>())
            b->colors.pressed = Color{1, 1, 1, 0.25f};
        Builder check =
            Builder(item, "Item Checkmark").place(Align::MiddleLeft, 12, style.itemHeight * 0.5f, 16, 0);
        check.image({}, style.checkColor).raycast(false);
        Builder(item, "Item Label")
            .stretch(44, 0, 16, 0)
            .label(options_[i], style.fontSize, Align::MiddleLeft)
            .wrap(false)
            .textColor(style.textColor);
        items_.emplace_back(item.get());
        checks_.emplace_back(check.component<Image>());
    }
    builtVersion_ = optionsVersion_;
}

void Dropdown::placeList() {
    GameObject* root = listRoot_.get();
    GameObject* panel = listPanel_.get();
    auto* me = getComponent<RectTransform>();
    if (!root || !panel || !me)
        return;
    auto* canvas = root->getComponent<Canvas>();
    auto* pr = panel->getComponent<RectTransform>();
    if (!canvas || !pr)
        return;
    float k = canvas->scaleFactor();
    Vec2 area = canvas->size();
    Rect r = me->rect(); // screen pixels
    float left = r.x / k, bottom = r.y / k, width = r.w / k, top = (r.y + r.h) / k;
    float h = std::min(style.maxListHeight, float(options_.size()) * style.itemHeight);
    pr->anchorMin = pr->anchorMax = {0, 0};
    pr->sizeDelta = {width, h};
    // Below the field when it fits there (or fits better there than above).
    if (bottom - h >= 0 || bottom >= area.y - top) {
        pr->pivot = {0, 1};
        pr->anchoredPosition = {left, bottom};
    } else {
        pr->pivot = {0, 0};
        pr->anchoredPosition = {left, top};
    }
    if (auto* sr = panel->getComponent<ScrollRect>(); sr && options_.size() > 1)
        sr->setVerticalNormalizedPosition(1 - float(value_) / float(options_.size() - 1));
}

void Dropdown::show() {
    if (!isInteractable() || isExpanded())
        return;
    buildList();
    refreshShownValue();
    if (GameObject* root = listRoot_.get()) {
        root->setActive(true);
        placeList();
        // Rows in place now, so the list can be read and pressed before the next frame.
        LayoutRebuilder::forceRebuild(*root);
    }
}

void Dropdown::hide() {
    if (GameObject* root = listRoot_.get())
        root->setActive(false);
}

void Dropdown::choose(int index) {
    hide();
    setValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isInteractable())
        return;
    show();
}

void Dropdown::Awake() {
    Selectable::Awake();
    refreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    hide();
}

void Dropdown::OnDestroy() {
    if (GameObject* root = listRoot_.get())
        scene().destroy(root);
}

} // namespace rm::ui
