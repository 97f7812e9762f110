#include "engine/core/Log.h"

#include <map>
#include <mutex>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace rm::log {
namespace {
struct State {
    std::mutex mutex;
    std::map<int, Sink> sinks;
    int next = 1;
    Level console = Level::Info;
    std::shared_ptr<spdlog::logger> logger;
};
State& state() {
    static State s;
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("rustmere");
        s.logger->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        s.logger->set_level(spdlog::level::trace);
    }
    return s;
}
} // namespace

void write(Level level, std::string_view message) {
    State& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
    }
    if (level >= s.console) {
        switch (level) {
        case Level::Debug: s.logger->debug("{}", message); break;
        case Level::Info: s.logger->info("{}", message); break;
        case Level::Warn: s.logger->warn("{}", message); break;
        case Level::Error: s.logger->error("{}", message); break;
        }
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

int addSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int token) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
}

void setConsoleLevel(Level level) { state().console = level; }

} // namespace rm::log
