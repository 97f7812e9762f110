/*
 * Holds the institute's record and its running learnings in memory, counts the learnings down and
 * writes them back. InitAwake reads the record, then the learnings, then credits the time away;
 * after that Update ticks once per due second and leaves finished learnings to StoreLearnings, the
 * one place where a learning leaves the list. A click opens one of two popups, which answer
 * through OnPurchase and Callback. Listeners of OnTimerChanged may read the list while they are
 * being called, so Update walks a copy and StoreLearnings changes the list before it sends its
 * events.
 */
#include "yard/institute/RepairInstituteManager.h"

#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/EngineClock.h"
#include "ui/popups/PopupsManager.h"
#include "yard/institute/PopupController_BuyRepairInstitute.h"
#include "yard/institute/PopupController_RepairInstitute.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace rm {

Component* RepairInstituteManager::Create(GameObject& object) {
    return object.addComponent<RepairInstituteManager>();
}

bool RepairInstituteManager::Owned() const {
    return repairInstituteModel && repairInstituteModel->Status == DataManager::kInstituteOwned;
}

// When the read throws, the record held before stays in place, because the assignment never
// happens. A read that gives null also returns false, and then the buy button shows, since Owned
// is false without a record.
bool RepairInstituteManager::ReadModel() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !hub->dbManager)
        return false;
    try {
        repairInstituteModel = hub->GetRepairInstitute();
    } catch (const DbError& e) {
        log::error("Repair institute: the record could not be read: {}", e.what());
        return false;
    }
    if (BuyButton)
        BuyButton->setActive(!Owned());
    return repairInstituteModel != nullptr;
}

void RepairInstituteManager::InitAwake() {
    BuyButton = gameObject().find("BuyButton");
    if (!ReadModel()) {
        log::error("Repair institute: there is no game state to read the institute from");
        return;
    }
    // Needs no null test: ReadModel returns true only when the hub, its company and its database
    // manager are there.
    DataManager* hub = DataManager::instance();
    try {
        // The learnings must be in the list before the time away is credited, because the credit
        // goes only to those held. When this read fails, nothing is credited in this run.
        ReadLearnings(true);
    } catch (const DbError& e) {
        log::error("Repair institute: the learnings could not be read: {}", e.what());
        return;
    }
    // The game was closed while the learnings went on: that time counts once, now.
    CreditTimeAway(hub->SecondsAway());
}

void RepairInstituteManager::ReadLearnings(bool report) {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    for (auto& stored : hub->GetInstituteUpgrades()) {
        // A kind already held keeps its object: its seconds may be ahead of the stored ones, and
        // replacing it would set the countdown back. This makes it fine to call the method again
        // for each learning started.
        if (LearningOf(stored->UpgradeID))
            continue;
        if (!hub->GetInstituteUpgradeSO(stored->UpgradeID)) {
            if (report)
                log::warn("Repair institute: learning {} is of scanner {}, which the catalogue lacks; left "
                          "as it is",
                          stored->_id, stored->UpgradeID);
            continue;
        }
        upgrades.push_back(std::move(stored));
    }
}

std::shared_ptr<InstituteUpgrade> RepairInstituteManager::LearningOf(int scannerId) const {
    for (const auto& u : upgrades)
        if (u->UpgradeID == scannerId)
            return u;
    return nullptr;
}

void RepairInstituteManager::CreditTimeAway(double secondsAway) {
    // In memory whatever the save says: the time did pass. A learning the save does not take
    // now is stored again on the next tick, or credited again from the stamp at the next start.
    for (const auto& u : upgrades)
        Countdown(u->UpgradeDurationLeft).creditTimeAway(secondsAway);
    StoreLearnings("institute learnings credited for time away", true);
}

// Memory changes only after the save has taken everything selected. Take kind 5 with 0 seconds
// left and kind 6 with 40: with all false only 5 is written, with all true both are, and either
// way only 5 leaves the list and is announced with 0. The result is false too when there was
// nothing to store.
bool RepairInstituteManager::StoreLearnings(const std::string& why, bool all) {
    DataManager* hub = DataManager::instance();
    std::vector<std::shared_ptr<InstituteUpgrade>> stored;
    for (const auto& u : upgrades)
        if (all || u->UpgradeDurationLeft <= 0)
            stored.push_back(u);
    if (!hub || stored.empty())
        return false;
    // The first learning refused ends the loop and fails the whole store, so the list below is
    // left as it was.
    const bool done = hub->Store(why, [hub, &stored] {
        for (const auto& u : stored)
            if (!hub->SetRepairInstituteUpgradeTime(*u))
                return false;
        return true;
    });
    if (!done)
        return false;
    // Only a save that was taken restarts the count. After a refused periodic save the count is
    // still at 60 or more, so Update tries again on the next tick.
    secondsSinceSave_ = 0;
    // The ids are noted before the erase and announced after it, because a listener refills its
    // popup from this list and must not find the finished learnings there.
    std::vector<int> learned;
    for (const auto& u : stored)
        if (u->UpgradeDurationLeft <= 0)
            learned.push_back(u->UpgradeID);
    std::erase_if(upgrades, [](const auto& u) { return u->UpgradeDurationLeft <= 0; });
    for (int id : learned)
        OnTimerChanged.invoke(id, 0);
    return true;
}

void RepairInstituteManager::Update() {
    if (upgrades.empty() || !nextUpdate.due(scene().clock().time()))
        return;
    // A copy: a listener may refill the popup, which reads the learnings.
    const auto learnings = upgrades;
    bool ended = false;
    for (const auto& u : learnings) {
        // Sends an event only while the learning goes on; the final 0 is left to StoreLearnings,
        // which sends it once the save is done.
        if (u->UpgradeDurationLeft > 0 && !Countdown(u->UpgradeDurationLeft).tick())
            OnTimerChanged.invoke(u->UpgradeID, u->UpgradeDurationLeft);
        // Also true for a learning that was at 0 before this tick because its save was refused, so
        // that save is tried again.
        ended = ended || u->UpgradeDurationLeft <= 0;
    }
    // A learning that reaches 0 is a learned kind on this same tick: the popup hears its 0
    // once, with the kind already in the save.
    if (ended)
        StoreLearnings("institute learnings finished", false);
    else if (++secondsSinceSave_ >= kSaveEverySeconds)
        StoreLearnings("institute learnings", true);
}

void RepairInstituteManager::OnDestroy() {
    StoreLearnings("institute learnings", true);
}

void RepairInstituteManager::OnApplicationPause(bool paused) {
    if (paused)
        StoreLearnings("institute learnings", true);
}

void RepairInstituteManager::OnClick() {
    // The result is ignored on purpose: after a failed read ShowPopup goes on with the record
    // already held, and reads again only when there is none.
    ReadModel();
    ShowPopup();
}

void RepairInstituteManager::ShowPopup() {
    if (!repairInstituteModel && !ReadModel())
        return;
    if (Owned()) {
        OpenRepairInstitute(*this);
        return;
    }
    // The popup keeps this callback, so it gets a weak reference and an answer that comes after
    // the building is gone is dropped.
    const WeakRef<RepairInstituteManager> self(this);
    OpenBuyRepairInstitute([self](RepairInstituteAction action) {
        if (RepairInstituteManager* institute = self.get())
            institute->OnPurchase(action);
    });
}

void RepairInstituteManager::OnPurchase(RepairInstituteAction action) {
    // When the purchase fails, the price popup stays open; it is closed only once the institute is
    // owned, just before the other popup opens.
    if (action != RepairInstituteAction::BuyInstitute || !Buy())
        return;
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyRepairInstitute);
    OpenRepairInstitute(*this);
}

void RepairInstituteManager::Callback(RepairInstituteAction action) {
    switch (action) {
    case RepairInstituteAction::StartLearning:
        try {
            // Passes false because InitAwake is the call that reports kinds the catalogue lacks;
            // each learning started would repeat the warning.
            ReadLearnings(false);
        } catch (const DbError& e) {
            log::error("Repair institute: the learning just started could not be read: {}", e.what());
        }
        // Its first second comes a whole second from now.
        nextUpdate.restart(scene().clock().time());
        break;
    case RepairInstituteAction::ReduceLearningTime:
        ReduceLearningTime();
        break;
    // Buying goes through OnPurchase, so nothing is done for it here.
    case RepairInstituteAction::BuyInstitute:
        break;
    }
}

bool RepairInstituteManager::Buy() {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return false;
    const ActionCheck price = institute::kBuildingPrice.Check(*hub);
    // Only an unusable price stops here. A lack of materials or money goes on to
    // BuyRepairInstitute, which gives null when the purchase is not made.
    if (price.shortfall == Shortfall::Invalid) {
        log::error("Repair institute: no price to buy it at: {}", price.reason);
        return false;
    }
    auto bought = hub->BuyRepairInstitute(price.cost);
    if (!bought)
        return false;
    repairInstituteModel = std::move(bought);
    if (BuyButton)
        BuyButton->setActive(false);
    return true;
}

bool RepairInstituteManager::ReduceLearningTime() {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return false;
    // The first learning with time left; with none, the first, which the cut refuses.
    auto it = std::find_if(upgrades.begin(), upgrades.end(),
                           [](const auto& u) { return u->UpgradeDurationLeft > 0; });
    // Null when no learning is held. The action has to refuse a null learning, since it is
    // dereferenced below once the outcome is Done.
    std::shared_ptr<InstituteUpgrade> learning =
        it != upgrades.end() ? *it : (upgrades.empty() ? nullptr : upgrades.front());
    if (hub->Run(hub->ReduceLearningTimeAction(learning)) != ActionOutcome::Done)
        return false;
    // Tells the popup the shortened time at once instead of leaving it to the next tick.
    OnTimerChanged.invoke(learning->UpgradeID, learning->UpgradeDurationLeft);
    return true;
}

nlohmann::ordered_json RepairInstituteManager::DriverState() const {
    using Json = nlohmann::ordered_json;
    if (!repairInstituteModel)
        return nullptr;
    Json learnings = Json::array();
    for (const auto& u : upgrades)
        learnings.push_back(Json{{"kind", u->UpgradeID}, {"secondsLeft", u->UpgradeDurationLeft}});
    Json learned = Json::array();
    // The learnings above come from memory, but the learned kinds are read from the save; if that
    // read fails, the state is still returned, with an empty learned list.
    if (DataManager* hub = DataManager::instance(); hub && hub->company && hub->dbManager) {
        try {
            for (const auto& s : hub->dbManager->GetRepairScanners(hub->company->CID))
                learned.push_back(Json{{"kind", s->ScannerID}, {"stock", s->Total}});
        } catch (const DbError& e) {
            log::error("Repair institute: the learned kinds could not be read: {}", e.what());
        }
    }
    return {{"owned", Owned()}, {"learnings", std::move(learnings)}, {"learned", std::move(learned)}};
}

} // namespace rm
