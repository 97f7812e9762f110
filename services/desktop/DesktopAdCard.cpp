#include "services/desktop/DesktopAdCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"

#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;
using ui::Builder;

DesktopAdCard* DesktopAdCard::open(Scene& scene, bool rewarded, float seconds,
                                   std::function<void(bool ranOut)> finished) {
    Builder canvas = Builder::canvas(scene, "DesktopAdCanvas", kSortOrder);
    // The whole window, opaque: the yard does not show through and no press reaches it.
    Builder::on(canvas.get()).panel(Color::rgb(0x16191C));
    auto* card = canvas.get()->addComponent<DesktopAdCard>();
    card->finished_ = std::move(finished);
    card->rewarded_ = rewarded;
    card->remaining_ = seconds > 0 ? seconds : kDefaultSeconds;

    Builder panel = Builder(canvas, "Panel").place(Align::MiddleCenter, 1180, 640).image();
    skin::SkinSprites::apply(*panel.component<ui::Image>(), "ui_panel", skin::kSteel, 28);

    card->LabelTitle = Builder(panel, "LabelTitle")
                           .place(Align::UpperCenter, 1000, 110, 0, -60)
                           .label(rewarded ? "Rewarded advertisement" : "Advertisement", 64)
                           .bold()
                           .color(skin::kYellow)
                           .outline(0.3f, skin::kAsphalt)
                           .raycast(false)
                           .component<ui::Label>();
    card->LabelCountdown = Builder(panel, "LabelCountdown")
                               .place(Align::MiddleCenter, 1000, 200, 0, 10)
                               .label("", 120)
                               .bold()
                               .color(skin::kOffWhite)
                               .raycast(false)
                               .component<ui::Label>();
    card->LabelNote =
        skin::bodyLabel(panel, "LabelNote",
                        rewarded ? "Watch to the end for your reward. Closing now earns nothing."
                                 : "The game goes on when the countdown ends.",
                        36)
            .place(Align::LowerCenter, 1000, 150, 0, 60)
            .component<ui::Label>();
    card->LabelNote->color = Color::rgb(0xC9CED3);

    card->ButtonClose =
        skin::secondaryButton(canvas, "ButtonClose", "Close", [card] { card->OnClickClose(); })
            .place(Align::UpperRight, 240, 96, -40, -40)
            .component<ui::Button>();
    card->showRemaining();
    return card;
}

void DesktopAdCard::Update() {
    if (done_)
        return;
    remaining_ -= scene().clock().deltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        finish(true);
        return;
    }
    showRemaining();
}

void DesktopAdCard::showRemaining() {
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (seconds == shownSeconds_ || !LabelCountdown)
        return;
    shownSeconds_ = seconds;
    LabelCountdown->setText(rewarded_ ? fmt::format("Reward in {}", seconds) : fmt::format("{}", seconds));
}

void DesktopAdCard::OnClickClose() {
    finish(false);
}

void DesktopAdCard::cancel() {
    if (done_)
        return;
    done_ = true;
    finished_ = nullptr;
    scene().destroy(&gameObject());
}

void DesktopAdCard::finish(bool ranOut) {
    if (done_)
        return;
    done_ = true;
    auto finished = std::move(finished_);
    finished_ = nullptr;
    gameObject().setActive(false);
    scene().destroy(&gameObject());
    if (finished)
        finished(ranOut);
}

} // namespace rm
