#pragma once
// Wiring the found-items popup into a scene, with the other templates:
//
//   RegisterFoundItemsPopups(*popups);

namespace rm {

class PopupsManager;

void RegisterFoundItemsPopups(PopupsManager& popups);

} // namespace rm
