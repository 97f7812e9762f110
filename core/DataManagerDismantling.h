#pragma once
// What DataManager::CreditDetachTimeAway hands back to the yard restore: which parts the time
// away finished and whether the body was among them, so the restore can move the tutorial on
// (the tutorial page is the user interface's, which core does not reach). The operations
// themselves are declared in DataManager.h (the dismantling block).
#include <vector>

namespace rm {

struct DetachAwayCredit {
    // Seconds, with fraction, from the start of dismantling to this start's login; 0 when
    // the vehicle's stamp cannot be read.
    double secondsAway = 0;
    // Type ids finished by this credit, in the detach order; each is stored already.
    std::vector<int> finishedPartTypes;
    // The body was finished by this credit (not earlier): the restore advances tutorial step
    // 5 to 6 and opens page 6.
    bool bodyFinished = false;
    // Found items were drawn and stored because the body came off and none were stored.
    bool foundItemsDrawn = false;
};

} // namespace rm
