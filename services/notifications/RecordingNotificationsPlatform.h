#pragma once
// An adapter with no service behind it: it keeps what it was asked to do, so tests can read
// it, and delivers nothing unless told to. Headless runs use it too, where no desktop
// notification service exists.
#include "services/notifications/VxGameNotificationsPlatform.h"

#include <optional>
#include <vector>

namespace rm {

class RecordingNotificationsPlatform : public VxGameNotificationsPlatform {
  public:
    struct Scheduled {
        std::shared_ptr<VxGameNotification> notification; // a copy as it was handed over
        LocalDateTime deliveryTime;
    };

    explicit RecordingNotificationsPlatform(VxNotificationChannel madeWith = {})
        : channel(std::move(madeWith)) {}

    VxNotificationChannel channel;
    // While false, permission requests wait until answerPermission() is called.
    bool answerAtOnce = true;
    // The next identifier the service hands out for a notification that has none.
    std::int32_t nextId = 1;

    // What the service holds now, in the order it was handed over.
    std::vector<Scheduled> scheduled;
    std::vector<std::int32_t> cancelled;
    std::vector<std::int32_t> dismissed;
    int scheduleCalls = 0;
    int cancelAllCalls = 0;
    int dismissAllCalls = 0;
    int foregroundCalls = 0; // each one clears the badge
    int backgroundCalls = 0;
    bool disposed = false;
    std::shared_ptr<VxGameNotification> lastOpened;

    void answerPermission(bool granted);
    bool permissionPending() const { return static_cast<bool>(pendingPermission_); }
    // Reports the notification as received, as the service would when one is shown.
    void receive(std::shared_ptr<VxGameNotification> notification);

    void RequestNotificationPermission(std::function<void(bool granted)> done) override;
    std::shared_ptr<VxGameNotification> CreateNotification() override;
    void ScheduleNotification(VxGameNotification& notification, const LocalDateTime& deliveryTime) override;
    void CancelNotification(std::int32_t id) override;
    void DismissNotification(std::int32_t id) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    std::shared_ptr<VxGameNotification> GetLastNotification() override;
    void OnForeground() override;
    void OnBackground() override;
    void Dispose() override;

  private:
    std::function<void(bool)> pendingPermission_;
};

} // namespace rm
