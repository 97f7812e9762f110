// libFuzzer target: any bytes as a "notifications.bin". Reading must never crash, hang or
// allocate without bound, and what it reads must survive being written and read again.
#include "services/notifications/RecordingNotificationsPlatform.h"
#include "services/notifications/VxDefaultSerializer.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxPendingNotification.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using rm::VxDefaultSerializer;
    rm::RecordingNotificationsPlatform platform;
    auto first = VxDefaultSerializer::Decode(std::span<const std::uint8_t>(data, size), platform);

    const auto bytes = VxDefaultSerializer::Encode(first.notifications);
    auto second = VxDefaultSerializer::Decode(bytes, platform);
    if (!second.error.empty() || second.notifications.size() != first.notifications.size())
        std::abort();
    for (std::size_t i = 0; i < first.notifications.size(); ++i) {
        const auto& a = *first.notifications[i];
        const auto& b = *second.notifications[i];
        if (a.Notification->Id != b.Notification->Id || a.Notification->Title != b.Notification->Title ||
            a.Notification->Body != b.Notification->Body || a.Notification->Data != b.Notification->Data ||
            a.Notification->BadgeNumber != b.Notification->BadgeNumber ||
            !(a.DeliveryTime == b.DeliveryTime) || !rm::WallClock::isValid(a.DeliveryTime))
            std::abort();
    }
    return 0;
}
