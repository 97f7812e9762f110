// libFuzzer target: any bytes as the translation table. A table either loads, and then every
// language's map is built from it, or is refused with the file's own error; never a crash.
#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "ui/localisation/CSVLoader.h"
#include "ui/localisation/LocalisationError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (rm::log::setConsoleLevel(rm::log::Level::Error), true);
    (void)quiet;
    rm::CSVLoader loader;
    try {
        loader.LoadCSV(rm::fuzz::WriteInput("localisation.csv", data, size));
    } catch (const rm::LocalisationError&) {
        return 0;
    }
    std::size_t lines = 1;
    for (char c : loader.csvFile)
        lines += c == '\n';
    for (const char* code : {"en", "es", "ru", "xx"})
        if (loader.GetDictionaryValues(code).size() >= lines)
            std::abort(); // the header is never a text
    return 0;
}
