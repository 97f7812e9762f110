#pragma once
// The production buildings' actions through the action runner, each one unit of the save: the
// purchase with its materials and money, a run started with its materials and the manager's
// price, the time cut, the collection into the warehouse, the upgrade, and the timer saves.
// Every action works on the building's shared record and changes it only once the save holds
// the change (in its apply), so a save that refuses leaves the record, the balances and the
// stock as they were.
#include "core/actions/GameAction.h"
#include "core/production/ProductionSite.h"

#include <memory>
#include <optional>
#include <vector>

namespace rm {

class DataManager;
struct ProductionRun;

namespace production {

// The catalogue id of each need (in order), or nullopt when the catalogue lacks one of them.
std::optional<std::vector<std::pair<int, int>>> ItemsFor(const DataManager& hub,
                                                         const std::vector<MaterialNeed>& needs, int times);
// The catalogue id of the building's output, or 0 when the catalogue lacks it.
int OutputItemId(const DataManager& hub, const ProductionSite& site);

// The building for its materials and money; `run` becomes the row read back.
GameAction BuyAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run);
// A run of `amount` units with that manager. Refused while a run is in progress, without a
// manager, or with an amount outside 1 .. the level's largest run.
GameAction StartRunAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run,
                          int managerId, int amount);
// A tenth of the time left off, for 5 diamonds, while more than 300 seconds remain.
GameAction ReduceTimeAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run);
// The finished run's units into the warehouse (they need the room) and the building idle.
GameAction CollectAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run);
// One level up for the price the level table gives in diamonds; refused at the top level.
GameAction UpgradeAction(DataManager& hub, const ProductionSite& site, std::shared_ptr<ProductionRun> run);

// The run's time left as it stands (a timer save); true when stored.
bool StoreRun(DataManager& hub, const ProductionSite& site, const ProductionRun& run);
// The company's record (an empty one when it has none), each field brought back within what
// the building can hold, with one log line for each that was not. Throws DbError.
std::shared_ptr<ProductionRun> ReadRun(DataManager& hub, const ProductionSite& site);

// The start's credit for `secondsAway`: a running run loses that time (ready when it is more
// than what was left), stored. Nothing for a building that is not running. True when the
// record changed and was stored.
bool CreditTimeAway(DataManager& hub, const ProductionSite& site, ProductionRun& run, double secondsAway);

} // namespace production
} // namespace rm
