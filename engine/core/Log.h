#pragma once
// The runtime's log. Lines go to stderr through spdlog (info and above unless the console
// level is lowered), to the run's log file when one is open (every line, debug too), and to any
// sinks a test adds, so that tests can read what the game said ("Tinting Ramp1") without
// scraping stderr.
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace rm::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);

template <class... A> void debug(fmt::format_string<A...> f, A&&... a) {
    write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void info(fmt::format_string<A...> f, A&&... a) {
    write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void warn(fmt::format_string<A...> f, A&&... a) {
    write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void error(fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

using Sink = std::function<void(Level, std::string_view)>;
// Returns a token for removeSink.
int addSink(Sink sink);
void removeSink(int token);
// Lines below this level are not printed to stderr (sinks and the log file still see every line).
void setConsoleLevel(Level level);
Level consoleLevel();

// Starts a log file at `file` (its folder is made if needed) that gets every line from now
// on, each written through at once so that a crash loses nothing. The file of the run before
// is kept beside it as `file` + ".old"; the one before that goes. Returns an empty string, or
// why the file could not be started, in which case the log goes on without one.
std::string openFile(const std::string& file);
// Ends the log file, if one is open.
void closeFile();

} // namespace rm::log
