#pragma once
// The popup hub as the automation driver sees it: every popup shown, bottom to top, named by
// its PopupType ("Ramp", "Settings"), the tutorial popup as "Tutorial" while it is shown. It
// reads the scene's live PopupsManager at each call, so it can be handed to the driver before
// the scene starts and stays right if the hub is replaced.
#include "engine/inspect/DriverHost.h"

#include <vector>

namespace rm {

class PopupsDriverHost : public driver::DriverHost {
  public:
    std::vector<driver::OpenPopup> openPopups() const override;
};

} // namespace rm
