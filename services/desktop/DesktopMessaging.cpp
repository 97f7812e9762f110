#include "services/desktop/DesktopMessaging.h"

#include "engine/scene/Scene.h"

namespace rm {

void DesktopMessaging::Awake() {
    scene().setService<MessagingService>(this);
}

void DesktopMessaging::OnDestroy() {
    if (scene().service<MessagingService>() == this)
        scene().setService<MessagingService>(nullptr);
}

} // namespace rm
