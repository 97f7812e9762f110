/*
 * Gathers the yard's features into the one list through which the game assembly adds controllers,
 * popups, hooks, state keys and sounds, so a feature left out here is missing from all of those
 * steps together.
 */
#include "game/GameFeatures.h"

#include "buildings/manufacture/ManufactureSetup.h"
#include "buildings/market/MarketSetup.h"
#include "buildings/press/PressSetup.h"
#include "buildings/production/ProductionSetup.h"
#include "buildings/sellparts/SellPartsSetup.h"
#include "buildings/solar/SolarSetup.h"
#include "buildings/warehouse/WarehouseSetup.h"
#include "yard/bidding/BiddingSetup.h"
#include "yard/delivery/DeliverySetup.h"
#include "yard/founditems/FoundItemsSetup.h"
#include "yard/institute/InstituteSetup.h"
#include "yard/parking/ParkingSetup.h"
#include "yard/ramps/RampSetup.h"
#include "yard/repair/RepairSetup.h"
#include "yard/showroom/ShowroomSetup.h"

namespace rm::game {

const FeatureList& GameFeatures() {
    // Built on the first call and kept for the rest of the run, so each feature function is called
    // once and the returned reference stays valid between callers.
    static const FeatureList all({
        ParkingFeature(),
        DeliveryFeature(),
        BiddingFeature(),
        SellPartsFeature(),
        WarehouseFeature(),
        MarketFeature(),
        FoundItemsFeature(),
        RampFeature(),
        RepairFeature(),
        PressFeature(),
        ProductionFeature(),
        SolarFeature(),
        ManufactureFeature(),
        ShowroomFeature(),
        InstituteFeature(),
    });
    return all;
}

} // namespace rm::game
