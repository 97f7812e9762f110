#pragma once
// A building's world object as the game state knows it. The game state sits below the
// buildings, so it never names their controllers: a building that a notice can send the player
// to (the press, the parts sales) implements this face and tells the hub while it is in the
// scene.

namespace rm {

class IYardBuilding {
  public:
    virtual ~IYardBuilding() = default;

    // The tap on the building: opens its popup.
    virtual void OnClick() = 0;
};

} // namespace rm
