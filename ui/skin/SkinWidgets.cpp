#include "ui/skin/SkinWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelSizeGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"

#include <fmt/format.h>
#include <utility>

namespace rm::skin {

using ui::Align;
using ui::Builder;

namespace {

// The drawings' lower edge is a darker lip under the face; captions sit on the face.
constexpr float kCaptionLift = 8;

Builder skinnedButton(GameObject* parent, std::string name, std::string caption,
                      std::function<void()> onClick, const char* sprite, Color fallback, Color captionColor) {
    Builder b = Builder(parent, std::move(name)).size(320, 104).image();
    auto* image = b.component<ui::Image>();
    if (!image)
        return b;
    const bool drawn = SkinSprites::apply(*image, sprite, fallback, 18);
    b.button(std::move(onClick));
    if (drawn) {
        auto* button = b.component<ui::Button>();
        const std::string pressed = std::string(sprite) + "_pressed";
        const std::string disabled = std::string(sprite) + "_disabled";
        button->transition = ui::Transition::SpriteSwap;
        if (SkinSprites::available(pressed))
            button->spriteState.pressed = pressed;
        if (SkinSprites::available(disabled))
            button->spriteState.disabled = disabled;
    }
    b.label(std::move(caption), 42).bold().wrap(false).autoSize(22).color(captionColor).raycast(false);
    if (GameObject* cap = b.get()->find("Label"))
        if (auto* r = cap->getComponent<ui::RectTransform>())
            r->stretch(16, 0, 16, drawn ? kCaptionLift : 0);
    return b;
}

} // namespace

Builder primaryButton(GameObject* parent, std::string name, std::string caption,
                      std::function<void()> onClick) {
    return skinnedButton(parent, std::move(name), std::move(caption), std::move(onClick), "ui_button_primary",
                         kYellow, kAsphalt);
}

Builder secondaryButton(GameObject* parent, std::string name, std::string caption,
                        std::function<void()> onClick) {
    return skinnedButton(parent, std::move(name), std::move(caption), std::move(onClick),
                         "ui_button_secondary", kSteelLight, kOffWhite);
}

ui::Label* captionOf(ui::Button* button, const char* name) {
    GameObject* caption = button ? button->gameObject().find("Label") : nullptr;
    if (!caption)
        return nullptr;
    caption->setName(name);
    return caption->getComponent<ui::Label>();
}

void shareCaptionSize(const std::vector<ui::Button*>& row) {
    std::vector<ui::Label*> captions;
    for (ui::Button* button : row)
        if (GameObject* caption = button ? button->gameObject().find("Label") : nullptr)
            captions.push_back(caption->getComponent<ui::Label>());
    ui::LabelSizeGroup::join(captions);
}

Builder bodyLabel(GameObject* parent, std::string name, std::string text, float fontSize, Align align) {
    Builder b(parent, std::move(name));
    b.label(std::move(text), fontSize, align).wrap(true).color(kOffWhite).raycast(false);
    return b;
}

Row labelledRow(GameObject* parent, std::string name, std::string caption, std::string value) {
    Row r;
    Builder row = Builder(parent, name + "Row").size(800, 72).layout(-1, 72).image();
    if (!row.get())
        return r;
    SkinSprites::apply(*row.component<ui::Image>(), "ui_list_row", kSteelLight, 12);
    r.object = row.get();
    r.caption = Builder(r.object, name + "Caption")
                    .stretch(28, 0, 28, 0)
                    .label(std::move(caption), 36, Align::MiddleLeft)
                    .wrap(false)
                    .color(kOffWhite)
                    .raycast(false)
                    .component<ui::Label>();
    r.value = Builder(r.object, std::move(name))
                  .stretch(28, 0, 28, 0)
                  .label(std::move(value), 36, Align::MiddleRight)
                  .bold()
                  .wrap(false)
                  .color(kOffWhite)
                  .raycast(false)
                  .component<ui::Label>();
    return r;
}

Builder progressBar(GameObject* parent, std::string name, float min, float max, float value, bool green) {
    Builder b = Builder(parent, std::move(name)).size(600, 36);
    b.progressBar(min, max, value, green ? kEnough : kYellow, kAsphalt);
    if (!b.get())
        return b;
    if (GameObject* back = b.get()->find("Background"))
        if (auto* image = back->getComponent<ui::Image>())
            SkinSprites::apply(*image, "ui_progress_back", kAsphalt, 18);
    if (GameObject* fill = b.get()->find("Fill Area/Fill"))
        if (auto* image = fill->getComponent<ui::Image>())
            SkinSprites::apply(*image, green ? "ui_progress_fill_green" : "ui_progress_fill",
                               green ? kEnough : kYellow, 18);
    return b;
}

std::string priceText(std::string_view icon, std::string_view amount) {
    return fmt::format("<sprite name={}> {}", icon, amount);
}

PriceTag priceTag(GameObject* parent, std::string name, std::string text) {
    PriceTag t;
    Builder pill = Builder(parent, name + "Tag").size(300, 64).layout(-1, 64).image();
    if (!pill.get())
        return t;
    SkinSprites::apply(*pill.component<ui::Image>(), "ui_statusbar_pill", kAsphalt, 30);
    pill.raycast(false);
    t.object = pill.get();
    t.label = Builder(t.object, std::move(name))
                  .stretch(20, 0, 20, 4)
                  .label(std::move(text), 38)
                  .bold()
                  .wrap(false)
                  .autoSize(20)
                  .color(kYellow)
                  .raycast(false)
                  .component<ui::Label>();
    return t;
}

} // namespace rm::skin
