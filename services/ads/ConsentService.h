#pragma once
// The user-messaging consent service: whether advertisements may be requested on this device
// and the consent form that asks the player. A platform provides one as a scene service
// (scene.setService<ConsentService>); completions come later than the call and, like the
// advertising service's, on the main thread.
#include "services/ads/ConsentForm.h"
#include "services/ads/ConsentStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rm {

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentService {
  public:
    virtual ~ConsentService() = default;

    using Done = std::function<void(std::optional<ConsentError>)>;
    // Asks for this device's consent status.
    virtual void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
    // The last update allows advertisement requests (consent obtained or not required).
    virtual bool canRequestAds() const = 0;
    virtual bool isConsentFormAvailable() const = 0;
    virtual void
    loadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) = 0;
    // Shows the form when the status asks for it, else completes at once (still later).
    virtual void loadAndShowConsentFormIfRequired(Done done) = 0;
    // Forgets the stored consent: the status is Unknown until the next update.
    virtual void reset() = 0;
};

} // namespace rm
