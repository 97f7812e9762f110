#include "ui/localisation/LocalisedLabel.h"

#include "core/DataManager.h"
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
    if (!hub_)
        log::debug("{}: no game-state hub, so it will not follow language changes", gameObject().name());
}

void LocalisedLabel::OnDestroy() {
    Unsubscribe();
}

void LocalisedLabel::Subscribe() {
    if (hub_)
        return;
    if (DataManager* hub = DataManager::instance()) {
        hub_ = hub;
        handle_ = hub->OnLanguageChanged.add([this](const std::string&) { SetText(); });
    }
}

void LocalisedLabel::Unsubscribe() {
    // The hub may be gone first when the whole scene is torn down; its event went with it.
    if (hub_ && DataManager::instance() == hub_)
        hub_->OnLanguageChanged.remove(handle_);
    hub_ = nullptr;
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
