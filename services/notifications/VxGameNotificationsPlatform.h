#pragma once
// The adapter to the machine's notification service. Every operation passes straight to the
// service; the manager decides when. Implementations: the desktop's (libnotify, in
// services/desktop) and a recording one for tests and headless runs.
#include "engine/event/Event.h"
#include "engine/time/WallClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rm {

class VxGameNotification;

// The channel the game registers with the service when the adapter is made.
struct VxNotificationChannel {
    std::string id = "notifications";
    std::string name = "Notifications";
    std::string description = "Game notifications";
};

class VxGameNotificationsPlatform {
  public:
    virtual ~VxGameNotificationsPlatform() = default;

    // Asks for permission to notify; `done` runs on the main thread once the answer is in
    // (at once on services that need no permission).
    virtual void RequestNotificationPermission(std::function<void(bool granted)> done) = 0;

    virtual std::shared_ptr<VxGameNotification> CreateNotification() = 0;
    // One-time delivery at that local time. The service's identifier is stored in the
    // notification's Id.
    virtual void ScheduleNotification(VxGameNotification& notification,
                                      const LocalDateTime& deliveryTime) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    virtual void DismissNotification(std::int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    // The notification the player last opened the game from; null when none.
    virtual std::shared_ptr<VxGameNotification> GetLastNotification() = 0;
    // Clears the application badge.
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    // Called by the manager once a frame, for services that deliver by polling the clock.
    virtual void Tick() {}
    // Unsubscribes from the service; the manager calls it before it lets the adapter go.
    virtual void Dispose() {}

    // Raised on the main thread with a notification the service reports as received while
    // the game runs.
    Event<std::shared_ptr<VxGameNotification>> NotificationReceived;
};

} // namespace rm
