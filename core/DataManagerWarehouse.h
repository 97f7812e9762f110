#pragma once
// What the warehouse operations of DataManager (core/DataManagerWarehouse.cpp) need from the
// yard's warehouse building. The game state sits below the buildings, so it never names
// WarehouseController: the building's world object implements this face and is found in the
// scene each time it is asked for.

#include "core/Forward.h"

namespace rm {

class IWarehouseBuilding {
  public:
    virtual ~IWarehouseBuilding() = default;

    // The record the building holds (read once when it was created, then kept in step with
    // every upgrade); null before it has read one.
    virtual WarehouseModel* GetWarehouse() = 0;
    // The tap on the building: opens the warehouse popup unless another popup is up.
    virtual void OnClick() = 0;
    // Opens the warehouse popup whatever is open already: the not-enough-space notice sends
    // the player here from over another popup.
    virtual void ShowPopup() = 0;
};

} // namespace rm
