#include "ui/statusbar/StatusBarPopups.h"

#include "core/model/Level.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughEnergy.h"
#include "ui/prompts/PopupController_ReviewApp.h"
#include "ui/settings/PopupController_Settings.h"
#include "ui/statusbar/PopupController_LevelUp.h"

#include <map>
#include <utility>

namespace rm {

namespace {

std::map<PopupType, StatusBarPopups::Opener>& Openers() {
    static std::map<PopupType, StatusBarPopups::Opener> openers;
    return openers;
}

PopupsManager* Hub(std::string_view what) {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub)
        log::error("No popup hub in this scene; {} does not open", what);
    return hub;
}

} // namespace

void StatusBarPopups::SetOpener(PopupType type, Opener opener) {
    if (opener)
        Openers()[type] = std::move(opener);
    else
        Openers().erase(type);
}

bool StatusBarPopups::HasOpener(PopupType type) {
    return Openers().contains(type);
}

void StatusBarPopups::ClearOpeners() {
    Openers().clear();
}

GameObject* StatusBarPopups::Open(PopupType type) {
    if (auto it = Openers().find(type); it != Openers().end()) {
        // A copy: the opener may set another one while it runs.
        Opener opener = it->second;
        return opener();
    }
    switch (type) {
    case PopupType::ConvertDiamonds:
        return OpenConvertDiamonds();
    case PopupType::NotEnoughEnergy:
        return OpenNotEnoughEnergy();
    case PopupType::ReviewApp:
        return OpenReviewApp();
    case PopupType::Settings:
        return OpenSettings();
    default:
        break;
    }
    PopupsManager* hub = Hub(popupTypeName(type));
    if (!hub)
        return nullptr;
    if (!hub->hasTemplate(type)) {
        // The feature behind this button has not been built into the yard yet: say so plainly
        // rather than let the press do nothing.
        log::info("{} has no popup yet; telling the player it is not open", popupTypeName(type));
        return hub->OpenGeneralMessage(Loc("feature_not_open"), Loc("warning"));
    }
    // Every popup root carries its RectTransform, so this finds the root whatever its
    // controller: the generic open of a kind that takes no data.
    Component* root = hub->open<Component>(type);
    return root ? &root->gameObject() : nullptr;
}

GameObject* StatusBarPopups::OpenGeneralMessage(const std::string& message, const std::string& title) {
    PopupsManager* hub = Hub("GeneralMessage");
    return hub ? hub->OpenGeneralMessage(message, title) : nullptr;
}

GameObject* StatusBarPopups::OpenLevelUp(const Level& level) {
    PopupsManager* hub = Hub("LevelUp");
    if (!hub)
        return nullptr;
    if (!hub->hasTemplate(PopupType::LevelUp))
        PopupController_LevelUp::Register(*hub);
    auto* c = hub->open<PopupController_LevelUp>(PopupType::LevelUp,
                                                 [&](PopupController_LevelUp& p) { p.Open(level); });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm
