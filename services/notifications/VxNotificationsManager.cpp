#include "services/notifications/VxNotificationsManager.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/routine/Routine.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxDefaultSerializer.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxGameNotificationsPlatform.h"
#include "services/notifications/VxPendingNotification.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace rm {

namespace {

// "yyMMddHHmmssffffff": the moment an identifier was made, to the microsecond the clock gives.
std::string stampForId(const LocalDateTime& t) {
    return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", t.year % 100, t.month, t.day, t.hour, t.minute,
                       t.second, t.millisecond * 1000);
}

std::int32_t absoluteId(std::int32_t h) {
    // The one value with no positive twin would overflow; it takes the largest instead.
    return h == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                         : (h < 0 ? -h : h);
}

} // namespace

VxNotificationsManager::VxNotificationsManager() = default;
VxNotificationsManager::~VxNotificationsManager() {
    releasePlatform();
}

// Two notifications queued within the same millisecond (one frame on a simulated clock) would
// get the same stamp and so the same id, and the service would replace the first with the
// second; the next free number keeps them apart.
std::int32_t VxNotificationsManager::unusedId(std::int32_t id) const {
    auto used = [this](std::int32_t candidate) {
        return std::any_of(pending_.begin(), pending_.end(),
                           [candidate](const auto& p) { return p->Notification->Id == candidate; });
    };
    while (used(id))
        id = id == std::numeric_limits<std::int32_t>::max() ? 0 : id + 1;
    return id;
}

bool VxNotificationsManager::requireInitialized() const {
    if (!initialized_)
        log::error("Must call Initialize() first.");
    return initialized_;
}

void VxNotificationsManager::Initialize() {
    if (initialized_) {
        log::error("NotificationsManager already initialized.");
        return;
    }
    initialized_ = true;
    if (platformFactory)
        platform_ = platformFactory(VxNotificationChannel{});
    pending_.clear();
    if (platform_)
        received_ = platform_->NotificationReceived.connect(
            [this](std::shared_ptr<VxGameNotification> n) { onNotificationReceived(n); });
    if (!Serializer) {
        std::filesystem::path folder = dataFolder.empty() ? Paths::current().dataDir() : dataFolder;
        Serializer = std::make_shared<VxDefaultSerializer>(folder / DefaultFilename);
    }
    startRoutine(finishInitialize());
}

Routine VxNotificationsManager::finishInitialize() {
    auto answered = std::make_shared<bool>(platform_ == nullptr);
    if (platform_)
        platform_->RequestNotificationPermission([answered](bool granted) {
            *answered = true;
            if (!granted)
                log::info("Notifications: the player did not allow notifications");
        });
    // A named awaiter, not a temporary: with GCC 12 a temporary awaiter in a co_await under an
    // if was destroyed twice (a crash on the first frame after the answer).
    WaitUntil answer{[answered] { return *answered; }};
    co_await answer;
    // What the game queued while the answer was awaited was never handed to the service nor
    // written anywhere: coming to the front empties the queue, so it is put back after.
    VxPendingList queuedMeanwhile;
    for (const auto& p : pending_)
        if (!p->Scheduled())
            queuedMeanwhile.push_back(p);
    comeToForeground();
    pending_.insert(pending_.end(), queuedMeanwhile.begin(), queuedMeanwhile.end());
}

std::shared_ptr<VxGameNotification> VxNotificationsManager::CreateNotification() {
    if (!requireInitialized() || !platform_)
        return nullptr;
    return platform_->CreateNotification();
}

std::shared_ptr<VxPendingNotification>
VxNotificationsManager::ScheduleNotification(std::shared_ptr<VxGameNotification> notification,
                                             const LocalDateTime& deliveryTime) {
    if (!requireInitialized() || !notification || !platform_)
        return nullptr;
    auto pending = std::make_shared<VxPendingNotification>(notification);
    pending->DeliveryTime = deliveryTime;
    if ((mode & Queue) != 0) {
        if (!notification->Id)
            notification->Id = unusedId(absoluteId(StableTextHash(stampForId(WallClock::now()))));
    } else {
        platform_->ScheduleNotification(*notification, deliveryTime);
        pending->scheduled_ = true;
    }
    pending_.push_back(pending);
    return pending;
}

void VxNotificationsManager::CancelNotification(std::int32_t notificationId) {
    if (!requireInitialized() || !platform_)
        return;
    platform_->CancelNotification(notificationId);
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const auto& p) { return p->Notification->Id == notificationId; });
    if (it != pending_.end())
        pending_.erase(it);
}

void VxNotificationsManager::CancelAllNotifications() {
    if (!requireInitialized() || !platform_)
        return;
    platform_->CancelAllScheduledNotifications();
    pending_.clear();
}

void VxNotificationsManager::DismissNotification(std::int32_t notificationId) {
    if (!requireInitialized() || !platform_)
        return;
    platform_->DismissNotification(notificationId);
}

void VxNotificationsManager::DismissAllNotifications() {
    if (!requireInitialized() || !platform_)
        return;
    platform_->DismissAllDisplayedNotifications();
}

std::shared_ptr<VxGameNotification> VxNotificationsManager::GetLastNotification() {
    if (!requireInitialized() || !platform_)
        return nullptr;
    return platform_->GetLastNotification();
}

void VxNotificationsManager::Update() {
    if (!initialized_)
        return;
    lastFrameSeconds_ = WallClock::nowSeconds();
    if (platform_)
        platform_->Tick();
    if ((mode & Queue) == 0 || pending_.empty())
        return;
    const double now = WallClock::nowSeconds();
    for (std::size_t i = pending_.size(); i-- > 0;) {
        if (i >= pending_.size())
            continue; // a handler emptied the queue under the walk
        // One the service already holds is shown by it: the desktop game keeps running in the
        // background, and such an entry must not be reported as expired without being shown.
        if (!pending_[i]->Scheduled() && pending_[i]->deliverySeconds() < now) {
            std::shared_ptr<VxPendingNotification> gone = pending_[i];
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            LocalNotificationExpired.invoke(gone);
        }
    }
}

void VxNotificationsManager::OnApplicationFocus(bool focused) {
    // Only a change counts: a window reports the focus it already had (on its first showing,
    // after a click into it), and a second trip to the front would empty a queue that was
    // never handed to the service, losing everything queued since the last trip.
    if (initialized_ && focused == inForeground_)
        return;
    if (focused)
        comeToForeground();
    else
        goToBackground();
}

void VxNotificationsManager::goToBackground() {
    handOver(WallClock::nowSeconds());
}

void VxNotificationsManager::handOver(double now) {
    if (!initialized_ || !platform_)
        return;
    inForeground_ = false;
    platform_->OnBackground();
    if ((mode & Queue) != 0) {
        for (std::size_t i = pending_.size(); i-- > 0;)
            if (!pending_[i]->Scheduled() && pending_[i]->deliverySeconds() - now < MinimumNotificationTime)
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));

        bool badged = false;
        if (autoBadging && std::all_of(pending_.begin(), pending_.end(),
                                       [](const auto& p) { return p->Notification->BadgeNumber == 0; })) {
            std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
                return a->deliverySeconds() < b->deliverySeconds();
            });
            int badge = 1;
            for (auto& p : pending_)
                if (!p->Scheduled())
                    p->Notification->BadgeNumber = badge++;
            badged = true;
        }

        for (std::size_t i = pending_.size(); i-- > 0;) {
            VxPendingNotification& p = *pending_[i];
            if (p.Scheduled())
                continue;
            platform_->ScheduleNotification(*p.Notification, p.DeliveryTime);
            p.scheduled_ = true;
        }

        if (badged)
            for (auto& p : pending_)
                p->Notification->BadgeNumber = 0;
    }

    VxPendingList keep;
    const bool clears = (mode & ClearOnForegrounding) != 0;
    const bool reschedules = (mode & RescheduleAfterClearing) != 0;
    for (const auto& p : pending_) {
        if (!p->Scheduled())
            continue;
        if (!clears || (p->Reschedule && reschedules))
            keep.push_back(p);
    }
    if (Serializer)
        Serializer->Serialize(keep);
}

void VxNotificationsManager::comeToForeground() {
    if (!initialized_ || !platform_)
        return;
    inForeground_ = true;
    pending_.clear();
    platform_->OnForeground();

    std::optional<VxPendingList> saved;
    if (Serializer)
        saved = Serializer->Deserialize(*platform_);
    const double now = WallClock::nowSeconds();

    if ((mode & ClearOnForegrounding) == 0) {
        if (saved)
            for (auto& p : *saved)
                if (p->deliverySeconds() > now)
                    pending_.push_back(p);
        return;
    }

    platform_->CancelAllScheduledNotifications();
    if (!saved || (mode & RescheduleAfterClearing) == 0)
        return;
    for (auto& p : *saved) {
        if (p->deliverySeconds() <= now)
            continue;
        if (auto again = ScheduleNotification(p->Notification, p->DeliveryTime))
            again->Reschedule = true;
    }
}

void VxNotificationsManager::onNotificationReceived(const std::shared_ptr<VxGameNotification>& notification) {
    if (!inForeground_ || !notification)
        return;
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const auto& p) { return p->Notification->Id == notification->Id; });
    if (it == pending_.end())
        return;
    std::shared_ptr<VxPendingNotification> delivered = *it;
    pending_.erase(it);
    LocalNotificationDelivered.invoke(delivered);
}

void VxNotificationsManager::releasePlatform() {
    if (!platform_)
        return;
    received_.reset();
    platform_->Dispose();
    platform_.reset();
}

void VxNotificationsManager::OnDestroy() {
    // A desktop game is closed from the front, with no trip to the background first: the queue
    // goes to the file as it would on the way out, or what was queued since the last trip
    // (a press job started just before closing) would not come back in the next run, and the
    // file would still hold notifications cancelled since.
    // The time is the last frame's: a headless run puts the machine's own clock back before
    // its scene is torn down, and against that every entry would look long past.
    if (initialized_ && inForeground_)
        handOver(lastFrameSeconds_ > 0 ? lastFrameSeconds_ : WallClock::nowSeconds());
    releasePlatform();
    inForeground_ = false;
}

} // namespace rm
