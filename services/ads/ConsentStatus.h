#pragma once
// Where this device stands with advertising consent, and why a consent step failed.
#include <string>

namespace rm {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
// "Unknown", "NotRequired", "Required", "Obtained", as the log names them.
const char* toString(ConsentStatus status);

struct ConsentError {
    int code = 0;
    std::string message;
};

} // namespace rm
