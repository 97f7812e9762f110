// DataManager: the showroom. Its record, its upgrades, the vehicles on display and the life of a
// sale: placed from a ramp, put on sale at a fixed price, counted down by the showroom's world
// object, collected. Everything that changes the save is an action of the runner, which alone
// holds a price against the balance and the stock.
#include "core/DataManager.h"
#include "core/actions/UpgradeAction.h"
#include "core/model/Company.h"
#include "core/model/Ramp.h"
#include "core/model/ScannerResult.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <utility>

namespace rm {

namespace {

// Each operation below calls this before it touches company or dbManager, because both are then
// dereferenced with no further check. The operation name appears only in the error line.
bool Ready(const DataManager& hub, const char* operation) {
    if (!hub.company || !hub.dbManager) {
        log::error("{}: there is no company (the start-up did not load it)", operation);
        return false;
    }
    return true;
}

// The row as the save holds it now, or null once it is gone.
std::shared_ptr<ShowroomVehicle> StoredRow(DataManager& hub, const ShowroomVehicle& sv) {
    // The search covers only the rows of sv's own showroom and company, and matches on _id. It
    // dereferences both hub pointers, so Ready must have passed first.
    for (auto& row : hub.dbManager->GetShowroomVehicles(sv.ShowroomID, hub.company->CID))
        if (row->_id == sv._id)
            return row;
    return nullptr;
}

} // namespace

// The product is taken in double and its fraction dropped, so a result of 0.9 becomes 0 and one of
// 1500.75 becomes 1500.
int DataManager::ShowroomSalePrice(float maxPrice) {
    const double price = std::trunc(static_cast<double>(maxPrice) * kShowroomPriceFactor);
    // A catalogue price nobody could pay (or no number at all) sells for nothing rather than
    // overflow the stored integer.
    if (!std::isfinite(price) || price <= 0)
        return 0;
    // The comparison comes before the cast because converting a double outside the range of int is
    // undefined. A product of 3000000000 is stored as 2147483647.
    return price >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(price);
}

// Without a company the caller gets a default record rather than null, so it can read the fields
// without a check of its own.
std::shared_ptr<ShowroomModel> DataManager::GetShowroomModel() {
    if (!Ready(*this, "GetShowroomModel"))
        return std::make_shared<ShowroomModel>();
    return dbManager->GetShowroom(company->CID);
}

// The reference to bought is kept inside the action, so the caller's pointer must live until the
// action has run. It is assigned only on success; a refused or failed purchase leaves it as it
// was.
GameAction DataManager::BuyShowroomAction(ActionCost price, std::shared_ptr<ShowroomModel>& bought) {
    GameAction a("buy the showroom");
    a.test = [this, price] {
        if (!Ready(*this, "BuyShowroom"))
            return ActionCheck::Invalid("there is no company");
        if (dbManager->GetShowroom(company->CID)->_id != 0)
            return ActionCheck::Invalid("the showroom is bought already");
        return ActionCheck::Costs(price);
    };
    // This lambda moves the items out of price, so it must be built after the test, which takes
    // its own full copy. In the other order the test would ask for a price with no items in it.
    a.write = [this, items = std::move(price.items), &bought] {
        // Of the items in the price, those whose stored count stands at 0 or below lose their
        // warehouse row here; rows with stock left are kept.
        DropEmptiedWarehouseRows(items);
        if (dbManager->BuyShowroom(company->CID) < 0)
            return false;
        // The row is read back after the purchase, and the write counts as failed unless the save
        // now shows an owned showroom.
        auto row = dbManager->GetShowroom(company->CID);
        if (!row->Owned())
            return false;
        bought = std::move(row);
        return true;
    };
    return a;
}

// Level and cost are fixed when the action is built, not when it runs. A null model gets level 0
// and an empty cost here, and the test then refuses it.
GameAction DataManager::UpgradeShowroomLevelAction(std::shared_ptr<ShowroomModel> model) {
    const int level = model ? model->Level : 0;
    const building_tables::UpgradeStep cost =
        model ? model->GetUpgradeCost() : building_tables::UpgradeStep{};
    GameAction a = UpgradeAction(
        fmt::format("upgrade the showroom from level {}", level), cost.price, cost.currency,
        [this] { return Ready(*this, "UpgradeShowroomLevel"); },
        [this] { return dbManager->UpgradeShowroom(company->CID) >= 0; });
    // The capture copies the test made by UpgradeAction before the assignment replaces it, so the
    // price check still runs after the ownership check. Comparing levels stops a stale action: if
    // two are built at level 2 and the first raises the model to 3, the second is refused instead
    // of charging the level 2 price again.
    a.test = [price = a.test, model, level] {
        // A showroom not bought has no row to raise, yet the price would be taken.
        if (!model || !model->Owned() || model->Level != level)
            return ActionCheck::Invalid("there is no owned showroom to upgrade");
        return price();
    };
    // The caller's model is raised in memory to match the stored row, so an open view need not
    // read it again.
    a.apply = [model, level] { model->Level = level + 1; };
    return a;
}

bool DataManager::UpgradeShowroomLevel(std::shared_ptr<ShowroomModel> model) {
    return Run(UpgradeShowroomLevelAction(std::move(model))) == ActionOutcome::Done;
}

std::vector<std::shared_ptr<ShowroomVehicle>> DataManager::GetShowroomVehicles() {
    if (!Ready(*this, "GetShowroomVehicles"))
        return {};
    const auto showroom = dbManager->GetShowroom(company->CID);
    if (!showroom->Owned())
        return {};
    auto rows = dbManager->GetShowroomVehicles(showroom->_id, company->CID);
    // A row is kept only if its vehicle was found, so callers can use vehicleModel without a null
    // check. The row is dropped from the returned list only; nothing is deleted from the save.
    std::erase_if(rows, [](const std::shared_ptr<ShowroomVehicle>& row) {
        if (row->vehicleModel)
            return false;
        log::warn("Showroom: row {} names vehicle {}, which the save no longer has; left out", row->_id,
                  row->UID);
        return true;
    });
    return rows;
}

bool DataManager::HasShowroomBuilding_AvailableSpace() {
    if (!Ready(*this, "HasShowroomBuilding_AvailableSpace"))
        return false;
    const auto showroom = dbManager->GetShowroom(company->CID);
    if (!showroom->Owned())
        return false;
    // The count uses the filtered list, so a row whose vehicle is gone takes no place. With a
    // limit of 3 and three rows, one of them without a vehicle, 2 < 3 leaves room for one more.
    return static_cast<int>(GetShowroomVehicles().size()) < showroom->GetStockLimit();
}

// The lambdas hold vm and ramp by reference, so both must outlive the run of the action.
GameAction DataManager::MoveVehicleToShowroomAction(const VehicleModel& vm, const Ramp& ramp) {
    GameAction a(fmt::format("move vehicle {} from ramp {} to the showroom", vm._id, ramp.id));
    a.test = [this, &vm] {
        if (!Ready(*this, "MoveVehicleToShowroom"))
            return ActionCheck::Invalid("there is no company");
        if (!dbManager->GetShowroom(company->CID)->Owned())
            return ActionCheck::Invalid("the showroom is not bought");
        if (vm.DetachStarted == 1)
            return ActionCheck::Invalid(fmt::format("vehicle {} is being taken apart", vm._id));
        // Only a repaired vehicle sells whole: every need its scan found met.
        const auto needs = dbManager->GetScannerResults(company->CID, vm._id);
        // An empty scan list is refused too, since it proves no repair. A need of 4 with 3
        // submitted is enough to stop the move.
        if (needs.empty() || std::any_of(needs.begin(), needs.end(),
                                         [](const auto& n) { return !n || n->Submited < n->Needed; }))
            return ActionCheck::Invalid(fmt::format("vehicle {} is not repaired", vm._id));
        if (!HasShowroomBuilding_AvailableSpace())
            return ActionCheck::Refuse(Shortfall::ShowroomSpace);
        return ActionCheck::Free();
    };
    a.write = [this, &vm, &ramp] {
        ShowroomVehicle row;
        row.ShowroomID = dbManager->GetShowroom(company->CID)->_id;
        row.UID = vm._id;
        // The removal from the ramp is tried only once the showroom row is stored, and a failure
        // of either one fails the write.
        return dbManager->AddVehicleToShowroom(row) >= 0 &&
               dbManager->RemoveVehicleFromRamp(ramp.id, company->CID) >= 0;
    };
    return a;
}

GameAction DataManager::StartSellShowroomVehicleAction(std::shared_ptr<ShowroomVehicle> sv) {
    GameAction a(fmt::format("start the sale of showroom row {}", sv ? sv->_id : 0));
    // The write fills this shared copy and the apply step reads it, so sv keeps its old values if
    // the write fails.
    auto sale = std::make_shared<ShowroomVehicle>();
    a.test = [this, sv] {
        if (!Ready(*this, "StartSellShowroomVehicle"))
            return ActionCheck::Invalid("there is no company");
        if (!sv || !sv->vehicleModel || !sv->vehicleModel->vehicle)
            return ActionCheck::Invalid("the row has no catalogue vehicle to price");
        // Both clocks at 0 mean displayed but not on sale. A finished sale keeps SecondsToSell
        // above 0, so it cannot be started again before it is collected.
        if (sv->SecondsToSell != 0 || sv->SecondsToSellLeft > 0)
            return ActionCheck::Invalid(fmt::format("row {} is on sale already", sv->_id));
        return ActionCheck::Free();
    };
    a.write = [this, sv, sale] {
        const Vehicle& v = *sv->vehicleModel->vehicle;
        *sale = *sv;
        // A catalogue time of 0 would sell at once for nothing to count; one second at least.
        sale->SecondsToSell = sale->SecondsToSellLeft = std::max(v.SecondsToSell, 1);
        sale->SellPrice = ShowroomSalePrice(v.maxPrice);
        return dbManager->StartSellShowroomVehicle(*sale) >= 0;
    };
    a.apply = [sv, sale] {
        // These values come from the write, so this step must run after it.
        sv->SecondsToSell = sale->SecondsToSell;
        sv->SecondsToSellLeft = sale->SecondsToSellLeft;
        sv->SellPrice = sale->SellPrice;
    };
    return a;
}

GameAction DataManager::CollectVehicleFromShowroomAction(std::shared_ptr<ShowroomVehicle> sv) {
    GameAction a(fmt::format("collect showroom row {}", sv ? sv->_id : 0));
    a.test = [this, sv] {
        if (!Ready(*this, "CollectVehicleFromShowroom"))
            return ActionCheck::Invalid("there is no company");
        // A sale of 60 seconds starts as 60 and 60 and can be collected at 60 and 0. Collecting
        // does not change sv, so it still looks ready afterwards and only the lookup of the stored
        // row tells the two cases apart.
        if (!sv || sv->SecondsToSell == 0)
            return ActionCheck::Invalid("the vehicle is not on sale; nothing to collect");
        if (sv->SecondsToSellLeft > 0)
            return ActionCheck::Invalid(
                fmt::format("row {} still has {} s to sell", sv->_id, sv->SecondsToSellLeft));
        // Paying twice for one vehicle: a second press on a row already collected.
        if (!StoredRow(*this, *sv))
            return ActionCheck::Invalid(fmt::format("row {} is collected already", sv->_id));
        return ActionCheck::Free();
    };
    a.write = [this, sv] {
        // The price paid is the one fixed when the sale started; it is not worked out again from
        // the catalogue.
        SetMoney(static_cast<float>(sv->SellPrice));
        return dbManager->CollectVehicleFromShowroom(*sv) >= 0;
    };
    return a;
}

bool DataManager::UpdateShowroomVehicleTimes(const std::vector<std::shared_ptr<ShowroomVehicle>>& rows) {
    if (!Ready(*this, "UpdateShowroomVehicleTime"))
        return false;
    // The clocks are stored as one batch: null entries are skipped, and the first row that fails
    // ends the loop and reports the batch as failed.
    return Store("showroom sale clocks", [&] {
        for (const auto& row : rows)
            if (row && dbManager->UpdateShowroomVehicleTime(*row) < 0)
                return false;
        return true;
    });
}

} // namespace rm
