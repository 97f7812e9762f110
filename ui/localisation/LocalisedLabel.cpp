#include "ui/localisation/LocalisedLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace rm {

void LocalisedLabel::FindLabel() {
    if (!textField)
        textField = getComponent<ui::Label>();
}

void LocalisedLabel::Awake() {
    FindLabel();
    // A component added at run time wakes before its key is given; Refresh writes it then.
    if (!localisedString.key.empty())
        SetText();
    Subscribe();
}

void LocalisedLabel::Start() {
    FindLabel();
    SetText();
    Subscribe();
    if (!subscribed())
        log::debug("{}: no game-state hub, so it will not follow language changes", gameObject().name());
}

void LocalisedLabel::OnDestroy() {
    language_.Stop();
}

void LocalisedLabel::Subscribe() {
    if (!subscribed())
        language_.Listen([this] { SetText(); });
}

void LocalisedLabel::SetKey(LocalisedString key) {
    localisedString = std::move(key);
    Refresh();
}

void LocalisedLabel::Refresh() {
    if (lifecycle().awoken)
        SetText();
}

void LocalisedLabel::SetText() {
    FindLabel();
    if (!textField) {
        log::warn("{} localises \"{}\" but has no label", gameObject().name(), localisedString.key);
        return;
    }
    std::string text = localisedString.text();
    // The markup stays as written: sprite names are matched exactly.
    if (WantsUppercase())
        text = ui::richTextToUpper(text);
    textField->setText(text);
}

} // namespace rm
