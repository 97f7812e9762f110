#pragma once
// The status bar as the level designer places it: a dark band across the top of the screen
// holding four pills (level, energy, money, diamonds) and the buttons to the bidding, the big
// truck, the feedback mail and the settings.
//
//   StatusBar                   ui_statusbar band; carries the EnergyManager
//     LevelPill                 icon "level", LabelLevel, LabelLevelProgress, LevelProgressSlider
//     ButtonEnergy              icon "energy", LabelEnergyProgress, energyCounterText,
//                               EnergyProgressSlider; opens the energy offers
//     ButtonMoney               icon "dollar", LabelMoney; opens the diamond exchange
//     DiamondsPill              LabelDiamonds
//     ButtonBidVehicle, ButtonOrderBigTruck, ButtonSendFeedback, ButtonSettings
//
// Put it under the canvas the popups attach to, before any popup is made, so that popups are
// drawn over it.
#include "engine/scene/Forward.h"

namespace rm {

class EnergyManager;

class StatusBarPrefab {
  public:
    // Height of the band in layout units (the 1920 x 1080 reference).
    static constexpr float kHeight = 104;

    // Builds the bar under `canvas` and returns its EnergyManager with every field bound.
    static EnergyManager* Build(GameObject* canvas);
};

} // namespace rm
