/*
 * Runs the panels in the scene: it reads their record, credits the time away, adds energy every
 * minute and carries out what the popup asks for. InitStart must have found owned panels, or a
 * purchase must have succeeded, before the timer is armed and Update does anything. Memory and
 * save are kept in step through storedCollected_, the amount last read from or written to the
 * save: a change is stored first and copied into the record only on success. After a tick or a
 * collection the new amount goes out through energyCollectedValueChanged, which an open popup
 * listens to.
 */
#include "buildings/solar/SolarPanelsController.h"

#include "buildings/solar/PopupController_SolarPanels.h"
#include "buildings/solar/SolarPanelsActions.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/SolarPanelsModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/EngineClock.h"
#include "ui/popups/PopupsManager.h"

#include <nlohmann/json.hpp>

namespace rm {

namespace {
constexpr int kOwned = 100;
} // namespace

Component* SolarPanelsController::Create(GameObject& object) {
    return object.addComponent<SolarPanelsController>();
}

bool SolarPanelsController::Owned() const {
    return solarPanelsModel && solarPanelsModel->Status == kOwned;
}

bool SolarPanelsController::ReadModel() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !hub->dbManager)
        return false;
    try {
        auto m = hub->dbManager->GetSolarPanels(hub->company->CID);
        // Takes the value as the save has it, before the clamping below. The difference is what
        // later makes CreditTimeAway or UpdateEnergy write the corrected amount.
        storedCollected_ = m ? m->Collected : 0;
        // A damaged save may hold a store outside what the panels can hold.
        if (m && m->Status == kOwned && solar::Clamped(*m, m->Collected) != m->Collected) {
            log::warn("{}: the stored solar energy {} is outside 0..{}; kept within it", gameObject().name(),
                      m->Collected, m->GetMaxEnergyForLevel());
            // Corrects memory only; nothing is written to the save at this point.
            m->Collected = solar::Clamped(*m, m->Collected);
        }
        solarPanelsModel = std::move(m);
    } catch (const DbError& e) {
        log::error("{}: the solar panels could not be read: {}", gameObject().name(), e.what());
        // If the read itself throws, the record and storedCollected_ from before are still in
        // place.
        return false;
    }
    return solarPanelsModel != nullptr;
}

void SolarPanelsController::InitStart() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company) {
        log::error("{}: there is no game state in the scene; the panels stay as placed", gameObject().name());
        return;
    }
    // Panels not yet bought leave the timer unarmed; Buy arms it later.
    if (!ReadModel() || !Owned())
        return;
    CreditTimeAway();
}

// Needs the hub, its company and an owned record, all of which InitStart has checked.
void SolarPanelsController::CreditTimeAway() {
    DataManager* hub = DataManager::instance();
    // Never below 0: a clock set back since the last run credits nothing.
    const double away = hub->SecondsAway();
    // Works on a copy, so a failed store leaves the live record without the credit.
    SolarPanelsModel credited = *solarPanelsModel;
    credited.Collected = solar::CollectedAfter(*solarPanelsModel, away);
    // Also a store read back within the cap is written as it is now held.
    if (credited.Collected != storedCollected_) {
        const bool stored = hub->Store("solar panels time away", [hub, &credited] {
            return hub->dbManager->UpdateSolarPanels(credited) >= 0;
        });
        if (stored) {
            solarPanelsModel->Collected = credited.Collected;
            storedCollected_ = credited.Collected;
        } else {
            log::error("{}: the solar energy of the time away could not be stored", gameObject().name());
        }
    }
    currentBallance = solarPanelsModel->Collected;
    // Runs whether or not the store succeeded, so production goes on. After 150 seconds away the
    // first tick is due in 30 seconds.
    InitTimer(solar::FirstTickSeconds(away));
}

void SolarPanelsController::ResetBtn() {
    InitTimer(solar::kSecondsPerTick);
}

// Arms the production. A count of 0 or less becomes a whole minute, and the ticker starts from the
// present scene time, the same clock Update asks.
void SolarPanelsController::InitTimer(int seconds) {
    secondsToNextTick_ = seconds > 0 ? seconds : solar::kSecondsPerTick;
    armed_ = true;
    ticker_.restart(scene().clock().time());
}

void SolarPanelsController::Update() {
    // Ownership is tested as well as the timer because OnClick may have replaced the record since
    // it was armed.
    if (!armed_ || !Owned())
        return;
    if (!ticker_.due(scene().clock().time()))
        return;
    // The countdown works on secondsToNextTick_; until it reports its end no energy is made.
    if (!Countdown(secondsToNextTick_).tick())
        return;
    UpdateEnergy();
    // Set again even if the store failed, so a lost minute is followed by a new full one and not
    // by a retry on the next tick.
    secondsToNextTick_ = solar::kSecondsPerTick;
}

void SolarPanelsController::UpdateEnergy() {
    DataManager* hub = DataManager::instance();
    if (!hub || !Owned())
        return;
    SolarPanelsModel next = *solarPanelsModel;
    // Full panels stay at the cap: with a cap of 100, 99 held becomes 100 and not 102.
    next.Collected = solar::Clamped(next, next.Collected + SolarPanelsModel::ENERGY_PER_MINUTE);
    // Full panels whose amount is already in the save skip the write, so they do not touch the
    // database every minute.
    if (next.Collected != storedCollected_) {
        // A minute the save does not take is not made: memory stays what the save holds.
        if (!hub->Store("solar panels minute",
                        [hub, &next] { return hub->dbManager->UpdateSolarPanels(next) >= 0; })) {
            log::error("{}: this minute's solar energy could not be stored", gameObject().name());
            return;
        }
        solarPanelsModel->Collected = next.Collected;
        storedCollected_ = next.Collected;
    }
    currentBallance = solarPanelsModel->Collected;
    // Sent even when nothing changed, but not after a failed store, which returns above.
    Announce();
}

void SolarPanelsController::Announce() {
    energyCollectedValueChanged(solarPanelsModel ? solarPanelsModel->Collected : 0);
}

void SolarPanelsController::OnClick() {
    // Reads the record again on each tap, so the popup opens on what the save holds. If that
    // fails, no popup opens.
    if (!ReadModel())
        return;
    // The popup keeps the callback and may outlast this component; the weak reference then turns a
    // late tap into nothing.
    const WeakRef<SolarPanelsController> self(this);
    OpenSolarPanels(
        solarPanelsModel,
        [self](SolarPanelAction action) {
            if (SolarPanelsController* panels = self.get())
                panels->OnAction(action);
        },
        energyCollectedValueChanged);
}

void SolarPanelsController::OnAction(SolarPanelAction action) {
    if (action == SolarPanelAction::BuySolarPanel)
        Buy();
    else
        Collect();
}

void SolarPanelsController::Buy() {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    // The action's write fills this local and apply reads it, both by reference, so the action
    // must not outlive this call.
    std::shared_ptr<SolarPanelsModel> bought;
    GameAction buy = solar::BuyAction(*hub, bought);
    // Brings memory in line with the bought row. ResetBtn is needed because InitStart armed no
    // timer for panels that were not owned, so the first minute counts from the purchase.
    buy.apply = [this, &bought] {
        solarPanelsModel = bought;
        storedCollected_ = bought->Collected;
        currentBallance = bought->Collected;
        ResetBtn();
    };
    // Any other outcome leaves the popup open on its price and the record as it was.
    if (hub->Run(buy) != ActionOutcome::Done)
        return;
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::SolarPanels);
    // Opening again reads the bought record, and its Status of 100 makes the popup show the panels
    // instead of the price.
    OnClick();
}

void SolarPanelsController::Collect() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !Owned())
        return;
    // Limited by the room in the company: with 40 stored and room for 10, 10 move and 30 stay in
    // the panels.
    const int moved = solar::EnergyToMove(solarPanelsModel->Collected, hub->company->Energy,
                                          hub->company->GetEnergyLimit());
    // Nothing stored, or the company at its limit: nothing moves and nothing is written.
    if (moved <= 0)
        return;
    GameAction collect = solar::CollectAction(*hub, *solarPanelsModel, moved);
    // The subtraction matches the remainder CollectAction writes, so storedCollected_ again equals
    // the save, and Announce refreshes the open popup's label.
    collect.apply = [this, moved] {
        solarPanelsModel->Collected = std::max(solarPanelsModel->Collected - moved, 0);
        storedCollected_ = solarPanelsModel->Collected;
        Announce();
    };
    hub->Run(collect);
}

// Gives a JSON null until a record has been read; afterwards it reports the values in memory, not
// a fresh read of the save.
nlohmann::ordered_json SolarPanelsController::DriverState() const {
    if (!solarPanelsModel)
        return nullptr;
    const SolarPanelsModel& m = *solarPanelsModel;
    return {{"owned", Owned()},
            {"level", m.Level},
            {"collected", m.Collected},
            {"cap", m.GetMaxEnergyForLevel()},
            {"secondsToNextTick", SecondsToNextTick()}};
}

} // namespace rm
