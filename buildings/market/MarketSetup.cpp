#include "buildings/market/MarketSetup.h"

#include "buildings/market/PopupController_BuySell_Item.h"
#include "ui/features/Feature.h"

namespace rm {

Feature MarketFeature() {
    Feature f;
    f.name = "market";
    f.popups = [](PopupsManager& popups) { PopupController_BuySell_Item::Register(popups); };
    return f;
}

} // namespace rm
