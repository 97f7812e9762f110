#pragma once
// Wiring the item market into a scene, with the other templates:
//
//   RegisterMarketPopups(*popups);

namespace rm {

class PopupsManager;

void RegisterMarketPopups(PopupsManager& popups);

} // namespace rm
