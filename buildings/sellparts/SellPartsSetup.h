#pragma once
// Wiring the parts-sales building into a scene:
//
//   RegisterSellPartsPopups(*popups);       // with the other templates
//   yard options: controllers["SellVehiclePartsController"] = &SellVehiclePartsController::Create;

namespace rm {

class PopupsManager;

// The sales popup and the building-full popup the ramp opens.
void RegisterSellPartsPopups(PopupsManager& popups);

} // namespace rm
