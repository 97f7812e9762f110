#include "services/desktop/DesktopNotificationsPlatform.h"

#include "engine/core/Log.h"
#include "services/notifications/VxGameNotification.h"

#include <algorithm>
#include <map>

#if RUSTMERE_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace rm {

struct DesktopNotificationsPlatform::Native {
#if RUSTMERE_HAVE_LIBNOTIFY
    bool initTried = false;
    bool initOk = false;
    // Shown notifications by identifier, so that dismissing can close them.
    std::map<std::int32_t, NotifyNotification*> shown;

    ~Native() {
        for (auto& [id, n] : shown)
            g_object_unref(n);
        if (initOk)
            notify_uninit();
    }

    bool show(const VxGameNotification& n, const std::string& appName, std::string& error) {
        if (!initTried) {
            initTried = true;
            initOk = notify_init(appName.c_str());
        }
        if (!initOk) {
            error = "libnotify could not start";
            return false;
        }
        NotifyNotification* note = notify_notification_new(n.Title.c_str(), n.Body.c_str(), nullptr);
        GError* gerror = nullptr;
        if (!notify_notification_show(note, &gerror)) {
            error = gerror ? gerror->message : "the notification daemon refused it";
            if (gerror)
                g_error_free(gerror);
            g_object_unref(note);
            return false;
        }
        std::int32_t id = n.Id.value_or(0);
        if (auto it = shown.find(id); it != shown.end())
            g_object_unref(it->second);
        shown[id] = note;
        return true;
    }
    void close(std::int32_t id) {
        auto it = shown.find(id);
        if (it == shown.end())
            return;
        notify_notification_close(it->second, nullptr);
        g_object_unref(it->second);
        shown.erase(it);
    }
    void closeAll() {
        for (auto& [id, n] : shown) {
            notify_notification_close(n, nullptr);
            g_object_unref(n);
        }
        shown.clear();
    }
#else
    bool show(const VxGameNotification&, const std::string&, std::string& error) {
        error = "this build has no libnotify";
        return false;
    }
    void close(std::int32_t) {}
    void closeAll() {}
#endif
};

DesktopNotificationsPlatform::DesktopNotificationsPlatform(VxNotificationChannel channel, ShowFunction show)
    : channel_(std::move(channel)), show_(std::move(show)), native_(std::make_unique<Native>()) {}

DesktopNotificationsPlatform::~DesktopNotificationsPlatform() = default;

void DesktopNotificationsPlatform::RequestNotificationPermission(std::function<void(bool granted)> done) {
    // A desktop asks nobody: the daemon shows what it is given.
    if (done)
        done(true);
}

std::shared_ptr<VxGameNotification> DesktopNotificationsPlatform::CreateNotification() {
    return std::make_shared<VxGameNotification>();
}

void DesktopNotificationsPlatform::ScheduleNotification(VxGameNotification& notification,
                                                        const LocalDateTime& deliveryTime) {
    if (!notification.Id) {
        // An identifier no entry holds yet, as a phone's service would hand out.
        auto taken = [&](std::int32_t id) {
            return std::any_of(scheduled_.begin(), scheduled_.end(),
                               [id](const Entry& e) { return e.notification->Id == id; });
        };
        while (taken(nextId_))
            ++nextId_;
        notification.Id = nextId_++;
    }
    // The service keeps its own copy: the game may reset the badge on its record afterwards.
    auto copy = std::make_shared<VxGameNotification>(notification);
    std::erase_if(scheduled_, [&](const Entry& e) { return e.notification->Id == notification.Id; });
    double due = static_cast<double>(WallClock::toSeconds(deliveryTime)) + deliveryTime.millisecond / 1000.0;
    scheduled_.push_back({std::move(copy), due});
}

void DesktopNotificationsPlatform::CancelNotification(std::int32_t id) {
    std::erase_if(scheduled_, [id](const Entry& e) { return e.notification->Id == id; });
}

void DesktopNotificationsPlatform::DismissNotification(std::int32_t id) {
    native_->close(id);
}

void DesktopNotificationsPlatform::CancelAllScheduledNotifications() {
    scheduled_.clear();
}

void DesktopNotificationsPlatform::DismissAllDisplayedNotifications() {
    native_->closeAll();
}

// Opening the game from a desktop notification is not something the daemon reports back here.
std::shared_ptr<VxGameNotification> DesktopNotificationsPlatform::GetLastNotification() {
    return nullptr;
}

// A desktop window has no application badge to clear.
void DesktopNotificationsPlatform::OnForeground() {}
void DesktopNotificationsPlatform::OnBackground() {}

void DesktopNotificationsPlatform::Tick() {
    if (scheduled_.empty())
        return;
    const double now = WallClock::nowSeconds();
    std::vector<std::shared_ptr<VxGameNotification>> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(it->notification));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& n : due) {
        show(n);
        NotificationReceived.invoke(std::make_shared<VxGameNotification>(*n));
    }
}

void DesktopNotificationsPlatform::show(const std::shared_ptr<VxGameNotification>& notification) {
    if (!available_)
        return;
    if (!show_ && WallClock::simulated()) {
        // A simulated clock (the headless driver, tests) is not the player's time: the
        // schedule runs on it, but nothing goes to the real desktop.
        log::debug("Notifications: \"{}\" is due on the simulated clock; not shown on the desktop",
                   notification->Title);
        return;
    }
    std::string error;
    // The daemon lists notifications under the application's name; a desktop has no channels.
    bool ok = show_ ? show_(*notification, error) : native_->show(*notification, "Rustmere", error);
    if (!ok) {
        // Said once: without a daemon every later notification would fail the same way.
        available_ = false;
        log::warn("Notifications: the desktop cannot show notifications ({}); the game goes on without them",
                  error);
    }
}

void DesktopNotificationsPlatform::Dispose() {
    NotificationReceived.clear();
    scheduled_.clear();
}

} // namespace rm
