#pragma once
// The scene-wide popup hub: every dialog of the game is opened, raised, hidden and queried
// here. One instance per scene (PopupsManager::instance()); a later duplicate destroys its own
// object. Each kind of popup is made once, from its template, on first use, and from then on
// only shown and hidden; its controller refreshes everything it shows on each open, and its
// OnEnable/OnDisable run on each show and hide.
//
// Templates. A template is a builder function that makes the popup's subtree under the canvas
// it is given and returns the root, which carries exactly one controller named after the kind
// (PopupController_Settings). The feature that owns a popup registers its template when the
// scene is put together, so this module never includes feature headers. The usual shape is a
// static build(parent, close) on the controller, `close` being how its buttons hide it:
//
//   popups->registerPopup(PopupType::ShowRoom, &PopupController_Showroom::build);
//
// registerTemplate(type, [](GameObject* canvas) -> GameObject* {...}) takes any builder.
//
// Open operations. Each feature adds its own next to its popup controller, as a free function
// named after the operation, built on open<Controller>(type, handOver), which runs the whole
// protocol with the hand-over in its place (after the popup is raised or made, before it is
// shown):
//
//   // yard/PopupController_BuyVehicle.h
//   GameObject* OpenBuyVehicle(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicle,
//                              std::function<void(VehicleDeliveryAction)> callback);
//   // yard/PopupController_BuyVehicle.cpp
//   GameObject* OpenBuyVehicle(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicle,
//                              std::function<void(VehicleDeliveryAction)> callback) {
//       return OpenPopup<PopupController_BuyVehicle>("OpenBuyVehicle", PopupType::BuyVehicle,
//           [&](PopupController_BuyVehicle& p) { p.Open(vehicleModel, vehicle, callback); });
//   }
//
// OpenPopup (below) is that whole body: the scene's hub, the open, the root back, and an error
// line naming the operation in a scene without a hub. A kind without data is
// OpenPopup<Controller>(operation, type), or open<Controller>(type) on a hub at hand. The tutorial
// stay-on-top rules belong to the kind, not to the operation, so OpenBuyVehicle, OpenMoveToRamp and
// OpenManageRamp get them from open() without doing anything.
//
// The tutorial popup is made from the template registered under PopupType::Tutorial; its root
// carries a controller that implements TutorialPopup (TutorialPopup.h). It lives outside the
// cache (activePopupTutorial()): CloseAll, CloseOther, IsAnyPopupActive and IsPopupActive never
// see it, so the camera keeps working while only the tutorial is up.
#include "ui/popups/PopupHubComponent.h"
#include "ui/popups/PopupType.h"

#include <string_view>
#include <utility>

namespace rm {

class PopupsManager : public PopupHubComponent<PopupsManager, rm::PopupType> {
  public:
    // The tutorial step at which each kind, when opened, stays under the tutorial popup.
    static constexpr int kTutorialStepBuyVehicle = 1;
    static constexpr int kTutorialStepMoveToRamp = 2;
    static constexpr int kTutorialStepManageRamp = 4;

    PopupsManager();

    // Makes the tutorial popup on first use, raises it, hands it the step and shows it. Returns
    // its root, or null when no tutorial template is registered.
    GameObject* OpenTutorial(int step);
    void CloseTutorial();
    bool IsTutorialShown() const { return hub_.tutorialShown(); }
};

// The error line of an open operation called in a scene without a PopupsManager.
void ReportNoPopupsManager(std::string_view operation);

// A feature's open operation in one call: opens `type` on the scene's hub with `handOver`
// giving the controller C its data, and returns the popup's root; null when the scene has no
// hub (with an error line naming `operation`) or the hub could not open it (with its own).
template <class C, class HandOver>
GameObject* OpenPopup(std::string_view operation, PopupType type, HandOver&& handOver) {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        ReportNoPopupsManager(operation);
        return nullptr;
    }
    C* c = hub->open<C>(type, std::forward<HandOver>(handOver));
    return c ? &c->gameObject() : nullptr;
}
template <class C> GameObject* OpenPopup(std::string_view operation, PopupType type) {
    return OpenPopup<C>(operation, type, [](C&) {});
}

} // namespace rm
