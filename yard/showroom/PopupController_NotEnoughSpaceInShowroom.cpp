/*
 * Builds and opens the notice of a full showroom, leaving the widgets and the opening to the
 * shared building notice and adding the texts, the popup type and the building to go to.
 */
#include "yard/showroom/PopupController_NotEnoughSpaceInShowroom.h"

#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"
#include "yard/showroom/ShowRoomController.h"

#include <utility>

namespace rm {

PopupController_NotEnoughSpaceInShowroom*
PopupController_NotEnoughSpaceInShowroom::build(GameObject* parent, std::function<void()> close) {
    return Build<PopupController_NotEnoughSpaceInShowroom>(
        parent, std::move(close),
        {"PopupNotEnoughSpaceInShowroom", "showroom_full_message", "ButtonViewShowroom"},
        &PopupController_NotEnoughSpaceInShowroom::OnClickViewShowroom);
}

void PopupController_NotEnoughSpaceInShowroom::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::NotEnoughSpaceInShowroom, &PopupController_NotEnoughSpaceInShowroom::build);
}

// The showroom is looked up at the press, not kept from build, so no pointer to a building has to
// stay valid while the notice waits.
void PopupController_NotEnoughSpaceInShowroom::OnClickViewShowroom() {
    CloseAndTap(ShowRoomController::Find(scene()), "showroom");
}

GameObject* OpenNotEnoughSpaceInShowroom() {
    return OpenBuildingFullNotice(PopupType::NotEnoughSpaceInShowroom, "OpenNotEnoughSpaceInShowroom");
}

} // namespace rm
