// DataManager: the action runner. An action is tested, then written whole in one unit of work
// with its charge, then the preferences file follows, then the screen hears of it. See the
// block in DataManager.h for the order and why it is safe at every crash point.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/UnitOfWork.h"
#include "engine/core/Log.h"
#include "engine/io/DurableWrite.h"

#include <exception>
#include <optional>

namespace rm {

ActionCheck DataManager::Test(const GameAction& action) const {
    ActionCheck check = action.test ? action.test() : ActionCheck::Free();
    if (!check.Allowed())
        return check;
    const ActionCost& cost = check.cost;
    const Company* c = company.get();
    const PlayerData* player = PlayerData::instance();
    auto refuse = [&](Shortfall why) {
        check.shortfall = why;
        return check;
    };
    if (cost.level > 0 && (!c || c->Level < cost.level))
        return refuse(Shortfall::Level);
    if (cost.money > 0.f) {
        check.balance = c ? c->Money : 0.f;
        if (check.balance < cost.money)
            return refuse(Shortfall::Money);
    }
    if (cost.diamonds > 0 && (!player || player->GetDiamonds() < cost.diamonds))
        return refuse(Shortfall::Diamonds);
    if (cost.energy > 0 && (!c || c->Energy < cost.energy))
        return refuse(Shortfall::Energy);
    if (!cost.items.empty()) {
        // The hub's reads are const in effect; they only ask the save.
        auto* self = const_cast<DataManager*>(this);
        for (const auto& [itemId, quantity] : cost.items) {
            if (quantity <= 0)
                continue;
            const auto held = self->GetItemFromWarehouse(itemId);
            if (!held || held->ItemCount < quantity)
                return refuse(Shortfall::Items);
        }
    }
    if (cost.space > 0 && !const_cast<DataManager*>(this)->HasWarehouse_AvailableSpace(cost.space))
        return refuse(Shortfall::Space);
    return check;
}

ActionCheck DataManager::TestCost(const ActionCost& cost) const {
    GameAction probe("balance test");
    probe.test = [&cost] { return ActionCheck::Costs(cost); };
    return Test(probe);
}

void DataManager::AfterCommit(std::function<void()> f) {
    if (!f)
        return;
    if (actionDepth_ > 0)
        afterCommit_.push_back(std::move(f));
    else
        f();
}

void DataManager::ChargeCost(const ActionCost& cost) {
    if (cost.money != 0.f)
        SetMoney(-cost.money);
    if (cost.energy != 0)
        SetEnergy(-cost.energy);
    if (cost.diamonds != 0)
        SetDiamonds(-cost.diamonds);
    for (const auto& [itemId, quantity] : cost.items)
        if (quantity > 0)
            UpdateWarehouseItemQuantity(itemId, -quantity);
}

ActionOutcome DataManager::Run(const GameAction& action) {
    ActionCheck check;
    try {
        check = Test(action);
    } catch (const DbError& e) {
        log::error("{}: not done, the save could not be read: {}", action.name, e.what());
        return ActionOutcome::Refused;
    }
    if (check.shortfall == Shortfall::Invalid) {
        log::warn("{}: not done: {}", action.name, check.reason);
        return ActionOutcome::Refused;
    }
    if (!check.Allowed()) {
        Utils::DebugMessage(action.name + ": not enough " + ShortfallName(check.shortfall));
        if (action.onShortfall)
            action.onShortfall(check);
        else
            OpenShortfallPrompt(check);
        return ActionOutcome::Short;
    }
    if (!dbManager) {
        log::error("{}: not done, there is no save database", action.name);
        return ActionOutcome::NotStored;
    }

    const bool outermost = actionDepth_ == 0;
    PlayerData* player = PlayerData::instance();
    // What the company and the preferences held before: an action the save does not keep
    // leaves both as they were.
    std::optional<Company> companyBefore;
    std::optional<PlayerData> playerBefore;
    if (outermost) {
        if (company)
            companyBefore = *company;
        if (player)
            playerBefore = *player;
    }

    ++actionDepth_;
    durable::BeginAction(action.name);
    if (player)
        player->HoldSaves();
    bool stored = false;
    {
        UnitOfWork unit(*dbManager);
        try {
            ChargeCost(check.cost);
            stored = !action.write || action.write();
            if (!stored)
                unit.Fail();
            stored = unit.Commit() && stored;
        } catch (const std::exception& e) {
            // A read that failed half-way ends the action; the unit rolls back as it goes.
            log::error("{}: not done: {}", action.name, e.what());
            unit.Fail();
            stored = false;
        }
    }
    --actionDepth_;

    if (!outermost) {
        if (player)
            player->ReleaseSaves();
        durable::EndAction();
        if (stored && action.apply)
            afterCommit_.push_back(action.apply);
        return stored ? ActionOutcome::Done : ActionOutcome::NotStored;
    }

    if (!stored) {
        if (companyBefore && company)
            *company = *companyBefore;
        if (playerBefore && player)
            player->Restore(*playerBefore);
        afterCommit_.clear();
    }
    if (player) {
        try {
            // The save is committed; the diamonds and the tutorial step follow. A crash before
            // this line leaves the action done without its diamond charge, never the reverse.
            player->ReleaseSaves();
        } catch (const PlayerDataError& e) {
            log::error("{}: the preferences were not saved: {}", action.name, e.what());
        }
    }
    durable::EndAction();
    if (!stored) {
        log::warn("{}: the save did not take it; nothing was charged", action.name);
        return ActionOutcome::NotStored;
    }
    auto announce = std::move(afterCommit_);
    afterCommit_.clear();
    for (auto& f : announce)
        f();
    if (action.apply)
        action.apply();
    return ActionOutcome::Done;
}

bool DataManager::Store(const std::string& name, const std::function<bool()>& write) {
    GameAction action(name);
    action.write = write;
    return Run(action) == ActionOutcome::Done;
}

bool DataManager::StoreOrThrow(const std::string& name, const std::function<void()>& body) {
    std::exception_ptr failed;
    const bool stored = Store(name, [&] {
        try {
            body();
        } catch (...) {
            failed = std::current_exception();
            return false;
        }
        return true;
    });
    if (failed)
        std::rethrow_exception(failed);
    return stored;
}

} // namespace rm
