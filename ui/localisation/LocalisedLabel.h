#pragma once
// A label with a fixed key that keeps its text in the current language: it writes the text
// when it wakes, again when it starts and on every OnLanguageChanged of the game-state hub
// (whatever the new language), and stops listening when it is destroyed. A popup's labels are
// built once and then only shown and hidden, so a hidden popup re-labels too and opens in the
// new language.
//
// The text is written on waking, not only at Start, because a popup wakes when the hub first
// shows it and starts on the next frame: waiting for Start would leave the popup's first drawn
// frame, and anything read from it before that frame, without its captions. Start writes it
// once more for the labels of the scene itself, which may wake before the hub has restored the
// stored language.
//
// TextLocaliserUI and TranslateLabel differ only in where upper case comes from.
#include "engine/scene/Component.h"
#include "ui/localisation/LanguageSubscription.h"
#include "ui/localisation/LocalisedString.h"

namespace rm {

namespace ui {
class Label;
}

class LocalisedLabel : public Component {
  public:
    // The label on the same object (found when the component wakes or starts).
    ui::Label* textField = nullptr;
    // The key.
    LocalisedString localisedString;

    // A new key; the text follows at once when the label is awake.
    void SetKey(LocalisedString key);
    // Looks the key up now and writes the text (empty when the language lacks it).
    void SetText();
    // Writes the text when the label is awake; before that, waking will. For whoever sets
    // the fields directly after adding the component.
    void Refresh();

    // Listening to the hub's language event.
    bool subscribed() const { return language_.listening(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    virtual bool WantsUppercase() const = 0;

  private:
    void FindLabel();
    void Subscribe();

    LanguageSubscription language_;
};

} // namespace rm
