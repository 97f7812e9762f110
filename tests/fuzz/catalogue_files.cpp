// libFuzzer target: any bytes as one of the six catalogue files, the other five as packaged. The
// first byte picks the file. The catalogue loads, or is refused with a CatalogueError naming
// the file; never a crash.
#include "FuzzFile.h"
#include "core/catalogue/CatalogueError.h"
#include "core/catalogue/CatalogueLoader.h"
#include "engine/core/Log.h"
#include "engine/io/IoError.h"

#include <filesystem>

namespace {
const char* const kFiles[] = {"items.json", "levels.json",   "parking_spots.json",
                              "ramps.json", "scanners.json", "vehicles.json"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        rm::log::setConsoleLevel(rm::log::Level::Error);
        const fs::path f = rm::fuzz::FuzzFolder() / "catalogue";
        fs::create_directories(f);
        return f;
    }();
    if (size == 0)
        return 0;
    const char* chosen = kFiles[data[0] % 6];
    for (const char* name : kFiles)
        fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "catalogue" / name, folder / name,
                      fs::copy_options::overwrite_existing);
    rm::fuzz::WriteInput(std::string("catalogue/") + chosen, data + 1, size - 1);
    try {
        rm::CatalogueLoader::Load(folder);
    } catch (const rm::CatalogueError&) {
    } catch (const rm::IoError&) {
    }
    return 0;
}
