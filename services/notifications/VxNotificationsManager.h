#pragma once
// Keeps the notifications the game asks for. While the game is in front they wait in a queue;
// when it goes to the background (the window loses focus) they are handed to the machine's
// notification service and the ones worth keeping are written to "notifications.bin"; when it
// comes back the service's list is cleared and the kept ones are queued again. Closing the game
// from the front counts as a last trip to the background, so the next run finds the queue as it
// stood. A focus the game already has changes nothing. Everything runs on the main thread.
//
// Use before Initialize() logs "Must call Initialize() first." and does nothing.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/WallClock.h"
#include "services/notifications/VxIPendingNotificationsSerializer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace rm {

class VxGameNotification;
class VxGameNotificationsPlatform;
class VxPendingNotification;
struct VxNotificationChannel;

class VxNotificationsManager : public Component {
  public:
    enum OperatingMode : int {
        NoQueue = 0,
        Queue = 1,
        ClearOnForegrounding = 2,
        QueueAndClear = 3,
        RescheduleAfterClearing = 4,
        QueueClearAndReschedule = 7,
    };
    using PlatformFactory =
        std::function<std::unique_ptr<VxGameNotificationsPlatform>(const VxNotificationChannel&)>;

    static constexpr double MinimumNotificationTime = 2.0; // seconds
    static constexpr const char* DefaultFilename = "notifications.bin";

    // Set before Initialize().
    int mode = QueueClearAndReschedule;
    bool autoBadging = true;
    // Makes the adapter when Initialize() runs; without one the manager runs with no adapter
    // and every operation that needs the service does nothing.
    PlatformFactory platformFactory;
    // The folder of "notifications.bin" when no Serializer is supplied; empty: the data
    // folder of Paths::current().
    std::filesystem::path dataFolder;

    Event<std::shared_ptr<VxPendingNotification>> LocalNotificationDelivered;
    Event<std::shared_ptr<VxPendingNotification>> LocalNotificationExpired;

    VxGameNotificationsPlatform* Platform() const { return platform_.get(); }
    const VxPendingList& PendingNotifications() const { return pending_; }
    // Replaceable from outside; supplied before Initialize() it is kept.
    std::shared_ptr<VxIPendingNotificationsSerializer> Serializer;
    bool Initialized() const { return initialized_; }
    bool inForeground() const { return inForeground_; }

    VxNotificationsManager();
    ~VxNotificationsManager() override;

    // Makes the adapter, then waits for the permission answer and restores what was saved.
    // A second call logs "NotificationsManager already initialized." and does nothing.
    void Initialize();

    // A new notification from the adapter; null without one.
    std::shared_ptr<VxGameNotification> CreateNotification();
    // Queues it (or, in NoQueue mode, hands it to the service at once). Null, with nothing
    // scheduled, when there is no notification or no adapter.
    std::shared_ptr<VxPendingNotification>
    ScheduleNotification(std::shared_ptr<VxGameNotification> notification, const LocalDateTime& deliveryTime);
    // Cancels it at the service and drops the first queued notification with that Id.
    void CancelNotification(std::int32_t notificationId);
    void CancelAllNotifications();
    void DismissNotification(std::int32_t notificationId);
    void DismissAllNotifications();
    std::shared_ptr<VxGameNotification> GetLastNotification();

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // The two halves of a focus change, callable directly (the driver, tests, the benchmark).
    void goToBackground();
    void comeToForeground();

  private:
    bool requireInitialized() const;
    std::int32_t unusedId(std::int32_t id) const;
    Routine finishInitialize();
    void onNotificationReceived(const std::shared_ptr<VxGameNotification>& notification);
    void releasePlatform();
    // The trip to the background as of `now` (local seconds).
    void handOver(double now);

    std::unique_ptr<VxGameNotificationsPlatform> platform_;
    VxPendingList pending_;
    bool initialized_ = false;
    bool inForeground_ = true;
    Connection received_;
    double lastFrameSeconds_ = 0; // the wall clock at the last frame
};

} // namespace rm
