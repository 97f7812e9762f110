#include "buildings/market/MarketSetup.h"

#include "buildings/market/PopupController_BuySell_Item.h"

namespace rm {

void RegisterMarketPopups(PopupsManager& popups) {
    PopupController_BuySell_Item::Register(popups);
}

} // namespace rm
