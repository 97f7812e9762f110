#include "ui/prompts/PromptWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/localisation/Localise.h"
#include "ui/prompts/WatchButtonWait.h"
#include "ui/prompts/WatchRewardHooks.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm::prompts {

using ui::Align;
using ui::Builder;

namespace {

constexpr float kLineHeight = 84;
constexpr Color kInset{0.09f, 0.10f, 0.12f, 0.55f};

ui::Label* line(GameObject* parent, std::string name, float fontSize, bool bold) {
    return Builder(parent, std::move(name))
        .layout(-1, kLineHeight)
        .label("", fontSize)
        .bold(bold)
        .wrap(false)
        .autoSize(24)
        .color(skin::kOffWhite)
        .raycast(false)
        .component<ui::Label>();
}

} // namespace

ShortfallLines shortfallLines(GameObject* parent, std::string haveName, std::string costName,
                              std::string missingName) {
    ShortfallLines l;
    Builder box = Builder(parent, "Lines")
                      .top(3 * kLineHeight + 28)
                      .panel(kInset, 22)
                      .raycast(false)
                      .vertical(0, {40, 40, 14, 14})
                      .controlSize(true, true)
                      .expand(true, false);
    l.object = box.get();
    l.have = line(l.object, std::move(haveName), 46, false);
    l.cost = line(l.object, std::move(costName), 46, false);
    l.missing = line(l.object, std::move(missingName), 50, true);
    return l;
}

void colourShortfall(const ShortfallLines& lines, bool somethingMissing) {
    const Color state = somethingMissing ? skin::kShort : skin::kEnough;
    if (lines.have)
        lines.have->color = state;
    if (lines.cost)
        lines.cost->color = skin::kYellow;
    if (lines.missing)
        lines.missing->color = state;
}

Builder balanceLine(GameObject* parent, std::string name) {
    Builder b = Builder(parent, std::move(name)).top(64);
    b.label("", 44).bold().wrap(false).autoSize(24).color(skin::kOffWhite).raycast(false);
    return b;
}

Builder watchButton(GameObject* parent, std::function<void()> onClick) {
    Builder b = skin::primaryButton(parent, "WatchRewardButton", "", std::move(onClick));
    b.with(Localised("watch_video"));
    // The caption leaves room on the right for the badge of what a video earns.
    if (GameObject* caption = b.get() ? b.get()->find("Label") : nullptr)
        if (auto* r = caption->getComponent<ui::RectTransform>())
            r->stretch(18, 0, 130, 8);
    Builder badge =
        Builder(b.get(), "Reward").place(Align::MiddleRight, 116, 64, -12, 4).panel(skin::kAsphalt, 30);
    badge.raycast(false);
    Builder(badge.get(), "RewardLabel")
        .stretch(6, 0, 6, 0)
        .label(fmt::format("+{} <sprite name=diamond>", WatchRewardHooks::kRewardDiamonds), 34)
        .bold()
        .wrap(false)
        .color(skin::kOffWhite)
        .raycast(false);
    // While no video can be had the caption says when the next one comes.
    if (GameObject* button = b.get())
        button->addComponent<WatchButtonWait>();
    return b;
}

Builder offerCard(GameObject* parent, std::string name, std::string text, std::function<void()> onClick) {
    Builder b = skin::secondaryButton(parent, std::move(name), std::move(text), std::move(onClick));
    GameObject* caption = b.get() ? b.get()->find("Label") : nullptr;
    if (auto* label = caption ? caption->getComponent<ui::Label>() : nullptr) {
        label->setFontSize(50);
        label->setAutoSize(true, 24);
    }
    return b;
}

} // namespace rm::prompts
