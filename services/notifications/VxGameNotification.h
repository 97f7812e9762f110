#pragma once
// One notification as the phone's notification service knows it. The manager, the console and
// the caller share it by reference: the caller fills it after it is created and the service's
// identifier lands in it when it is scheduled.
#include <cstdint>
#include <optional>
#include <string>

namespace rm {

class VxGameNotification {
  public:
    // Absent until the caller sets one or the service assigns one.
    std::optional<std::int32_t> Id;
    std::string Title;
    std::string Body;
    // Free text carried with the notification.
    std::string Data;
    // The application badge to show with it; 0 shows none.
    int BadgeNumber = 0;
    // A new notification is shown even when the game is in front.
    bool ShowInForeground = true;
};

} // namespace rm
