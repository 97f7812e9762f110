#pragma once
// Every write that reaches the disk for good — a commit of the save, a file renamed over its
// old copy — calls BeforeWrite first and AfterWrite once it is done. That is where the crash
// test reaches in, and nowhere else:
//
//   RUSTMERE_CRASH_AT_WRITE=N   ends the process with _exit(kCrashExitCode) right before the
//                               N-th such write of the run (counted from 1), so the test can
//                               stop the game at every point where the disk may be left.
//   RUSTMERE_WRITE_TRACE=DIR    writes DIR/writes.tsv (one line per write: its number, the
//                               sequence number and name of the action it belongs to, what
//                               it writes, and the names of the actions nested in that one
//                               that were running, innermost last) and, after each action
//                               and after each write outside one, a copy of every watched file
//                               in DIR/after-<action>/: the states a crash may leave behind.
//
// Neither is set in a normal run; then every call is a counter check and nothing more.
//
// An action (the action runner's unit of work, with the preferences file written after the
// save) brackets its writes with BeginAction/EndAction; nesting joins the outer action.
#include <filesystem>
#include <string>
#include <string_view>

namespace rm::durable {

inline constexpr int kCrashExitCode = 86;

// Right before a durable write; `what` names it for the trace ("commit", "rename vx.bin").
void BeforeWrite(std::string_view what);
// Right after the write succeeded or failed.
void AfterWrite();

void BeginAction(std::string_view name);
void EndAction();

// A file whose state the trace copies (the save, the preferences). Watching twice is harmless.
void WatchFile(const std::filesystem::path& file);

// The number of durable writes made so far in this run.
long WriteCount();

} // namespace rm::durable
