#include "services/notifications/VxPendingNotification.h"

#include "services/notifications/VxGameNotification.h"

#include <stdexcept>

namespace rm {

VxPendingNotification::VxPendingNotification(std::shared_ptr<VxGameNotification> notification)
    : Notification(std::move(notification)) {
    if (!Notification)
        throw std::invalid_argument("notification");
}

double VxPendingNotification::deliverySeconds() const {
    return static_cast<double>(WallClock::toSeconds(DeliveryTime)) + DeliveryTime.millisecond / 1000.0;
}

} // namespace rm
