#include "engine/core/Log.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <system_error>

namespace rm::log {
namespace {
struct State {
    std::mutex mutex;
    std::map<int, Sink> sinks;
    int next = 1;
    std::atomic<Level> console = Level::Info;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::logger> file;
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

spdlog::level::level_enum toSpdlog(Level level) {
    switch (level) {
    case Level::Debug:
        return spdlog::level::debug;
    case Level::Info:
        return spdlog::level::info;
    case Level::Warn:
        return spdlog::level::warn;
    case Level::Error:
        return spdlog::level::err;
    }
    return spdlog::level::err;
}
} // namespace

void write(Level level, std::string_view message) {
    State& s = state();
    std::map<int, Sink> sinks;
    std::shared_ptr<spdlog::logger> file;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
        file = s.file;
    }
    if (level >= s.console.load())
        s.logger->log(toSpdlog(level), "{}", message);
    if (file)
        file->log(toSpdlog(level), "{}", message);
    for (auto& [id, sink] : sinks)
        sink(level, message);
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

void setConsoleLevel(Level level) {
    state().console = level;
}

Level consoleLevel() {
    return state().console.load();
}

std::string openFile(const std::string& file) {
    namespace fs = std::filesystem;
    closeFile();
    const fs::path path(file);
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
    }
    // The last run's log is the one a player is asked for after something went wrong; the run
    // that follows (often started just to look) must not wipe it.
    if (fs::exists(path, ec)) {
        fs::rename(path, fs::path(file + ".old"), ec);
        if (ec)
            return "cannot keep the last run's log as " + file + ".old: " + ec.message();
    }
    std::shared_ptr<spdlog::logger> logger;
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file, true);
        // Not registered with spdlog: a second run in the same process opens another.
        logger = std::make_shared<spdlog::logger>("rustmere-file", std::move(sink));
    } catch (const spdlog::spdlog_ex& e) {
        return e.what();
    }
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::trace);
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.file = std::move(logger);
    return {};
}

void closeFile() {
    State& s = state();
    std::shared_ptr<spdlog::logger> file;
    {
        std::lock_guard lock(s.mutex);
        file.swap(s.file);
    }
    if (file)
        file->flush();
}

} // namespace rm::log
