/*
 * Bundles what the showroom adds to the game into one Feature value. Building it only stores
 * functions: popups and the shortfall prompt are registered when f.popups is called, and the state
 * table is made when f.stateKeys is called.
 */
#include "yard/showroom/ShowroomSetup.h"

#include "core/actions/ShortfallPrompts.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"
#include "yard/showroom/PopupController_BuyShowroom.h"
#include "yard/showroom/PopupController_NotEnoughSpaceInShowroom.h"
#include "yard/showroom/PopupController_Showroom.h"
#include "yard/showroom/ShowRoomController.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature ShowroomFeature() {
    Feature f;
    f.name = "showroom";
    f.controllers = {{"ShowRoomController", &ShowRoomController::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_BuyShowroom::Register(popups);
        PopupController_Showroom::Register(popups);
        PopupController_NotEnoughSpaceInShowroom::Register(popups);
        SetShortfallPrompt(Shortfall::ShowroomSpace,
                           [](const ActionCheck&) { OpenNotEnoughSpaceInShowroom(); });
    };
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        // The showroom is looked up at each query, so the answer follows a building that comes or
        // goes. The scene is held by reference and must outlive the table.
        return {{"showroom", [&scene]() -> nlohmann::ordered_json {
                     const ShowRoomController* showroom = ShowRoomController::Find(scene);
                     return showroom ? showroom->DriverState() : nullptr;
                 }}};
    };
    return f;
}

} // namespace rm
