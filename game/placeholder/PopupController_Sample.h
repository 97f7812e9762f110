#pragma once
// The placeholder yard's one popup, built from its template the way every popup of the game
// will be: a rust title bar with the close button, a message, and one of each widget the
// automation driver can work (a toggle, a slider, a drop-down, a primary button and a button
// that is never interactable), each showing its effect in a label so a script can read it.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Dropdown;
class Label;
class Slider;
class Toggle;
} // namespace rm::ui

namespace rm::game {

class PopupController_Sample : public Component {
  public:
    // The template: builds the popup (hidden) under `canvas` and returns its controller.
    static PopupController_Sample* instantiate(GameObject* canvas);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelMessage = nullptr;
    ui::Label* LabelSound = nullptr;
    ui::Label* LabelVolume = nullptr;
    ui::Label* LabelColour = nullptr;
    ui::Button* ButtonClose = nullptr;
    ui::Button* ButtonOk = nullptr;
    ui::Button* ButtonLocked = nullptr;
    ui::Toggle* ToggleSound = nullptr;
    ui::Slider* SliderVolume = nullptr;
    ui::Dropdown* DropdownColour = nullptr;

    // What the popup reports back to the object that opened it.
    std::function<void(bool)> onSoundChanged;
    std::function<void(float)> onVolumeChanged; // 0..1
    std::function<void(int)> onColourChanged;   // index into colourNames()

    static const char* const* colourNames(); // three names
    static constexpr int kColourCount = 3;

    // Shows the popup on top with the number of taps so far; refreshes everything it shows.
    void open(int taps, bool sound, float volume, int colour);
    void close();
    bool isOpen() const;

    void OnClickClose() { close(); }
    void OnClickOk() { close(); }

  private:
    void showSound(bool on);
    void showVolume(float v);
    void showColour(int index);
};

} // namespace rm::game
