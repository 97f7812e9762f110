#include "services/ads/UmpManager.h"

#include "core/Utils.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "services/ads/AdvertisingService.h"
#include "services/ads/ConsentForm.h"
#include "services/ads/ConsentService.h"
#include "services/settings/Settings.h"

namespace rm {

namespace {
ConsentRequestParameters parametersFor(const std::vector<std::string>& testDevices) {
    ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = false;
    p.testDeviceHashedIds = testDevices;
    return p;
}
} // namespace

void UmpManager::Awake() {
    if (testDeviceIds.empty())
        testDeviceIds = Settings::current().adTestDeviceIds;
    if (AdvertisingService* ads = scene().service<AdvertisingService>()) {
        ads->raiseEventsOnMainThread(true);
        ads->setAppPauseWhileCovered(true);
    }
}

ConsentService* UmpManager::service() const {
    ConsentService* s = scene().service<ConsentService>();
    if (!s && !missingServiceLogged_) {
        missingServiceLogged_ = true;
        log::warn("No consent service in this scene; advertisements cannot be requested");
    }
    return s;
}

bool UmpManager::CanRequestAds() const {
    const ConsentService* s = scene().service<ConsentService>();
    return s && s->canRequestAds();
}

ConsentStatus UmpManager::GetConsentStatus() const {
    const ConsentService* s = scene().service<ConsentService>();
    return s ? s->consentStatus() : rm::ConsentStatus::Unknown;
}

void UmpManager::UpdateConsentInformation() {
    ConsentService* consent = service();
    if (!consent)
        return;
    Utils::DebugMessage("Updating consent information.");
    WeakRef<UmpManager> self(this);
    consent->requestConsentInfoUpdate(
        parametersFor(testDeviceIds), [self](std::optional<ConsentError> error) {
            UmpManager* me = self.get();
            if (!me)
                return;
            if (error)
                Utils::DebugMessage("Failed to update consent information with error: " + error->message);
            else
                Utils::DebugMessage(std::string("Consent information updated: ") +
                                    toString(me->GetConsentStatus()));
        });
}

void UmpManager::LoadConsentForm() {
    ConsentService* consent = service();
    if (!consent)
        return;
    Utils::DebugMessage("Loading consent form.");
    WeakRef<UmpManager> self(this);
    consent->loadConsentForm([self](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
        UmpManager* me = self.get();
        if (!me)
            return;
        if (error) {
            Utils::DebugMessage("Failed to load consent form with error: " + error->message);
            return;
        }
        me->consentForm = std::move(form);
        Utils::DebugMessage("Consent form loaded.");
    });
}

void UmpManager::ShowConsentForm() {
    if (!consentForm) {
        Utils::DebugMessage("Consent form is not loaded yet.");
        return;
    }
    Utils::DebugMessage("Showing consent form.");
    WeakRef<UmpManager> self(this);
    std::shared_ptr<ConsentForm> form = consentForm;
    form->show([self](std::optional<ConsentError> error) {
        UmpManager* me = self.get();
        if (!me)
            return;
        if (error)
            Utils::DebugMessage("Failed to show consent form with error: " + error->message);
        // A form is shown once; the next showing needs a fresh one.
        me->consentForm.reset();
        me->LoadConsentForm();
    });
}

void UmpManager::ResetConsentInformation() {
    ConsentService* consent = service();
    if (!consent)
        return;
    consent->reset();
    Utils::DebugMessage("Consent information has been reset.");
}

void UmpManager::GatherConsent(std::function<void(std::optional<ConsentError>)> done) {
    ConsentService* consent = service();
    if (!consent) {
        if (done)
            done(ConsentError{-1, "no consent service in this scene"});
        return;
    }
    WeakRef<UmpManager> self(this);
    consent->requestConsentInfoUpdate(
        parametersFor(testDeviceIds),
        [self, done = std::move(done)](std::optional<ConsentError> error) mutable {
            UmpManager* me = self.get();
            if (!me)
                return;
            ConsentService* again = me->service();
            if (error || !again) {
                if (done)
                    done(error ? error : ConsentError{-1, "the consent service went away"});
                return;
            }
            again->loadAndShowConsentFormIfRequired(
                [self, done = std::move(done)](std::optional<ConsentError> e) {
                    if (self.get() && done)
                        done(e);
                });
        });
}

} // namespace rm
