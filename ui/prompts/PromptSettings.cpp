#include "ui/prompts/PromptSettings.h"

#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace rm {

bool OpenStorePage(Scene& scene, const std::string& storePage) {
    if (storePage.empty()) {
        log::info("prompts: no store page address is set; nothing is opened");
        return false;
    }
    AppServices* app = scene.service<AppServices>();
    if (!app) {
        log::warn("prompts: no application services to open the store page with");
        return false;
    }
    app->openUrl(storePage);
    return true;
}

} // namespace rm
