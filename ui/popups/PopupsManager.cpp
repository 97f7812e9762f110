#include "ui/popups/PopupsManager.h"

#include "engine/core/Log.h"
#include "ui/popups/TutorialPopup.h"

namespace rm {

namespace {

std::string_view kindName(PopupHub::Kind kind) {
    return popupTypeName(static_cast<PopupType>(kind));
}

} // namespace

PopupsManager::PopupsManager()
    : PopupHubComponent("PopupsManager", &kindName, static_cast<PopupHub::Kind>(PopupType::Tutorial)) {
    hub_.keepTutorialOnTop(key(PopupType::BuyVehicle), kTutorialStepBuyVehicle);
    hub_.keepTutorialOnTop(key(PopupType::MoveToRamp), kTutorialStepMoveToRamp);
    hub_.keepTutorialOnTop(key(PopupType::Ramp), kTutorialStepManageRamp);
}

GameObject* PopupsManager::OpenTutorial(int step) {
    GameObject* root = hub_.acquireTutorial(scene());
    if (!root)
        return nullptr;
    auto* controller = root->getComponent<TutorialPopup>();
    if (!controller) {
        hub_.reportMissingController(key(PopupType::Tutorial), typeid(TutorialPopup));
        return nullptr;
    }
    controller->Open(step);
    root->setActive(true);
    return root;
}

void PopupsManager::CloseTutorial() {
    hub_.closeTutorial();
}

void ReportNoPopupsManager(std::string_view operation) {
    log::error("{}: there is no PopupsManager in the scene", operation);
}

} // namespace rm
