#pragma once
// Advertising consent through the user-messaging consent service (the scene's
// ConsentService): the consent status, the consent form, and the consent gathering that
// GoogleAdsManager runs before it starts advertising. When it wakes it asks the advertising
// service to deliver its events on the main thread and to pause the game while an
// advertisement covers it (where the platform does that).
#include "engine/scene/Component.h"
#include "services/ads/ConsentStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rm {

class ConsentForm;
class ConsentService;

class UmpManager : public Component {
  public:
    // The form last loaded, or none.
    std::shared_ptr<ConsentForm> consentForm;
    // Devices that see the consent form as a test; from the settings when it wakes.
    std::vector<std::string> testDeviceIds;

    // Asks for the consent status (the test devices, the player not marked as under the age
    // of consent); logs the outcome.
    void UpdateConsentInformation();
    // Loads a form and keeps it.
    void LoadConsentForm();
    // Shows the kept form; once it is dismissed a fresh one is loaded for the next time.
    void ShowConsentForm();
    // Forgets the stored consent.
    void ResetConsentInformation();

    // As the wrapper's consent controller: updates the status, then shows the form if the
    // status asks for one. `done` gets the first error, or none.
    void GatherConsent(std::function<void(std::optional<ConsentError>)> done);
    // Advertisements may be requested (false without a consent service).
    bool CanRequestAds() const;
    rm::ConsentStatus GetConsentStatus() const;

    void Awake() override;

  private:
    ConsentService* service() const;
    mutable bool missingServiceLogged_ = false;
};

} // namespace rm
