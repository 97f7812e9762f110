#include "engine/io/DurableWrite.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace rm::durable {

namespace fs = std::filesystem;

namespace {

struct State {
    long crashAt = -1; // the write that ends the process, or -1
    fs::path traceDir; // empty: no trace
    long writes = 0;
    int depth = 0;                  // nested actions
    long action = 0;                // the sequence number of the running (or last) action
    std::vector<std::string> names; // the running action, then the actions it holds
    bool snapshotTaken = false;
    std::set<fs::path> watched;
};

State& state() {
    static State s = [] {
        State init;
        if (const char* n = std::getenv("RUSTMERE_CRASH_AT_WRITE"); n && *n) {
            char* end = nullptr;
            const long v = std::strtol(n, &end, 10);
            if (end && *end == '\0' && v > 0)
                init.crashAt = v;
        }
        if (const char* d = std::getenv("RUSTMERE_WRITE_TRACE"); d && *d)
            init.traceDir = d;
        return init;
    }();
    return s;
}

// Copies every watched file as it stands into after-<action>/ (a missing file is left out:
// the state "no such file" is what a crash before its first write leaves too).
void Snapshot(State& s) {
    const fs::path dir = s.traceDir / ("after-" + std::to_string(s.action));
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const fs::path& file : s.watched) {
        if (fs::exists(file, ec))
            fs::copy_file(file, dir / file.filename(), fs::copy_options::overwrite_existing, ec);
    }
}

void Trace(State& s, std::string_view what) {
    std::error_code ec;
    fs::create_directories(s.traceDir, ec);
    std::ofstream out(s.traceDir / "writes.tsv", std::ios::app);
    // The fifth column names the actions nested in the running one, innermost last: a player's
    // command holds the game's own actions, and a half-done one is found by that name.
    std::string inner;
    for (std::size_t i = 1; i < s.names.size(); ++i)
        inner += (i > 1 ? " / " : "") + s.names[i];
    out << s.writes << '\t' << s.action << '\t' << (s.depth > 0 ? s.names.front() : std::string("-")) << '\t'
        << what << '\t' << (inner.empty() ? std::string("-") : inner) << '\n';
}

} // namespace

void BeforeWrite(std::string_view what) {
    State& s = state();
    if (!s.traceDir.empty() && !s.snapshotTaken) {
        // The state before the first write of the run: what a crash at write 1 must leave.
        s.snapshotTaken = true;
        Snapshot(s);
    }
    ++s.writes;
    if (s.writes == s.crashAt)
        ::_exit(kCrashExitCode);
    if (s.depth == 0)
        ++s.action; // a write of its own is an action of its own
    if (!s.traceDir.empty())
        Trace(s, what);
}

void AfterWrite() {
    State& s = state();
    if (s.depth == 0 && !s.traceDir.empty())
        Snapshot(s);
}

void BeginAction(std::string_view name) {
    State& s = state();
    s.names.emplace_back(name);
    if (s.depth++ > 0)
        return;
    if (!s.traceDir.empty() && !s.snapshotTaken) {
        s.snapshotTaken = true;
        Snapshot(s);
    }
    ++s.action;
}

void EndAction() {
    State& s = state();
    if (s.depth == 0)
        return;
    s.names.pop_back();
    if (--s.depth > 0)
        return;
    if (!s.traceDir.empty())
        Snapshot(s);
}

void WatchFile(const fs::path& file) {
    state().watched.insert(fs::absolute(file));
}

long WriteCount() {
    return state().writes;
}

} // namespace rm::durable
