#pragma once
// Once a start, after the saved company has been loaded: reads the published version manifest
// in the background and, when it names a newer version than this build's, asks the player to
// update (the update prompt). Everything else (no address set, the site unreachable, an error
// status, a slow server, an answer that is no manifest) is one log line and play goes on: the
// frames never wait for it, and a request that hangs is given up after kTimeout.
#include "engine/scene/Component.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace rm {

class WebRequest;

class VersionCheck : public Component {
  public:
    static constexpr std::chrono::milliseconds kTimeout{10000};
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    // A manifest is a few bytes; anything much larger is not one.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    enum class Result { NotRun, Off, Checking, UpToDate, Newer, Failed };
    static const char* ResultName(Result r);

    // How long the request may take in all; a server that has not answered by then is given up.
    std::chrono::milliseconds timeout = kTimeout;
    // The manifest's full address; empty: the check is off.
    std::string manifestUrl;
    // This build's number (engine/core/BuildVersion), the one a manifest must beat.
    int thisVersion = 0;
    // Opens the update prompt; the game sets OpenUpdateGame.
    std::function<void()> onNewerVersion;

    // Starts the check (once; later calls are logged and ignored).
    void CheckVersion();

    Result result() const { return result_; }
    // The manifest's v once read (0 before, or when it had none).
    int publishedVersion() const { return published_; }

  private:
    void Answered(const WebRequest& request);

    Result result_ = Result::NotRun;
    int published_ = 0;
};

} // namespace rm
