#include "services/online/OnlineRequests.h"

#include "engine/net/WebRequest.h"

namespace rm::online {

void Bound(WebRequest& request) {
    request.setTimeout(kTimeout).setConnectTimeout(kConnectTimeout).setMaxResponseBytes(kMaxAnswerBytes);
}

} // namespace rm::online
