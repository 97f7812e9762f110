#include "services/notifications/RecordingNotificationsPlatform.h"

#include "services/notifications/VxGameNotification.h"

#include <algorithm>

namespace rm {

void RecordingNotificationsPlatform::answerPermission(bool granted) {
    auto done = std::move(pendingPermission_);
    pendingPermission_ = {};
    if (done)
        done(granted);
}

void RecordingNotificationsPlatform::receive(std::shared_ptr<VxGameNotification> notification) {
    NotificationReceived.invoke(std::move(notification));
}

void RecordingNotificationsPlatform::RequestNotificationPermission(std::function<void(bool granted)> done) {
    if (answerAtOnce) {
        if (done)
            done(true);
        return;
    }
    pendingPermission_ = std::move(done);
}

std::shared_ptr<VxGameNotification> RecordingNotificationsPlatform::CreateNotification() {
    return std::make_shared<VxGameNotification>();
}

void RecordingNotificationsPlatform::ScheduleNotification(VxGameNotification& notification,
                                                          const LocalDateTime& deliveryTime) {
    ++scheduleCalls;
    if (!notification.Id)
        notification.Id = nextId++;
    scheduled.push_back({std::make_shared<VxGameNotification>(notification), deliveryTime});
}

void RecordingNotificationsPlatform::CancelNotification(std::int32_t id) {
    cancelled.push_back(id);
    std::erase_if(scheduled, [id](const Scheduled& s) { return s.notification->Id == id; });
}

void RecordingNotificationsPlatform::DismissNotification(std::int32_t id) {
    dismissed.push_back(id);
}

void RecordingNotificationsPlatform::CancelAllScheduledNotifications() {
    ++cancelAllCalls;
    scheduled.clear();
}

void RecordingNotificationsPlatform::DismissAllDisplayedNotifications() {
    ++dismissAllCalls;
}

std::shared_ptr<VxGameNotification> RecordingNotificationsPlatform::GetLastNotification() {
    return lastOpened;
}

void RecordingNotificationsPlatform::OnForeground() {
    ++foregroundCalls;
}

void RecordingNotificationsPlatform::OnBackground() {
    ++backgroundCalls;
}

void RecordingNotificationsPlatform::Dispose() {
    disposed = true;
    NotificationReceived.clear();
}

} // namespace rm
