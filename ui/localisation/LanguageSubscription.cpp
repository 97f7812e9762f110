/*
 * Connects a plain callback to the game state's language event, dropping any earlier connection
 * first, so an empty callback or an absent game state leaves nothing listening.
 */
#include "ui/localisation/LanguageSubscription.h"

#include "core/DataManager.h"

#include <string>
#include <utility>

namespace rm {

void LanguageSubscription::Listen(std::function<void()> onChange) {
    Stop();
    if (DataManager* hub = DataManager::instance())
        Listen(*hub, std::move(onChange));
}

void LanguageSubscription::Listen(DataManager& hub, std::function<void()> onChange) {
    Stop();
    if (!onChange)
        return;
    connection_ = hub.OnLanguageChanged.connect([f = std::move(onChange)](const std::string&) { f(); });
}

} // namespace rm
