#include "game/placeholder/PopupController_Sample.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <fmt/format.h>

namespace rm::game {

namespace {
constexpr Color kSteel = Color::rgb(0x3C4A57);
constexpr Color kRust = Color::rgb(0xC8642D);
constexpr Color kYellow = Color::rgb(0xF2C230);
constexpr Color kText = Color::rgb(0xF4F1EA);
constexpr Color kAsphalt = Color::rgb(0x2B2F33);
constexpr Color kDim{0, 0, 0, 0.55f};

const char* const kColours[PopupController_Sample::kColourCount] = {"Rust", "Steel", "Caution"};
} // namespace

const char* const* PopupController_Sample::colourNames() {
    return kColours;
}

PopupController_Sample* PopupController_Sample::instantiate(GameObject* canvas) {
    using ui::Align;
    using ui::Builder;

    // The whole screen, dimmed: it also keeps taps off the yard while the popup is open.
    GameObject* root = Builder(canvas, "PopupSample").stretch().panel(kDim).active(false);
    auto* c = root->addComponent<PopupController_Sample>();

    GameObject* panel = Builder(root, "Panel").place(Align::MiddleCenter, 1040, 700).panel(kSteel, 28);
    Builder(panel, "TitleBar").top(120).panel(kRust, 28);
    c->LabelTitle = Builder(panel, "LabelTitle")
                        .top(120)
                        .label("Sample popup", 56)
                        .bold()
                        .color(kText)
                        .component<ui::Label>();
    c->ButtonClose = Builder(panel, "ButtonClose")
                         .place(Align::UpperRight, 96, 96, -12, -12)
                         .panel(kAsphalt, 48)
                         .button([c] { c->OnClickClose(); })
                         .label("X", 48)
                         .bold()
                         .color(kText)
                         .get()
                         ->getComponent<ui::Button>();

    c->LabelMessage = Builder(panel, "LabelMessage")
                          .place(Align::UpperCenter, 940, 110, 0, -140)
                          .label("", 38)
                          .color(kText)
                          .component<ui::Label>();

    // One row per widget: the widget on the left, what it did on the right.
    auto row = [&](const char* name, float y) {
        return Builder(panel, name).place(Align::UpperLeft, 420, 72, 60, y);
    };
    auto readout = [&](const char* name, float y) {
        return Builder(panel, name)
            .place(Align::UpperLeft, 440, 72, 540, y)
            .label("", 36, Align::MiddleLeft)
            .color(kText)
            .component<ui::Label>();
    };
    c->ToggleSound = Builder(panel, "ToggleSound")
                         .place(Align::UpperLeft, 72, 72, 60, -270)
                         .panel(kAsphalt, 12)
                         .toggle(true,
                                 [c](bool on) {
                                     c->showSound(on);
                                     if (c->onSoundChanged)
                                         c->onSoundChanged(on);
                                 })
                         .with([](GameObject& o) {
                             if (GameObject* mark = o.find("Checkmark"))
                                 if (auto* image = mark->getComponent<ui::Image>()) {
                                     image->color = kYellow;
                                     image->cornerRadius = 6;
                                 }
                         })
                         .get()
                         ->getComponent<ui::Toggle>();
    c->LabelSound = readout("LabelSound", -270);

    c->SliderVolume = row("SliderVolume", -360)
                          .slider(0, 1, 1,
                                  [c](float v) {
                                      c->showVolume(v);
                                      if (c->onVolumeChanged)
                                          c->onVolumeChanged(v);
                                  })
                          .get()
                          ->getComponent<ui::Slider>();
    c->LabelVolume = readout("LabelVolume", -360);

    c->DropdownColour = row("DropdownColour", -450)
                            .panel(kAsphalt, 12)
                            .dropdown({kColours[0], kColours[1], kColours[2]}, 0,
                                      [c](int i) {
                                          c->showColour(i);
                                          if (c->onColourChanged)
                                              c->onColourChanged(i);
                                      })
                            .get()
                            ->getComponent<ui::Dropdown>();
    c->LabelColour = readout("LabelColour", -450);

    c->ButtonLocked = Builder(panel, "ButtonLocked")
                          .place(Align::LowerLeft, 300, 96, 60, 40)
                          .panel(kAsphalt, 16)
                          .button()
                          .interactable(false)
                          .label("Locked", 36)
                          .color(kText)
                          .get()
                          ->getComponent<ui::Button>();
    c->ButtonOk = Builder(panel, "ButtonOk")
                      .place(Align::LowerRight, 300, 96, -60, 40)
                      .panel(kYellow, 16)
                      .button([c] { c->OnClickOk(); })
                      .label("OK", 40)
                      .bold()
                      .color(kAsphalt)
                      .get()
                      ->getComponent<ui::Button>();
    return c;
}

void PopupController_Sample::open(int taps, bool sound, float volume, int colour) {
    LabelMessage->setText(taps == 1 ? std::string("The shed was tapped once.")
                                    : fmt::format("The shed was tapped {} times.", taps));
    ToggleSound->setIsOnWithoutNotify(sound);
    SliderVolume->setValueWithoutNotify(volume);
    DropdownColour->setValueWithoutNotify(colour);
    showSound(sound);
    showVolume(volume);
    showColour(colour);
    gameObject().setActive(true);
    gameObject().setAsLastSibling();
}

void PopupController_Sample::close() {
    gameObject().setActive(false);
}

bool PopupController_Sample::isOpen() const {
    return gameObject().activeSelf();
}

void PopupController_Sample::showSound(bool on) {
    LabelSound->setText(on ? "Sound: on" : "Sound: off");
}

void PopupController_Sample::showVolume(float v) {
    LabelVolume->setText(fmt::format("Volume: {}%", int(std::lround(double(v) * 100))));
}

void PopupController_Sample::showColour(int index) {
    if (index < 0 || index >= kColourCount)
        index = 0;
    LabelColour->setText(fmt::format("Colour: {}", kColours[index]));
}

} // namespace rm::game
