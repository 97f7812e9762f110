#include "services/ads/ConsentStatus.h"

namespace rm {

const char* toString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "Unknown";
}

} // namespace rm
