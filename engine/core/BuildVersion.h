#pragma once
// This build's version, set once at the top of CMakeLists.txt: the release text the player
// sees ("0.1.0", as `rustmere --version` prints it) and the whole number that the published
// version manifest is compared with.
namespace rm::build {

const char* VersionText();
int VersionNumber();

} // namespace rm::build
