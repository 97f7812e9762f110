#include "ui/popups/PopupsDriverHost.h"

#include "ui/popups/PopupsManager.h"

#include <string>

namespace rm {

std::vector<driver::OpenPopup> PopupsDriverHost::openPopups() const {
    std::vector<driver::OpenPopup> out;
    const PopupsManager* hub = PopupsManager::instance();
    if (!hub)
        return out;
    for (const PopupHub::Shown& s : hub->ShownPopups())
        out.push_back({std::string(s.name), s.root});
    return out;
}

} // namespace rm
