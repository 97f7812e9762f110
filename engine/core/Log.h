#pragma once
// The runtime's log. Lines go to stderr through spdlog and to any sinks a test adds, so that
// tests can read what the game said ("Tinting Ramp1") without scraping stderr.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace rm::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);

template <class... A> void debug(fmt::format_string<A...> f, A&&... a) { write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void info(fmt::format_string<A...> f, A&&... a) { write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void warn(fmt::format_string<A...> f, A&&... a) { write(Level::Warn, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void error(fmt::format_string<A...> f, A&&... a) { write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

using Sink = std::function<void(Level, std::string_view)>;
// Returns a token for removeSink.
int addSink(Sink sink);
void removeSink(int token);
// Lines below this level are not printed to stderr (sinks still see every line).
void setConsoleLevel(Level level);

} // namespace rm::log
