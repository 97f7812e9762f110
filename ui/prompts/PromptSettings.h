#pragma once
// The settings the prompts read: where the game's store page is (opened by the rating and the
// update prompts). The scene assembly fills it from the settings file; the default below is the
// game's own page, and an empty address keeps both buttons from opening anything (one log line).
#include <string>

namespace rm {

class Scene;

struct PromptSettings {
    static constexpr const char* kDefaultStorePage =
        "https://play.google.com/store/apps/details?id=com.rustmere.game";

    std::string storePage = kDefaultStorePage;
};

// Opens the store page through the scene's application services; false (and a log line) when
// the address is empty or the platform offers none.
bool OpenStorePage(Scene& scene, const std::string& storePage);

} // namespace rm
