#pragma once
// The device notification that tells the player a press job is done. Scheduling and cancelling
// must agree on the id, so both derive it here from the job's key, never from a counter.
#include <cstdint>
#include <string>

namespace rm {

struct PressJobNotification {
    // "pressjob_{jobId}".
    static std::string Key(int jobId);
    // A 32-bit FNV-1a hash of the key: the same on every run and every device, unlike a
    // standard-library hash, so a job started before a restart is still cancelled after it.
    static std::int32_t Id(int jobId);
    // "Press finished " followed by {"id":"pressjob_{jobId}"}.
    static std::string Title(int jobId);
    static std::string Body() { return "Press finished pressing"; }
};

} // namespace rm
