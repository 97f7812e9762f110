#pragma once
// Where the manager keeps the notifications that must outlive a trip to the background.
// Replaceable from outside (tests, another store).
#include <memory>
#include <optional>
#include <vector>

namespace rm {

class VxPendingNotification;
class VxGameNotificationsPlatform;

using VxPendingList = std::vector<std::shared_ptr<VxPendingNotification>>;

class VxIPendingNotificationsSerializer {
  public:
    virtual ~VxIPendingNotificationsSerializer() = default;
    virtual void Serialize(const VxPendingList& notifications) = 0;
    // Nothing when nothing was saved. The notifications are made through the adapter.
    virtual std::optional<VxPendingList> Deserialize(VxGameNotificationsPlatform& platform) = 0;
};

} // namespace rm
