// libFuzzer target: any bytes as the preferences file "vx.bin". Reading either throws the
// file's own error or gives values: never a crash, a hang or a huge allocation, and what it read
// is written and read back the same.
#include "FuzzFile.h"
#include "core/PlayerData.h"
#include "engine/core/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (rm::log::setConsoleLevel(rm::log::Level::Error), true);
    (void)quiet;
    rm::PlayerData p;
    p.saveFile = rm::fuzz::WriteInput("vx.bin", data, size);
    try {
        p.Read();
    } catch (const rm::PlayerDataError&) {
        return 0;
    }
    p.Save();
    rm::PlayerData again;
    again.saveFile = p.saveFile;
    again.Read();
    if (again.diamonds != p.diamonds || again.language != p.language ||
        again.tutorialStep != p.tutorialStep || again.age != p.age)
        std::abort();
    return 0;
}
