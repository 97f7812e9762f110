// libFuzzer target: any bytes as the settings file. It is read or refused with a SettingsError
// whose message stays short, however long the value it quotes.
#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "services/settings/Settings.h"
#include "services/settings/SettingsError.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (rm::log::setConsoleLevel(rm::log::Level::Error), true);
    (void)quiet;
    const auto file = rm::fuzz::WriteInput("settings.json", data, size);
    try {
        rm::Settings::load(file);
    } catch (const rm::SettingsError& e) {
        if (std::string(e.what()).size() > file.string().size() + 400)
            std::abort();
    }
    return 0;
}
