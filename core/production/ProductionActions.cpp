/*
 * Builds a production building's purchase, run, time cut, collection and upgrade as GameAction
 * values, and saves its clock directly. An action's test checks the record and names the cost, its
 * write puts the new state in the save, and its apply then brings the shared ProductionRun into
 * line. Where write computes new values, a small shared object carries them to apply, so memory
 * ends up with what was stored. The differences between buildings come in through ProductionSite,
 * whose functions read and store the row. ReadRun brings an owned record's fields into range
 * before the rest relies on them.
 */
#include "core/production/ProductionActions.h"

#include "core/DataManager.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/actions/UpgradeAction.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DamagedValues.h"
#include "core/persistence/DbManager.h"
#include "core/production/ProductionRules.h"
#include "core/production/ProductionRun.h"
#include "core/production/ProductionSite.h"
#include "engine/core/Log.h"
#include "engine/time/Countdown.h"

#include <algorithm>
#include <utility>

namespace rm::production {

namespace {

// Both pointers are needed: the writes dereference dbManager without a check of their own, so each
// test asks this first.
bool HasCompany(const DataManager& hub) {
    return hub.company && hub.dbManager;
}

int Cid(const DataManager& hub) {
    return hub.company ? hub.company->CID : 0;
}

} // namespace

std::optional<std::vector<std::pair<int, int>>> ItemsFor(const DataManager& hub,
                                                         const std::vector<MaterialNeed>& needs, int times) {
    std::vector<std::pair<int, int>> items;
    for (const MaterialNeed& need : needs) {
        const auto so = hub.GetWarehouseItem_SO_ByItemType(need.item);
        // One missing item voids the whole list, so a cost is never built with a material left
        // out.
        if (!so)
            return std::nullopt;
        // With a need of 7 and times 10, the pair holds that item's id and 70.
        items.emplace_back(so->ID, need.quantity * times);
    }
    return items;
}

int OutputItemId(const DataManager& hub, const ProductionSite& site) {
    const auto so = hub.GetWarehouseItem_SO_ByItemType(site.output);
    return so ? so->ID : 0;
}

GameAction BuyAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run) {
    GameAction a("buy " + site.name);
    // Carries the row read back in write over to apply; both lambdas hold the same object.
    auto bought = std::make_shared<ProductionRun>();
    // The hub and the site are captured by reference, so both must outlive the action; the record
    // is kept alive by its shared pointer.
    a.test = [&hub, &site, run] {
        if (!HasCompany(hub) || !run)
            return ActionCheck::Invalid("there is no company");
        if (run->Owned())
            return ActionCheck::Invalid("already owned");
        auto items = ItemsFor(hub, site.purchase, 1);
        if (!items)
            return ActionCheck::Invalid("the catalogue lacks a building material");
        ActionCost cost;
        cost.money = static_cast<float>(site.purchaseMoney);
        cost.items = std::move(*items);
        return ActionCheck::Costs(std::move(cost));
    };
    a.write = [&hub, &site, bought] {
        // A building material used up leaves no row, as for every building's purchase.
        if (const auto items = ItemsFor(hub, site.purchase, 1))
            hub.DropEmptiedWarehouseRows(*items);
        if (!site.buy(*hub.dbManager, Cid(hub)))
            return false;
        *bought = *site.read(*hub.dbManager, Cid(hub));
        // The purchase counts only when the row read back carries the owned status, so apply can't
        // copy an unowned record over the shared one.
        return bought->Owned();
    };
    a.apply = [run, bought] { *run = *bought; };
    return a;
}

GameAction StartRunAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run,
                          int managerId, int amount) {
    GameAction a("start " + site.name + " run");
    auto next = std::make_shared<ProductionRun>();
    a.test = [&hub, &site, run, managerId, amount] {
        if (!HasCompany(hub) || !run)
            return ActionCheck::Invalid("there is no company");
        if (!run->Owned())
            return ActionCheck::Invalid("not bought");
        // The overlays cover the controls while a run is on, but a run must never replace one
        // whose units are still to come.
        if (run->ProductionCount > 0)
            return ActionCheck::Invalid("a run is in progress");
        if (!ManagerById(managerId))
            return ActionCheck::Invalid("no manager chosen");
        // The limit follows the record's level at the moment of the test, not the one the action
        // was built with.
        if (amount < 1 || amount > run->GetStockLimit())
            return ActionCheck::Invalid("an amount outside 1 .. the largest run");
        auto items = ItemsFor(hub, site.perUnit, amount);
        if (!items)
            return ActionCheck::Invalid("the catalogue lacks a material");
        ActionCost cost = RunCost(managerId, amount);
        cost.items = std::move(*items);
        return ActionCheck::Costs(std::move(cost));
    };
    // Builds the complete new record in `next` and stores that, leaving the shared one untouched
    // until apply. Ten units with manager 2 give 10 * 2 h = 72000 s for both the duration and the
    // time left.
    a.write = [&hub, &site, run, next, managerId, amount] {
        *next = *run;
        next->ManagerID = managerId;
        next->ProductionCount = amount;
        next->ProductionDuration = next->ProductionDurationLeft = RunSeconds(managerId, amount);
        next->M = {0, 0, 0};
        // M records what the whole run took, in perUnit's order. Ten units of water give {70, 70,
        // 0}: the tower has two inputs, so the third place keeps the zero set above. The second
        // bound keeps a longer list from writing past M.
        for (std::size_t i = 0; i < site.perUnit.size() && i < next->M.size(); ++i)
            next->M[i] = site.perUnit[i].quantity * amount;
        return site.storeRun(*hub.dbManager, *next, Cid(hub));
    };
    a.apply = [run, next] { *run = *next; };
    // A material short is shown by the red labels already; the balances have their prompts.
    a.onShortfall = [](const ActionCheck& check) {
        if (check.shortfall != Shortfall::Items)
            OpenShortfallPrompt(check);
    };
    return a;
}

GameAction ReduceTimeAction(DataManager& hub, const ProductionSite& site,
                            std::shared_ptr<ProductionRun> run) {
    GameAction a("cut " + site.name + " time");
    auto left = std::make_shared<int>(0);
    a.test = [&hub, run] {
        if (!HasCompany(hub) || !run)
            return ActionCheck::Invalid("there is no company");
        if (!run->Running() || !CutOffered(run->ProductionDurationLeft))
            return ActionCheck::Invalid("no cut offered at this time left");
        ActionCost cost;
        cost.diamonds = kCutDiamonds;
        return ActionCheck::Costs(cost);
    };
    a.write = [&hub, &site, run, left] {
        ProductionRun next = *run;
        // The new time is kept in `left` as well, so apply sets the very number that was stored
        // instead of cutting again. With 3600 s left both become 3240.
        next.ProductionDurationLeft = *left = CutSeconds(run->ProductionDurationLeft);
        return site.storeRun(*hub.dbManager, next, Cid(hub));
    };
    a.apply = [run, left] { run->ProductionDurationLeft = *left; };
    return a;
}

GameAction CollectAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run) {
    GameAction a("collect " + site.name + " run");
    a.test = [&hub, &site, run] {
        if (!HasCompany(hub) || !run)
            return ActionCheck::Invalid("there is no company");
        if (!run->Ready())
            return ActionCheck::Invalid("nothing is ready");
        // Checked before anything is written, because write passes this id straight to the
        // warehouse and 0 means there is no such item.
        if (!OutputItemId(hub, site))
            return ActionCheck::Invalid("the catalogue lacks the output");
        ActionCost cost;
        // The cost of collecting is room in the warehouse, one place for each finished unit.
        cost.space = run->ProductionCount;
        return ActionCheck::Costs(cost);
    };
    a.write = [&hub, &site, run] {
        // ProductionDurationLeft needs no reset: the test lets through only a Ready run, whose
        // time left is already 0 or less.
        ProductionRun idle = *run;
        idle.Collected = idle.ManagerID = idle.ProductionCount = idle.ProductionDuration = 0;
        idle.M = {0, 0, 0};
        if (!site.storeRun(*hub.dbManager, idle, Cid(hub)))
            return false;
        // The count comes from the shared record, which still holds the finished run until apply
        // clears it; `idle` already has 0 here. The units are added only after the idle row was
        // stored.
        hub.UpdateWarehouseItemQuantity(OutputItemId(hub, site), run->ProductionCount);
        return true;
    };
    a.apply = [run] {
        run->Collected = run->ManagerID = run->ProductionCount = run->ProductionDuration = 0;
        run->M = {0, 0, 0};
    };
    return a;
}

GameAction UpgradeAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run) {
    // The level is fixed when the action is built, and the price and the stored level + 1 both
    // follow from it.
    const int level = run ? run->Level : 0;
    // The rm:: is needed: inside this namespace the plain name finds this function and hides the
    // general one.
    GameAction a = rm::UpgradeAction(
        "upgrade " + site.name, run ? run->GetPriceForLevel() : 0, CurrencyType::DIAMOND,
        [&hub, run] { return HasCompany(hub) && run && run->Owned(); },
        [&hub, &site, level] { return site.storeLevel(*hub.dbManager, Cid(hub), level + 1); });
    // Keeps the general test, so that the level check can run in front of it and the price is
    // still asked for afterwards.
    const auto price = a.test;
    a.test = [price, run, level] {
        // Refuses when the record's level has moved since the action was built, as its price would
        // belong to another level. Level 11 is the last that can go up, to 12.
        if (run && (run->Level != level || level < 1 || level >= 12))
            return ActionCheck::Invalid("no upgrade from level " + std::to_string(run->Level));
        return price();
    };
    a.apply = [run, level] { run->Level = level + 1; };
    return a;
}

bool StoreRun(DataManager& hub, const ProductionSite& site, const ProductionRun& run) {
    if (!HasCompany(hub))
        return false;
    return hub.Store(site.name + " clock", [&] { return site.storeRun(*hub.dbManager, run, Cid(hub)); });
}

bool CreditTimeAway(DataManager& hub, const ProductionSite& site, ProductionRun& run, double secondsAway) {
    if (!run.Running())
        return false;
    // Works on a copy, so a failed store leaves the caller's record with its old time left.
    ProductionRun next = run;
    Countdown(next.ProductionDurationLeft).creditTimeAway(secondsAway);
    // An unchanged clock needs no write to the save.
    if (next.ProductionDurationLeft == run.ProductionDurationLeft)
        return false;
    if (!StoreRun(hub, site, next))
        return false;
    run = next;
    return true;
}

std::shared_ptr<ProductionRun> ReadRun(DataManager& hub, const ProductionSite& site) {
    if (!HasCompany(hub))
        return std::make_shared<ProductionRun>();
    auto run = site.read(*hub.dbManager, Cid(hub));
    // An unowned record goes back as read; the checks below apply to a bought building. The level
    // comes first among them, because the stock limit used further down depends on it.
    if (!run->Owned())
        return run;
    // A row edited by hand or written by an older game: each field back within what the
    // building can hold, so that no tick, cut or collection works on nonsense.
    if (run->Level < 1 || run->Level > 12) {
        log::warn("{}: level {} is outside 1 .. 12; taken as {}", site.name, run->Level,
                  std::clamp(run->Level, 1, 12));
        DamagedValues::Note();
        run->Level = std::clamp(run->Level, 1, 12);
    }
    // A time left of -5 becomes 0, which makes a run with units Ready.
    if (run->ProductionDurationLeft < 0 || run->ProductionDuration < 0) {
        log::warn("{}: a negative run time ({} of {} s) is taken as finished", site.name,
                  run->ProductionDurationLeft, run->ProductionDuration);
        DamagedValues::Note();
        run->ProductionDurationLeft = std::max(run->ProductionDurationLeft, 0);
        run->ProductionDuration = std::max(run->ProductionDuration, 0);
    }
    // With a stock limit of 10 this is 10 * 4 h = 144000 s.
    const int longest =
        RunSeconds(kManagers[0].id, run->GetStockLimit()); // the slowest manager, the largest run
    if (run->ProductionDurationLeft > longest) {
        log::warn("{}: {} s left is longer than any run; cut to {} s", site.name, run->ProductionDurationLeft,
                  longest);
        DamagedValues::Note();
        run->ProductionDurationLeft = longest;
    }
    // A run never has more left than it was started with: its clock would show more than the
    // whole run takes.
    if (run->ProductionDuration > 0 && run->ProductionDurationLeft > run->ProductionDuration) {
        log::warn("{}: {} s left of a run of {} s; cut to {} s", site.name, run->ProductionDurationLeft,
                  run->ProductionDuration, run->ProductionDuration);
        DamagedValues::Note();
        run->ProductionDurationLeft = run->ProductionDuration;
    }
    // With a limit of 10, a count of 14 becomes 10 and one of -3 becomes 0, which leaves the
    // building idle.
    if (run->ProductionCount < 0 || run->ProductionCount > run->GetStockLimit()) {
        const int count = std::clamp(run->ProductionCount, 0, run->GetStockLimit());
        log::warn("{}: a run of {} units is outside 0 .. {}; taken as {}", site.name, run->ProductionCount,
                  run->GetStockLimit(), count);
        DamagedValues::Note();
        run->ProductionCount = count;
    }
    return run;
}

} // namespace rm::production
