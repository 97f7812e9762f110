#pragma once
// The rustmere program: reads the command line, then runs the desktop game, or the same scene
// headless under the automation driver. The streams are parameters so tests can run the whole
// program in-process: `in` is the script for "--script -", `out` gets --help, --version and
// the state lines, `err` the one-line errors.
#include <iosfwd>

namespace rm::game {

// Exit codes: 0 done, 1 the run failed (a bad asset, no display, a script that stopped),
// 2 the command line was not understood.
int runApp(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace rm::game
