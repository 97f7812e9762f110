#include "buildings/warehouse/LanguageSubscription.h"

#include "core/DataManager.h"

#include <string>
#include <utility>

namespace rm {

void LanguageSubscription::Listen(std::function<void()> onChange) {
    Stop();
    DataManager* hub = DataManager::instance();
    if (!hub || !onChange)
        return;
    hub_ = hub;
    handle_ = hub->OnLanguageChanged.add([f = std::move(onChange)](const std::string&) { f(); });
}

void LanguageSubscription::Stop() {
    if (DataManager* hub = hub_.get())
        hub->OnLanguageChanged.remove(handle_);
    hub_.reset();
    handle_ = 0;
}

} // namespace rm
