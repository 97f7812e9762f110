#include "services/notifications/VxNotificationsConsole.h"

#include "engine/core/Log.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxNotificationsManager.h"
#include "services/notifications/VxPendingNotification.h"

namespace rm {

namespace {

std::string idText(const VxGameNotification& n) {
    return n.Id ? std::to_string(*n.Id) : std::string("none");
}

} // namespace

void VxNotificationsConsole::Awake() {
    registerInstance(this);
}

void VxNotificationsConsole::Start() {
    if (!manager) {
        log::warn("Notifications: the console has no manager; nothing will be notified");
        return;
    }
    // The manager may already be running (a second console, a test that started it).
    if (!manager->Initialized())
        manager->Initialize();
    subscribe();
}

void VxNotificationsConsole::OnEnable() {
    if (lifecycle().started)
        subscribe();
}

void VxNotificationsConsole::OnDisable() {
    unsubscribe();
}

void VxNotificationsConsole::OnDestroy() {
    unsubscribe();
    unregisterInstance(this);
}

void VxNotificationsConsole::subscribe() {
    if (!manager || subscribedTo_.get() == manager)
        return;
    unsubscribe();
    subscribedTo_ = manager;
    delivered_ = manager->LocalNotificationDelivered.connect([](std::shared_ptr<VxPendingNotification> p) {
        log::info("Notifications: notification {} shown while the game is in front",
                  idText(*p->Notification));
    });
    expired_ = manager->LocalNotificationExpired.connect([](std::shared_ptr<VxPendingNotification> p) {
        log::info("Notifications: \"{}\" expired without being shown", p->Notification->Title);
    });
}

void VxNotificationsConsole::unsubscribe() {
    delivered_.reset();
    expired_.reset();
    subscribedTo_.reset();
}

std::shared_ptr<VxPendingNotification>
VxNotificationsConsole::SendNotification(const std::string& title, const std::string& body,
                                         const LocalDateTime& deliveryTime, std::optional<int> badgeNumber,
                                         bool reschedule) {
    return SendNotificationWithId(title, body, deliveryTime, std::nullopt, badgeNumber, reschedule);
}

std::shared_ptr<VxPendingNotification> VxNotificationsConsole::SendNotificationWithId(
    const std::string& title, const std::string& body, const LocalDateTime& deliveryTime,
    std::optional<std::int32_t> notifId, std::optional<int> badgeNumber, bool reschedule,
    const std::string& data) {
    if (!manager) {
        log::error("Notifications: the console has no manager; \"{}\" is not scheduled", title);
        return nullptr;
    }
    std::shared_ptr<VxGameNotification> n = manager->CreateNotification();
    if (!n)
        return nullptr;
    if (notifId)
        n->Id = *notifId;
    n->Title = title;
    n->Body = body;
    n->Data = data;
    if (badgeNumber)
        n->BadgeNumber = *badgeNumber;
    std::shared_ptr<VxPendingNotification> pending = manager->ScheduleNotification(n, deliveryTime);
    if (!pending)
        return nullptr;
    pending->Reschedule = reschedule;
    log::info("Notifications: queued notification {} for {}", idText(*n), WallClock::format(deliveryTime));
    return pending;
}

void VxNotificationsConsole::CancelNotificationByModelId(std::int32_t notifId) {
    if (!manager) {
        log::error("Notifications: the console has no manager; notification {} is not cancelled", notifId);
        return;
    }
    manager->CancelNotification(notifId);
    log::info("Notifications: cancelled notification {}", notifId);
}

} // namespace rm
