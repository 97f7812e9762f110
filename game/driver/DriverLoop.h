#pragma once
// The frame loop the automation driver steps: the headless platform in the game, anything
// that can run frames in a test.
#include <cstdint>
#include <string>

namespace rm::driver {

class DriverLoop {
public:
    virtual ~DriverLoop() = default;
    virtual int fps() const = 0;
    // Runs that many frames of 1/fps seconds; the wall clock advances with them.
    virtual void runFrames(std::int64_t frames) = 0;
    // Renders the current frame to a PNG; returns an error text, empty on success.
    virtual std::string screenshot(const std::string& path, int width, int height) = 0;
};

} // namespace rm::driver
