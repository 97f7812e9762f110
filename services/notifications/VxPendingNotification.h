#pragma once
// A notification waiting to be shown, with its local delivery time. Only the manager marks it
// scheduled: that is the record of what the phone's service already holds.
#include "engine/time/WallClock.h"

#include <memory>

namespace rm {

class VxGameNotification;
class VxNotificationsManager;
class VxDefaultSerializer;

class VxPendingNotification {
  public:
    // Throws std::invalid_argument("notification") for a null notification: a pending entry
    // without one would crash every walk of the queue later.
    explicit VxPendingNotification(std::shared_ptr<VxGameNotification> notification);

    std::shared_ptr<VxGameNotification> Notification;
    LocalDateTime DeliveryTime;
    // Put back after the game returns to the front.
    bool Reschedule = false;

    bool Scheduled() const { return scheduled_; }

    // DeliveryTime as local seconds (milliseconds included), to compare with the wall clock.
    double deliverySeconds() const;

  private:
    friend class VxNotificationsManager;
    bool scheduled_ = false;
};

} // namespace rm
