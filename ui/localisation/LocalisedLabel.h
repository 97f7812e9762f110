#pragma once
// A label with a fixed key that keeps its text in the current language: it writes the text
// when it starts, again on every OnLanguageChanged of the game-state hub (whatever the new
// language), and stops listening when it is destroyed. A popup's labels are built once and
// then only shown and hidden, so a hidden popup re-labels too and opens in the new language.
//
// TextLocaliserUI and TranslateLabel differ only in where upper case comes from.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "ui/localisation/LocalisedString.h"

namespace rm {

class DataManager;
namespace ui {
class Label;
}

class LocalisedLabel : public Component {
  public:
    // The label on the same object (found when the component wakes or starts).
    ui::Label* textField = nullptr;
    // The key.
    LocalisedString localisedString;

    // A new key; the text follows at once when the label has started.
    void SetKey(LocalisedString key);
    // Looks the key up now and writes the text (empty when the language lacks it).
    void SetText();

    // Listening to the hub's language event.
    bool subscribed() const { return hub_ != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    virtual bool WantsUppercase() const = 0;

  private:
    void Unsubscribe();

    DataManager* hub_ = nullptr;
    EventHandle handle_ = 0;
    bool started_ = false;
};

} // namespace rm
