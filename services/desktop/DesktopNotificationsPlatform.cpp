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
    struct Shown {
        Native* native = nullptr;
        NotifyNotification* note = nullptr;
        std::shared_ptr<VxGameNotification> notification;
        bool closed = false; // released on the next pump, outside the daemon's signal
    };

    bool initTried = false;
    bool initOk = false;
    // Shown notifications by identifier, so that dismissing can close them.
    std::map<std::int32_t, std::unique_ptr<Shown>> shown;
    std::shared_ptr<VxGameNotification> lastOpened;

    ~Native() {
        for (auto& [id, s] : shown)
            release(*s);
        if (initOk)
            notify_uninit();
    }

    static void onOpened(NotifyNotification*, char*, gpointer data) {
        auto* s = static_cast<Shown*>(data);
        s->native->lastOpened = std::make_shared<VxGameNotification>(*s->notification);
    }
    static void onClosed(NotifyNotification*, gpointer data) {
        static_cast<Shown*>(data)->closed = true;
    }

    static void release(Shown& s) {
        g_signal_handlers_disconnect_by_data(s.note, &s);
        notify_notification_clear_actions(s.note);
        g_object_unref(s.note);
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
        auto s = std::make_unique<Shown>();
        s->native = this;
        s->notification = std::make_shared<VxGameNotification>(n);
        s->note = notify_notification_new(n.Title.c_str(), n.Body.c_str(), nullptr);
        // Clicking the notification is opening the game from it.
        notify_notification_add_action(s->note, "default", "Open", &Native::onOpened, s.get(), nullptr);
        g_signal_connect(s->note, "closed", reinterpret_cast<GCallback>(&Native::onClosed), s.get());
        GError* gerror = nullptr;
        if (!notify_notification_show(s->note, &gerror)) {
            error = gerror ? gerror->message : "the notification daemon refused it";
            if (gerror)
                g_error_free(gerror);
            release(*s);
            return false;
        }
        std::int32_t id = n.Id.value_or(0);
        if (auto it = shown.find(id); it != shown.end())
            release(*it->second);
        shown[id] = std::move(s);
        return true;
    }
    // The daemon's answers (a click, a close) arrive as D-Bus signals on GLib's main context,
    // which nothing else in the game runs.
    void pump() {
        if (!initOk)
            return;
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        for (auto it = shown.begin(); it != shown.end();) {
            if (it->second->closed) {
                release(*it->second);
                it = shown.erase(it);
            } else {
                ++it;
            }
        }
    }
    void close(std::int32_t id) {
        auto it = shown.find(id);
        if (it == shown.end())
            return;
        notify_notification_close(it->second->note, nullptr);
        release(*it->second);
        shown.erase(it);
    }
    void closeAll() {
        for (auto& [id, s] : shown) {
            notify_notification_close(s->note, nullptr);
            release(*s);
        }
        shown.clear();
    }
#else
    bool show(const VxGameNotification&, const std::string&, std::string& error) {
        error = "this build has no libnotify";
        return false;
    }
    void pump() {}
    void close(std::int32_t) {}
    void closeAll() {}
    std::shared_ptr<VxGameNotification> lastOpened;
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

// Set when the player clicks one of the game's notifications on the desktop.
std::shared_ptr<VxGameNotification> DesktopNotificationsPlatform::GetLastNotification() {
    return native_->lastOpened;
}

// A desktop window has no application badge to clear.
void DesktopNotificationsPlatform::OnForeground() {}
void DesktopNotificationsPlatform::OnBackground() {}

void DesktopNotificationsPlatform::Tick() {
    native_->pump();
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
        // schedule runs on it, but nothing goes to the real desktop. Said at the info level,
        // as the one trace a script has of the moment the desktop would have shown it.
        log::info("Notifications: \"{}\" is due on the simulated clock; not shown on the desktop",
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
