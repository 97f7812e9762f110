// DataManager: the repair institute. The building, the learnings of its scanner kinds and the
// scanners bought of the kinds learned, each action tested and stored whole with its charge by
// the runner (core/DataManagerActions.cpp).
#include "core/DataManager.h"
#include "core/actions/CurrencyCost.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/DbManager.h"
#include "core/production/ProductionRules.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

namespace {

// Owned, StoredScanner and LearningRuns dereference both pointers unchecked, so callers test this
// first and only then ask about the building, the scanners or the learnings.
bool HasSave(const DataManager& hub) {
    return hub.company && hub.dbManager;
}

// Reads the institute's row from the save on each call instead of keeping a flag, so a test judges
// what is stored at that moment.
bool Owned(DataManager& hub) {
    return hub.dbManager->GetRepairInstitute(hub.company->CID)->Status == DataManager::kInstituteOwned;
}

// The company's stored row of that kind, or null while it is not learned.
std::shared_ptr<RepairScannerModel> StoredScanner(DataManager& hub, int scannerId) {
    for (auto& s : hub.dbManager->GetRepairScanners(hub.company->CID))
        if (s->ScannerID == scannerId)
            return s;
    return nullptr;
}

// A learning of a catalogue kind is stored (a row naming a kind the catalogue lacks runs for
// nobody and stops nothing).
bool LearningRuns(DataManager& hub) {
    // Remaining time is not looked at: a row with 0 seconds left still counts as a learning for as
    // long as it is stored.
    for (const auto& u : hub.dbManager->GetInstituteUpgrades(hub.company->CID))
        if (hub.GetInstituteUpgradeSO(u->UpgradeID))
            return true;
    return false;
}

} // namespace

// Null catalogue entries are skipped, and an unknown id gives null, which the callers take to mean
// that the catalogue lacks the kind.
std::shared_ptr<const InstituteUpgradeSO> DataManager::GetInstituteUpgradeSO(int scannerId) const {
    for (const auto& entry : InstituteUpgrades)
        if (entry && entry->id == scannerId)
            return entry;
    return nullptr;
}

std::shared_ptr<RepairInstituteModel> DataManager::GetRepairInstitute() {
    if (!HasSave(*this)) {
        log::error("GetRepairInstitute: there is no company");
        // An empty model instead of null, so a caller can read its fields without a check.
        return std::make_shared<RepairInstituteModel>();
    }
    return dbManager->GetRepairInstitute(company->CID);
}

// The price is copied into the action, but bought is held by reference: the caller's variable must
// outlive the action's run, as the local in BuyRepairInstitute does.
GameAction DataManager::BuyRepairInstituteAction(const ActionCost& price,
                                                 std::shared_ptr<RepairInstituteModel>& bought) {
    GameAction a("buy repair institute");
    a.test = [this, price] {
        if (!HasSave(*this))
            return ActionCheck::Invalid("there is no company");
        if (Owned(*this))
            return ActionCheck::Invalid("the repair institute is bought already");
        return ActionCheck::Costs(price);
    };
    a.write = [this, price, &bought] {
        DropEmptiedWarehouseRows(price.items);
        auto row = dbManager->BuyRepairInstitute(company->CID);
        // The row handed back is the proof of purchase: a missing row, or one whose status is not
        // owned, fails the write and leaves bought untouched.
        if (!row || row->Status != kInstituteOwned)
            return false;
        bought = std::move(row);
        return true;
    };
    return a;
}

std::shared_ptr<RepairInstituteModel> DataManager::BuyRepairInstitute(const ActionCost& price) {
    std::shared_ptr<RepairInstituteModel> bought;
    return Run(BuyRepairInstituteAction(price, bought)) == ActionOutcome::Done ? bought : nullptr;
}

std::vector<std::shared_ptr<InstituteUpgrade>> DataManager::GetInstituteUpgrades() {
    if (!HasSave(*this)) {
        log::error("GetInstituteUpgrades: there is no company");
        return {};
    }
    return dbManager->GetInstituteUpgrades(company->CID);
}

std::vector<std::shared_ptr<RepairScannerModel>> DataManager::GetRepairScanners() {
    if (!HasSave(*this)) {
        log::error("GetRepairScanners: there is no company");
        return {};
    }
    auto scanners = dbManager->GetRepairScanners(company->CID);
    // The catalogue entry is attached here by ScannerID on each read; it is null for a stored kind
    // the catalogue no longer lists.
    for (auto& s : scanners)
        s->instituteUpgradeSO = GetInstituteUpgradeSO(s->ScannerID);
    return scanners;
}

// Splits the kinds in two: learned ones are the stored rows, the others are built here from the
// catalogue in its order. With catalogue ids 1, 2, 3 and a stored row for 1, notLearned holds 2
// and then 3.
DataManager::ScannerKinds
DataManager::GetScannerKinds(const std::vector<std::shared_ptr<InstituteUpgrade>>& learnings) {
    ScannerKinds kinds;
    kinds.learned = GetRepairScanners();
    // GetRepairScanners has already logged the missing company; leaving here keeps the loop below
    // from reading its CID.
    if (!HasSave(*this))
        return kinds;
    for (const auto& entry : InstituteUpgrades) {
        if (!entry)
            continue;
        bool held = false;
        for (const auto& s : kinds.learned)
            held = held || s->ScannerID == entry->id;
        if (held)
            continue;
        auto kind = std::make_shared<RepairScannerModel>();
        kind->CID = company->CID;
        kind->ScannerID = entry->id;
        kind->instituteUpgradeSO = entry;
        // The loop does not stop at a match, so if two learnings name the same kind, the later one
        // is attached.
        for (const auto& u : learnings)
            if (u && u->UpgradeID == entry->id)
                kind->runningUpgrade = u;
        kinds.notLearned.push_back(std::move(kind));
    }
    return kinds;
}

// The catalogue's order is the learning order: the first kind without a stored scanner is next.
// Learnings do not affect that choice, so an empty list is passed. Null means that nothing is left
// to learn or that there is no save.
std::shared_ptr<const InstituteUpgradeSO> DataManager::NextScannerToLearn() {
    const ScannerKinds kinds = GetScannerKinds({});
    return kinds.notLearned.empty() ? nullptr : kinds.notLearned.front()->instituteUpgradeSO;
}

GameAction DataManager::LearnRepairScannerAction(const RepairScannerModel& kind) {
    // Only the id is kept, so the action does not depend on the kind object living on.
    const int id = kind.ScannerID;
    GameAction a(fmt::format("learn scanner {}", id));
    a.test = [this, id] {
        if (!HasSave(*this))
            return ActionCheck::Invalid("there is no company");
        const auto entry = GetInstituteUpgradeSO(id);
        if (!entry)
            return ActionCheck::Invalid(fmt::format("scanner {} is not in the catalogue", id));
        if (!Owned(*this))
            return ActionCheck::Invalid("the repair institute is not bought");
        // Kinds cannot be skipped: with 1 learned out of 1, 2, 3, a request for 3 is refused
        // because 2 is next.
        const auto next = NextScannerToLearn();
        if (!next || next->id != id)
            return ActionCheck::Invalid(fmt::format("scanner {} is not the next kind to learn", id));
        // NextScannerToLearn looks at stored scanners and not at learnings, so a kind still being
        // learned can come up as next again; this check keeps it from being charged a second time.
        if (LearningRuns(*this))
            return ActionCheck::Invalid("a learning runs already");
        return ActionCheck::Costs(CostIn(entry->LearnPriceCurrency, entry->LearnPrice));
    };
    a.write = [this, id] {
        const auto entry = GetInstituteUpgradeSO(id);
        InstituteUpgrade learning;
        // UpgradeID carries the scanner id, which is what LearningRuns and GetScannerKinds match
        // against the catalogue. Full and remaining time start out equal.
        learning.UpgradeID = learning.UpgradeLevel = id;
        learning.UpgradeDuration = learning.UpgradeDurationLeft = entry ? entry->LearnSeconds : 0;
        return entry && dbManager->AddRepairInstituteUpgrade(company->CID, learning) >= 0;
    };
    return a;
}

bool DataManager::LearnRepairScanner(const RepairScannerModel& kind) {
    return Run(LearnRepairScannerAction(kind)) == ActionOutcome::Done;
}

bool DataManager::SetRepairInstituteUpgradeTime(const InstituteUpgrade& learning) {
    if (!dbManager) {
        log::error("SetRepairInstituteUpgradeTime: there is no save database");
        return false;
    }
    // Goes through Store and not through an action because nothing is charged; a negative result
    // from the database counts as failure.
    return Store(fmt::format("store the learning of scanner {}", learning.UpgradeID),
                 [this, &learning] { return dbManager->SetRepairInstituteUpgradeTime(learning) >= 0; });
}

GameAction DataManager::ReduceLearningTimeAction(const std::shared_ptr<InstituteUpgrade>& learning) {
    GameAction a(fmt::format("cut the learning of scanner {}", learning ? learning->UpgradeID : 0));
    // Carries the shortened time from write to apply, so the value shown in memory is the very one
    // that was stored.
    auto left = std::make_shared<int>(0);
    a.test = [this, learning] {
        if (!HasSave(*this) || !learning)
            return ActionCheck::Invalid("there is no learning to cut");
        // Tested before the cut floor, so a finished learning gets its own reason instead of the
        // one about too little time left.
        if (learning->UpgradeDurationLeft <= 0)
            return ActionCheck::Invalid("the learning is finished");
        if (!production::CutOffered(learning->UpgradeDurationLeft))
            return ActionCheck::Invalid(fmt::format("no cut at {} seconds or less", production::kCutFloor));
        ActionCost cost;
        cost.diamonds = production::kCutDiamonds;
        return ActionCheck::Costs(std::move(cost));
    };
    a.write = [this, learning, left] {
        // The write changes a copy; the caller's learning keeps its old time until apply runs.
        InstituteUpgrade cut = *learning;
        cut.UpgradeDurationLeft = *left = production::CutSeconds(learning->UpgradeDurationLeft);
        return dbManager->SetRepairInstituteUpgradeTime(cut) >= 0;
    };
    a.apply = [learning, left] { learning->UpgradeDurationLeft = *left; };
    return a;
}

GameAction DataManager::BuyRepairScannerAction(const std::shared_ptr<RepairScannerModel>& kind) {
    GameAction a(fmt::format("buy one more scanner {}", kind ? kind->ScannerID : 0));
    auto total = std::make_shared<int>(0);
    a.test = [this, kind] {
        if (!HasSave(*this) || !kind)
            return ActionCheck::Invalid("there is no scanner kind to buy");
        // Both lists are read at index 0 below, so each must have an entry. The first price
        // applies however many scanners are already owned.
        const auto entry = GetInstituteUpgradeSO(kind->ScannerID);
        if (!entry || entry->BuyPrices.empty() || entry->BuyPriceCurrencies.empty())
            return ActionCheck::Invalid(fmt::format("scanner {} has no price to buy it at", kind->ScannerID));
        if (!StoredScanner(*this, kind->ScannerID))
            return ActionCheck::Invalid(fmt::format("scanner {} is not learned", kind->ScannerID));
        return ActionCheck::Costs(CostIn(entry->BuyPriceCurrencies[0], entry->BuyPrices[0]));
    };
    // The count is taken from the stored row and not from kind, which may be out of date: with 2
    // stored and 1 in kind, 3 is written and apply then sets kind to 3.
    a.write = [this, kind, total] {
        const auto stored = StoredScanner(*this, kind->ScannerID);
        if (!stored)
            return false;
        *total = stored->Total + 1;
        // The database is given the new total, not the number of scanners added.
        return dbManager->AddRepairScanner(company->CID, kind->ScannerID, *total) >= 0;
    };
    a.apply = [kind, total] { kind->Total = *total; };
    return a;
}

bool DataManager::BuyRepairScanner(const std::shared_ptr<RepairScannerModel>& kind) {
    return Run(BuyRepairScannerAction(kind)) == ActionOutcome::Done;
}

} // namespace rm
