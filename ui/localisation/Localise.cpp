#include "ui/localisation/Localise.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "ui/localisation/TextLocaliserUI.h"

namespace rm {

TextLocaliserUI* LocaliseLabel(GameObject* object, LocalisedString key, bool uppercase) {
    if (!object)
        return nullptr;
    ui::Label* label = object->getComponent<ui::Label>();
    if (!label)
        label = object->getComponentInChildren<ui::Label>(true);
    if (!label) {
        log::warn("{} has no label for the key \"{}\"", object->name(), key.key);
        return nullptr;
    }
    auto* localiser = label->gameObject().addComponent<TextLocaliserUI>();
    localiser->textField = label;
    localiser->uppercase = uppercase;
    localiser->localisedString = std::move(key);
    // Outside a template's wiring the component woke as it was added, still without its key.
    localiser->Refresh();
    return localiser;
}

std::function<void(GameObject&)> Localised(LocalisedString key, bool uppercase) {
    return [key = std::move(key), uppercase](GameObject& object) { LocaliseLabel(&object, key, uppercase); };
}

} // namespace rm
