#include "yard/founditems/FoundItemsSetup.h"

#include "ui/features/Feature.h"
#include "yard/founditems/PopupController_ItemsFound.h"

namespace rm {

Feature FoundItemsFeature() {
    Feature f;
    f.name = "foundItems";
    f.popups = [](PopupsManager& popups) { PopupController_ItemsFound::Register(popups); };
    return f;
}

} // namespace rm
