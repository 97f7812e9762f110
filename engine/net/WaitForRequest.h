#pragma once
// In a routine: `co_await WaitForRequest{request};` resumes in the frame the request's answer
// is delivered on the main thread (or at once if it already was). A request that was never
// sent would never finish; that is a mistake in the caller, logged, and it does not wait.
#include "engine/routine/Routine.h"

#include <memory>

namespace rm {

class WebRequest;

struct WaitForRequest : WaitUntil {
    explicit WaitForRequest(std::shared_ptr<WebRequest> request);
};

} // namespace rm
