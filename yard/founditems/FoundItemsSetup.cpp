#include "yard/founditems/FoundItemsSetup.h"

#include "yard/founditems/PopupController_ItemsFound.h"

namespace rm {

void RegisterFoundItemsPopups(PopupsManager& popups) {
    PopupController_ItemsFound::Register(popups);
}

} // namespace rm
