// libFuzzer target: any bytes as an automation script, read line by line as the driver does.
// Each line is a command or a ScriptError with its line number; never a crash.
#include "game/driver/ScriptCommand.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int line = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view one = text.substr(0, end);
        ++line;
        try {
            if (auto c = rm::driver::parseScriptLine(one, line); c && c->line != line)
                std::abort();
        } catch (const rm::driver::ScriptError& e) {
            if (e.line() != line)
                std::abort();
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
