// DataManager: the parts-sales building. Its row, its upgrade, the vehicles it holds and the
// sale of one part. The upgrade and the sale are actions of the runner, each stored whole; the
// money and the points go through the economy operations so the status bar and the level rise
// hear of them once the sale is committed.
#include "core/DataManager.h"
#include "core/actions/UpgradeAction.h"
#include "core/model/Company.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace rm {

namespace {

// Level points per part sold: a young company earns less for the same sale.
constexpr int kSalePointsLowLevel = 5;
constexpr int kSalePointsHighLevel = 11;
constexpr int kSalePointsFromLevel = 4;

bool Ready(const DataManager& hub, const char* operation) {
    if (!hub.company || !hub.dbManager) {
        log::error("{}: there is no company (the start-up did not load it)", operation);
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<SellVehiclePartsBuildingModel> DataManager::GetSellVehiclePartsBuilding() {
    if (!Ready(*this, "GetSellVehiclePartsBuilding"))
        return std::make_shared<SellVehiclePartsBuildingModel>();
    return dbManager->GetSellVehiclePartsBuilding(company->CID);
}

GameAction DataManager::UpgradeSellVehiclePartsBuildingAction(int price, CurrencyType currencyType) {
    return UpgradeAction(
        "upgrade the parts-sales building", price, currencyType,
        [this] { return Ready(*this, "UpgradeSellVehiclePartsBuilding"); },
        [this] { return dbManager->UpgradeSellVehiclePartsBuilding(company->CID) >= 0; });
}

void DataManager::UpgradeSellVehiclePartsBuilding(int price, CurrencyType currencyType) {
    Run(UpgradeSellVehiclePartsBuildingAction(price, currencyType));
}

std::vector<std::shared_ptr<VehicleModel>> DataManager::GetVehiclesForSellParts() {
    if (!Ready(*this, "GetVehiclesForSellParts"))
        return {};
    return dbManager->GetVehiclesForSellParts(company->CID);
}

int DataManager::CountTotalVehiclesForSellParts() {
    return static_cast<int>(GetVehiclesForSellParts().size());
}

bool DataManager::HasSellVehiclePartsBuilding_AvailableSpace() {
    // The row is read afresh: an upgrade made a moment ago in the open popup counts at once.
    const int count = CountTotalVehiclesForSellParts();
    return count < GetSellVehiclePartsBuilding()->GetStockLimit();
}

bool DataManager::IsSellablePartPrice(float price) {
    // The save rounds halves to even, as nearbyint does in the default rounding mode.
    return std::isfinite(price) && std::nearbyint(price) >= 1;
}

GameAction DataManager::SellVehiclePartAction(int UnitPartId, float price) {
    GameAction a(fmt::format("sell part {} for {}", UnitPartId, price));
    a.test = [this, UnitPartId, price] {
        if (!Ready(*this, "SellVehiclePart"))
            return ActionCheck::Invalid("there is no company");
        // A price stored as 0 reads back as unsold, so the part could be sold a second time.
        if (!IsSellablePartPrice(price))
            return ActionCheck::Invalid(
                fmt::format("SellVehiclePart refused the price {} for part {}", price, UnitPartId));
        return ActionCheck::Free();
    };
    // The price first: points and money for a sale the save does not hold would let the part
    // be sold again after the next start. All three are one unit anyway.
    a.write = [this, UnitPartId, price] {
        if (dbManager->SellVehiclePart(UnitPartId, price, company->CID) < 0)
            return false;
        SetLevelPoints(company->Level < kSalePointsFromLevel ? kSalePointsLowLevel : kSalePointsHighLevel);
        SetMoney(price);
        return true;
    };
    return a;
}

bool DataManager::SellVehiclePart(int UnitPartId, float price) {
    return Run(SellVehiclePartAction(UnitPartId, price)) == ActionOutcome::Done;
}

void DataManager::SetVehiclePartsRemoved(const VehicleModel& v) {
    if (!Ready(*this, "SetVehiclePartsRemoved"))
        return;
    Store(fmt::format("vehicle {} leaves the parts-sales building", v._id),
          [this, &v] { return dbManager->SetVehiclePartsRemoved(v) >= 0; });
}

} // namespace rm
