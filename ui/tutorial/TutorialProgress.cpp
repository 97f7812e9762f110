#include "ui/tutorial/TutorialProgress.h"

#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "ui/popups/PopupsManager.h"

namespace rm {

bool AdvanceTutorial(int next, int fromLowest, int fromHighest) {
    PlayerData* player = PlayerData::instance();
    if (!player)
        return false;
    const int step = player->GetTutorialStep();
    if (step < fromLowest || step > fromHighest)
        return false;
    if (step != next) {
        try {
            player->SetTutorialStep(next);
        } catch (const PlayerDataError& e) {
            log::error("Tutorial: step {} could not be saved: {}", next, e.what());
        }
    }
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenTutorial(next);
    else
        log::error("Tutorial: there is no PopupsManager to show step {} with", next);
    return true;
}

} // namespace rm
