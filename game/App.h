#pragma once
// Entry of the rustmere program: parses the command line and runs the desktop game or the
// headless automation driver.
namespace rm::game {
int runApp(int argc, char** argv);
}
