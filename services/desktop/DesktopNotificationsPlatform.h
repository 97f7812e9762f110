#pragma once
// The desktop's notification service. A desktop has no service that shows a notification at a
// later time, so this adapter keeps the schedule itself and, on each frame, hands the ones that
// are due to the desktop's notification daemon through libnotify (the game keeps ticking while
// it is in the background or minimised). Without a daemon (a bare CI box, a headless run) the
// first failure is logged once and the game carries on; the schedule still works, nothing is
// shown. On a simulated clock (the headless driver) nothing goes to the real desktop. A click
// on a shown notification makes it the last notification opened.
//
// libnotify stays behind this file pair: nothing here includes it.
#include "services/notifications/VxGameNotificationsPlatform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rm {

class DesktopNotificationsPlatform : public VxGameNotificationsPlatform {
  public:
    // Shows one notification now; false with a reason when it could not.
    using ShowFunction = std::function<bool(const VxGameNotification&, std::string& error)>;

    // `show` empty: the desktop's daemon through libnotify (or nothing, in a build without it).
    explicit DesktopNotificationsPlatform(VxNotificationChannel channel = {}, ShowFunction show = {});
    ~DesktopNotificationsPlatform() override;

    // Whether showing still goes anywhere: false after the first failure.
    bool available() const { return available_; }
    std::size_t scheduledCount() const { return scheduled_.size(); }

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
    void Tick() override;
    void Dispose() override;

  private:
    struct Entry {
        std::shared_ptr<VxGameNotification> notification;
        double due = 0; // local seconds
    };
    struct Native; // libnotify's handles

    void show(const std::shared_ptr<VxGameNotification>& notification);

    VxNotificationChannel channel_;
    ShowFunction show_;
    std::unique_ptr<Native> native_;
    std::vector<Entry> scheduled_;
    std::int32_t nextId_ = 1;
    bool available_ = true;
};

} // namespace rm
