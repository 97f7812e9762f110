#pragma once
// A file of this process's own under the temporary folder, rewritten with each input, for the
// readers that take a path rather than bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace rm::fuzz {

inline std::filesystem::path FuzzFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("rustmere-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        // libFuzzer ends the process with exit(); the folder goes with it. The path is kept
        // where no static destructor reaches it before the handler runs.
        static const std::filesystem::path* const forExit = new std::filesystem::path(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*forExit, ec);
        });
        return p;
    }();
    return folder;
}

inline std::filesystem::path WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzFolder() / name;
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return file;
}

} // namespace rm::fuzz
