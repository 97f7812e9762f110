/*
 * Hooks the bidding popup into the yard: it registers the popup's builder, gives the status bar
 * the call that opens it, and reports a pending diamond order as inspectable state.
 */
#include "yard/bidding/BiddingSetup.h"

#include "core/model/Vehicle.h"
#include "engine/inspect/StateKeys.h"
#include "ui/features/Feature.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/StatusBarPopups.h"
#include "yard/bidding/PopupsController_BidVehicles.h"
#include "yard/delivery/DeliveryManager.h"

#include <nlohmann/json.hpp>

namespace rm {

namespace {

using Json = nlohmann::ordered_json;

driver::StateKeys::Table BiddingStateKeys(Scene&) {
    return {
        {"bidding",
         []() -> Json {
             const DeliveryManager* c = DeliveryManager::instance();
             // No delivery clock gives a JSON null, so a reader can tell it from a clock without
             // an order, which gives pending false and vehicle 0.
             if (!c)
                 return Json();
             const Vehicle* ordered = c->VehicleOrderdWithDiamonds.get();
             return Json{{"pending", ordered != nullptr}, {"vehicle", ordered ? ordered->id : 0}};
         }},
    };
}

} // namespace

Feature BiddingFeature() {
    Feature f;
    f.name = "bidding";
    f.popups = [](PopupsManager& popups) {
        PopupsController_BidVehicles::Register(popups);
        StatusBarPopups::SetOpener(PopupType::BidVehicles, [] { return OpenBidVehicles(); });
    };
    f.stateKeys = &BiddingStateKeys;
    return f;
}

} // namespace rm
