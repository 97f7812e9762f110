#pragma once
// The desktop receives no push messages: this stand-in's events are never raised. Added to the
// scene, it registers itself as the scene's MessagingService.
#include "engine/scene/Component.h"
#include "services/online/MessagingService.h"

namespace rm {

class DesktopMessaging : public Component, public MessagingService {
  public:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace rm
