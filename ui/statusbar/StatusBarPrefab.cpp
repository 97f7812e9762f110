#include "ui/statusbar/StatusBarPrefab.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/statusbar/EnergyManager.h"

namespace rm {

using ui::Align;
using ui::Builder;

namespace {

constexpr float kPillHeight = 80;
constexpr float kPillTop = -10; // below the band's top edge
constexpr float kIcon = 64;
constexpr float kRoundButton = 80;

// A dark rounded pill at `x` from the left edge of the band.
Builder Pill(GameObject* bar, const char* name, float x, float width) {
    Builder pill = Builder(bar, name).place(Align::UpperLeft, width, kPillHeight, x, kPillTop).image();
    if (auto* image = pill.component<ui::Image>())
        skin::SkinSprites::apply(*image, "ui_statusbar_pill", skin::kAsphalt, kPillHeight / 2);
    return pill;
}

void Icon(GameObject* pill, const char* sprite) {
    Builder(pill, "Icon")
        .place(Align::MiddleLeft, kIcon, kIcon, 10, 0)
        .image(sprite)
        .preserveAspect()
        .raycast(false);
}

ui::Label* Text(GameObject* pill, const char* name, Align where, float w, float h, float dx, float dy,
                float size, Align textAlign, bool bold) {
    Builder b =
        Builder(pill, name).place(where, w, h, dx, dy).label("", size, textAlign).wrap(false).autoSize(16);
    if (bold)
        b.bold();
    return b.color(skin::kOffWhite).outline(0.25f, skin::kAsphalt).raycast(false).component<ui::Label>();
}

// A progress bar along the bottom of a pill, right of its icon.
ui::Slider* Progress(GameObject* pill, const char* name, float width, bool green) {
    return skin::progressBar(pill, name, 0, 100, 0, green)
        .place(Align::LowerLeft, width, 18, 84, 12)
        .component<ui::Slider>();
}

// A round button at the band's right (wider for a wide drawing); an icon drawing, or a glyph
// where the art has none.
Builder RoundButton(GameObject* bar, const char* name, float fromRight, float width, const char* sprite,
                    const char* glyph) {
    Builder b =
        Builder(bar, name).place(Align::UpperRight, width, kRoundButton, -fromRight, kPillTop).image();
    if (auto* image = b.component<ui::Image>())
        skin::SkinSprites::apply(*image, "ui_statusbar_pill", skin::kSteel, kRoundButton / 2);
    if (sprite)
        Builder(b.get(), "Icon")
            .place(Align::MiddleCenter, width - 22, 58)
            .image(sprite)
            .preserveAspect()
            .raycast(false);
    else
        Builder(b.get(), "Icon").stretch(0, 0, 0, 4).label(glyph, 44).color(skin::kOffWhite).raycast(false);
    return b;
}

} // namespace

EnergyManager* StatusBarPrefab::Build(GameObject* canvas) {
    Builder bar = Builder(canvas, "StatusBar").top(kHeight).image();
    if (!bar.get())
        return nullptr;
    if (auto* image = bar.component<ui::Image>())
        skin::SkinSprites::apply(*image, "ui_statusbar", skin::kAsphalt, 0);
    auto* c = bar.get()->addComponent<EnergyManager>();

    GameObject* level = Pill(bar, "LevelPill", 20, 400).raycast(false);
    Icon(level, "level");
    // The level and its points share the pill side by side, their boxes apart: each shrinks to
    // its own box, so boxes that overlap let a long "Уровень 6" run into "12000/18000".
    c->LabelLevel = Text(level, "LabelLevel", Align::UpperLeft, 140, 40, 84, -6, 30, Align::MiddleLeft, true);
    c->LabelLevelProgress =
        Text(level, "LabelLevelProgress", Align::UpperRight, 148, 40, -24, -6, 26, Align::MiddleRight, false);
    c->LevelProgressSlider = Progress(level, "LevelProgressSlider", 292, false);

    GameObject* energy = Pill(bar, "ButtonEnergy", 436, 400).button([c] { c->OnClickEnergy(); });
    Icon(energy, "energy");
    c->LabelEnergyProgress =
        Text(energy, "LabelEnergyProgress", Align::UpperLeft, 170, 40, 84, -6, 30, Align::MiddleLeft, true);
    c->energyCounterText =
        Text(energy, "energyCounterText", Align::UpperRight, 110, 40, -24, -6, 26, Align::MiddleRight, false);
    c->EnergyProgressSlider = Progress(energy, "EnergyProgressSlider", 292, true);

    GameObject* money = Pill(bar, "ButtonMoney", 852, 300).button([c] { c->OnClickMoney(); });
    Icon(money, "dollar");
    c->LabelMoney = Text(money, "LabelMoney", Align::MiddleLeft, 196, 60, 84, 0, 38, Align::MiddleLeft, true);
    if (c->LabelMoney)
        c->LabelMoney->color = skin::kYellow;

    GameObject* diamonds = Pill(bar, "DiamondsPill", 1168, 240).raycast(false);
    c->LabelDiamonds =
        Text(diamonds, "LabelDiamonds", Align::MiddleCenter, 208, 60, 0, 0, 38, Align::MiddleCenter, true);

    constexpr float kGap = 12;
    constexpr float kWide = 150;
    float right = 20;
    RoundButton(bar, "ButtonSettings", right, kRoundButton, nullptr, "\u2699").button([c] {
        c->OnClickSettings();
    });
    right += kRoundButton + kGap;
    RoundButton(bar, "ButtonSendFeedback", right, kRoundButton, nullptr, "\u2709").button([c] {
        c->OnClickSendFeedback();
    });
    right += kRoundButton + kGap;
    c->ButtonOrderBigTruck =
        RoundButton(bar, "ButtonOrderBigTruck", right, kWide, "truck_big_loaded", nullptr).button([c] {
            c->OnClickOrderBigTruck();
        });
    right += kWide + kGap;
    RoundButton(bar, "ButtonBidVehicle", right, kRoundButton, "item_hammer", nullptr).button([c] {
        c->OnClickBidVehicle();
    });

    // The delivery countdown hangs under the band's right end, below the buttons.
    Builder delivery = Pill(bar, "DeliveryPill", 0, 250).raycast(false);
    delivery.place(Align::UpperRight, 250, kPillHeight - 16, -20, -(kHeight + 6));
    Builder(delivery.get(), "Icon")
        .place(Align::MiddleLeft, 48, 48, 12, 0)
        .image("clock")
        .preserveAspect()
        .raycast(false);
    c->timerLabel =
        Text(delivery, "timerLabel", Align::MiddleLeft, 170, 56, 70, 0, 34, Align::MiddleCenter, true);
    return c;
}

} // namespace rm
