#pragma once
// The game's way to notify: it schedules and cancels notifications through the manager and
// logs what the manager reports. One per scene, reached through instance().
//
//     auto* console = VxNotificationsConsole::instance();
//     std::int32_t id = StableTextHash(fmt::format("pressjob_{}", jobId));
//     console->SendNotificationWithId(title, "Press finished pressing", due, id, {}, false);
//     ...
//     console->CancelNotificationByModelId(id);
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/WallClock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rm {

class VxNotificationsManager;
class VxPendingNotification;

class VxNotificationsConsole : public Component, public SingleInstance<VxNotificationsConsole> {
  public:
    VxNotificationsManager* manager = nullptr;

    // Null when the manager cannot schedule (no manager, not initialised, no adapter).
    std::shared_ptr<VxPendingNotification> SendNotification(const std::string& title, const std::string& body,
                                                            const LocalDateTime& deliveryTime,
                                                            std::optional<int> badgeNumber = std::nullopt,
                                                            bool reschedule = false);
    std::shared_ptr<VxPendingNotification>
    SendNotificationWithId(const std::string& title, const std::string& body,
                           const LocalDateTime& deliveryTime, std::optional<std::int32_t> notifId,
                           std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                           const std::string& data = {});
    void CancelNotificationByModelId(std::int32_t notifId);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void subscribe();
    void unsubscribe();

    WeakRef<VxNotificationsManager> subscribedTo_;
    Connection delivered_;
    Connection expired_;
};

} // namespace rm
