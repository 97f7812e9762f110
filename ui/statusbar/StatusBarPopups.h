#pragma once
// How the status bar and the level-up popup open the popups of other features, by kind,
// through PopupsManager.
//
// The prompts' and the settings' own open operations are called directly: ConvertDiamonds
// (OpenConvertDiamonds), NotEnoughEnergy (OpenNotEnoughEnergy), ReviewApp (OpenReviewApp) and
// Settings (OpenSettings).
//
// Seam: the bidding (BidVehicles) and the delivery (ConfirmOrderBigTruck) live in the yard,
// which sits above this module, so their open operations cannot be called from here. The
// yard sets each when it is wired into the scene:
//
//   StatusBarPopups::SetOpener(PopupType::BidVehicles, [] { return OpenBidVehicles(); });
//
// Until a kind has one, Open() uses the framework's generic open: the kind's registered
// template is raised or made and shown without data (its controller prepares itself when it
// is shown); with no template registered the framework logs an error and nothing opens. An
// opener set for any other kind takes the place of its direct call.
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "ui/popups/PopupType.h"

#include <functional>
#include <string>

namespace rm {

class StatusBarPopups {
  public:
    using Opener = std::function<GameObject*()>;

    // The feature's own open operation for `type`; an empty one returns the kind to the
    // generic open.
    static void SetOpener(PopupType type, Opener opener);
    static bool HasOpener(PopupType type);
    // Forgets every opener (a scene torn down, a test).
    static void ClearOpeners();

    // Opens `type` and returns its root, or null when it could not be opened (no hub, no
    // template: logged).
    static GameObject* Open(PopupType type);
    static GameObject* OpenGeneralMessage(const std::string& message, const std::string& title);
    // The level-up popup with the level just reached; its template is registered first when
    // the hub has none yet.
    static GameObject* OpenLevelUp(const Level& level);
};

} // namespace rm
