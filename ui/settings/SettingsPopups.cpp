#include "ui/settings/SettingsPopups.h"

#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/PopupController_AgeConsent.h"
#include "ui/settings/PopupController_Settings.h"

namespace rm {

void RegisterSettingsPopups(PopupsManager& popups) {
    popups.registerTemplate(PopupType::Settings, [](GameObject* canvas) -> GameObject* {
        auto* c = PopupController_Settings::build(canvas);
        return c ? &c->gameObject() : nullptr;
    });
    popups.registerTemplate(PopupType::AgeConsent, [](GameObject* canvas) -> GameObject* {
        auto* c = PopupController_AgeConsent::build(canvas);
        return c ? &c->gameObject() : nullptr;
    });
}

} // namespace rm
