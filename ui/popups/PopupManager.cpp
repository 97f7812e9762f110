#include "ui/popups/PopupManager.h"

namespace rm {

namespace {

std::string_view kindName(PopupHub::Kind kind) {
    return popupTypeName(static_cast<LegacyPopupType>(kind));
}

} // namespace

// No tutorial kind: this hub's tutorial popup is always none, so the stay-on-top rule of its
// OpenMoveToRamp can never apply and is not registered.
PopupManager::PopupManager() : PopupHubComponent("PopupManager", &kindName, PopupHub::kNoKind) {}

} // namespace rm
