#pragma once
// The texts of the device notification that tells the player a press job is done. Scheduling
// and cancelling must agree on the notification, so both name it by the job's key; the
// notifications service turns the key into the same id on every run.
#include <string>

namespace rm {

struct PressJobNotification {
    // "pressjob_{jobId}".
    static std::string Key(int jobId);
    // The localisation key of the title the player reads ("Press finished"): a plain text, the
    // job's key travels in the notification's data instead.
    static constexpr const char* kTitleKey = "press_finished";
    // {"id":"pressjob_{jobId}"}, the data carried with the notification.
    static std::string Data(const std::string& key);
    static std::string Body() { return "Press finished pressing"; }
};

} // namespace rm
