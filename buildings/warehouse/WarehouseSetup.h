#pragma once
// Wiring the warehouse into a scene:
//
//   RegisterWarehousePopups(*popups);        // with the other templates
//   yard options: controllers["WarehouseController"] = &WarehouseController::Create;

namespace rm {

class PopupsManager;

// The warehouse popup and the not-enough-space notice.
void RegisterWarehousePopups(PopupsManager& popups);

} // namespace rm
