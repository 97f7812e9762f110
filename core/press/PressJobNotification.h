#pragma once
// The texts of the device notification that tells the player a press job is done. Scheduling
// and cancelling must agree on the notification, so both name it by the job's key; the
// notifications service turns the key into the same id on every run.
#include <string>

namespace rm {

struct PressJobNotification {
    // "pressjob_{jobId}".
    static std::string Key(int jobId);
    // "Press finished " followed by {"id":"pressjob_{jobId}"}.
    static std::string Title(int jobId);
    static std::string Body() { return "Press finished pressing"; }
};

} // namespace rm
