// libFuzzer target: any bytes as the yard's layout file. The layout is read and checked, or
// refused with one YardSceneError naming the file and quoting no more than the start of a value;
// never a crash, a hang or a float made from a number no float holds. A layout that reads names the objects
// the yard is built from.
#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "engine/world/SpriteLibrary.h"
#include "game/scene/YardLayout.h"
#include "game/scene/YardSceneError.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        rm::log::setConsoleLevel(rm::log::Level::Error);
        // The sprite names in the layout are checked against the packaged drawings.
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        return true;
    }();
    (void)ready;
    const auto file = rm::fuzz::WriteInput("yard.json", data, size);
    try {
        const rm::game::YardLayout layout = rm::game::YardLayout::Read(file);
        if (layout.roots.empty())
            std::abort(); // the checks passed a layout without the map and the yard
    } catch (const rm::game::YardSceneError& e) {
        // One line naming the file, quoting at most the start of any name or value in it.
        const std::string what = e.what();
        if (e.file() != file || what.rfind(file.string(), 0) != 0 ||
            what.size() > file.string().size() + 4096)
            std::abort();
    }
    return 0;
}
