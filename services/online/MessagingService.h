#pragma once
// The analytics backend's push messaging as the game uses it: the device's registration token
// arriving, and a message arriving, each an event raised on the main thread. A platform
// provides one as a scene service (scene.setService<MessagingService>); the desktop's stand-in
// (services/desktop/DesktopMessaging) never raises either.
#include "engine/event/Event.h"

#include <string>

namespace rm {

class MessagingService {
  public:
    virtual ~MessagingService() = default;

    // The registration token: a secret, never logged.
    Event<const std::string&> tokenReceived;
    // The sender of a message that arrived.
    Event<const std::string&> messageReceived;
};

} // namespace rm
