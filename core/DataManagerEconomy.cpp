// DataManager: money, diamonds, energy, level points and the level rise, the company save and
// the energy credited for time away. Every change is written through at once and announced by
// an event; the status bar and the yard redraw from those.
#include "core/DataManagerEconomy.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rm {

namespace {

constexpr double kSecondsPerStep = 60;

// The company the operation works on, or null with one error line: an operation called before
// the company load (or after a start-up that stopped) is a wiring fault, not a player action.
Company* CompanyFor(const std::shared_ptr<Company>& company, const char* operation) {
    if (!company) {
        log::error("{}: there is no company (the start-up did not load it)", operation);
        return nullptr;
    }
    return company.get();
}

// Within 0 .. maxEnergy, except that energy already above the level's cap is not cut: the solar
// panels hand over energy up to the company's own limit, which is higher, and a refill or a
// spend must not take that back. A raise from there adds nothing.
int ClampEnergy(std::int64_t energy, int maxEnergy, int current) {
    return static_cast<int>(std::clamp<std::int64_t>(energy, 0, std::max({maxEnergy, current, 0})));
}

std::shared_ptr<const Level> LevelWithId(const std::vector<std::shared_ptr<const Level>>& levels, int id) {
    for (const auto& level : levels)
        if (level && level->id == id)
            return level;
    return nullptr;
}

} // namespace

std::shared_ptr<const Level> DataManager::GetLevel() const {
    if (!company)
        return nullptr;
    return LevelWithId(levels, company->Level);
}

std::shared_ptr<const Level> DataManager::GetNextLevel() const {
    if (!company)
        return nullptr;
    return LevelWithId(levels, company->Level + 1);
}

void DataManager::SetMoney(float amount) {
    Company* c = CompanyFor(company, "SetMoney");
    if (!c)
        return;
    if (!std::isfinite(amount)) {
        log::error("SetMoney: refused a change of {} dollars", amount);
        return;
    }
    c->Money += amount;
    if (dbManager)
        dbManager->UpdateMoney(c->Money, c->CID);
    AfterCommit([this, money = c->Money] { OnMoneyChanged(money); });
}

void DataManager::SetDiamonds(int amount) {
    PlayerData* player = PlayerData::instance();
    if (!player) {
        log::error("SetDiamonds: there are no preferences (the start-up did not read them)");
        return;
    }
    // Widened: a bonus on a huge balance must not wrap round to a debt.
    const auto next =
        std::clamp<std::int64_t>(std::int64_t{player->diamonds} + amount, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max());
    try {
        player->SetDiamonds(static_cast<int>(next));
    } catch (const PlayerDataError& e) {
        // The balance is already in memory; the next save that works writes it.
        log::error("SetDiamonds: the preferences were not saved: {}", e.what());
    }
    AfterCommit([this, diamonds = player->diamonds] { OnDiamondsChanged(diamonds); });
}

void DataManager::SetEnergy(int amount) {
    Company* c = CompanyFor(company, "SetEnergy");
    if (!c)
        return;
    const std::int64_t wanted = std::int64_t{c->Energy} + amount;
    if (auto level = GetLevel()) {
        c->Energy = ClampEnergy(wanted, level->MaxEnergy, c->Energy);
    } else {
        log::error("SetEnergy: no level entry for level {}; the energy has no cap", c->Level);
        c->Energy = ClampEnergy(wanted, std::numeric_limits<int>::max(), c->Energy);
    }
    if (dbManager)
        dbManager->UpdateEnergy(c->Energy, c->CID);
    AfterCommit([this, energy = c->Energy] { OnEnergyChanged(energy); });
}

void DataManager::SetLevelPoints(int amount) {
    Company* c = CompanyFor(company, "SetLevelPoints");
    if (!c)
        return;
    c->Points += amount;
    if (dbManager)
        dbManager->UpdateLevelPoints(c->Points, c->CID);

    // One level per award, however many thresholds the points passed: the next award goes on
    // from there, so every level's bonus and popup are seen in turn.
    if (auto next = GetNextLevel(); next && c->Points >= next->MinPoints) {
        c->Level += 1;
        if (dbManager)
            dbManager->UpdateLevel(c->Level, c->CID);
        AfterCommit([this, level = c->Level] { OnLevelRaised(level); });
        if (next->BonusDiamonds > 0)
            SetDiamonds(next->BonusDiamonds);
        // After the rise, so the new level's MaxEnergy caps the energy bonus.
        SetMoney(static_cast<float>(next->BonusMoney));
        SetEnergy(next->BonusEnergy);
        AfterCommit([this, next] { OnLevelUp(*next); });
    }
    AfterCommit([this, level = c->Level] { OnLevelChanged(level); });
}

void DataManager::SaveCompany() {
    Company* c = CompanyFor(company, "SaveCompany");
    if (!c || !dbManager)
        return;
    dbManager->UpdateCompany(*c);
}

void DataManager::RefillEnergy(int increment) {
    Company* c = CompanyFor(company, "RefillEnergy");
    if (!c)
        return;
    // A refill the save does not take is taken back in memory too (the runner restores the
    // company), so the next step starts from what the save holds.
    Store("status bar energy refill", [this, c, increment] {
        if (auto level = GetLevel())
            c->Energy = ClampEnergy(std::int64_t{c->Energy} + increment, level->MaxEnergy, c->Energy);
        else
            log::error("RefillEnergy: no level entry for level {}; no energy added", c->Level);
        // Also at the cap: the delivery clock and the buildings measure time away from this stamp.
        c->LastLogin = WallClock::format(WallClock::now());
        AfterCommit([this, energy = c->Energy] { OnEnergyChanged(energy); });
        return dbManager->UpdateCompany(*c) >= 0;
    });
}

EnergyAwayCredit DataManager::CreditEnergyForTimeAway() {
    EnergyAwayCredit credit;
    Company* c = CompanyFor(company, "CreditEnergyForTimeAway");
    if (!c)
        return credit;
    // The stamp and the credit are stored together; a credit the save does not take leaves
    // the company as it was (the runner restores it) and credits nothing.
    const bool stored = Store("energy credit for time away", [this, c, &credit] {
        credit = {};
        return CreditEnergyInUnit(*c, credit);
    });
    if (!stored) {
        credit.received = 0;
        credit.firstStep = static_cast<float>(kSecondsPerStep);
    }
    return credit;
}

bool DataManager::CreditEnergyInUnit(Company& credited, EnergyAwayCredit& credit) {
    Company* c = &credited;
    const double now = WallClock::nowSeconds();
    double lastLogin = now;
    if (auto last = c->GetLastLogin()) {
        lastLogin = static_cast<double>(WallClock::toSeconds(*last));
        credit.secondsAway = now - lastLogin;
    } else {
        // Nothing can be measured from a damaged stamp; start the count afresh from now.
        log::warn("The company's last login \"{}\" is not a time stamp; no energy is credited for time away",
                  c->LastLogin);
        c->LastLogin = WallClock::format(WallClock::fromSeconds(now));
    }

    const double T = credit.secondsAway;
    // The minutes are counted in single precision, as the stored balances always were.
    const float minutes = std::floor(static_cast<float>(T) / static_cast<float>(kSecondsPerStep));
    const double rest = std::fmod(T, kSecondsPerStep); // keeps the sign of T
    const auto level = GetLevel();
    if (!level)
        log::error("CreditEnergyForTimeAway: no level entry for level {}; no energy credited", c->Level);

    const double gain =
        level ? static_cast<double>(level->EnergyIncrement) * static_cast<double>(minutes) : 0.0;
    if (gain >= 1) {
        const int before = c->Energy;
        const auto g = static_cast<std::int64_t>(std::min(gain, 1e15));
        c->Energy = ClampEnergy(std::int64_t{before} + g, level->MaxEnergy, before);
        // now - rest is the stamp plus whole minutes; rounded so that a fraction of the clock
        // cannot put it a second early.
        c->LastLogin = WallClock::format(WallClock::fromSeconds(lastLogin + std::round(T - rest)));
        const std::int64_t received = std::min<std::int64_t>(std::int64_t{level->MaxEnergy} - before, g);
        credit.received = received >= 1 ? static_cast<int>(received) : 0;
    }
    credit.firstStep =
        rest > 0 ? static_cast<float>(kSecondsPerStep - rest) : static_cast<float>(kSecondsPerStep);
    AfterCommit([this, energy = c->Energy] { OnEnergyChanged(energy); });
    // One write of the energy and the stamp, whichever of them moved.
    return dbManager->UpdateCompany(*c) >= 0;
}

} // namespace rm
