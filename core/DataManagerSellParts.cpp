// DataManager: the parts-sales building. Its row, its upgrade, the vehicles it holds and the
// sale of one part. Every change is written through at once; the money and the points go
// through the economy operations so the status bar and the level rise hear of them.
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <cmath>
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

void DataManager::UpgradeSellVehiclePartsBuilding(int price, CurrencyType currencyType) {
    if (!Ready(*this, "UpgradeSellVehiclePartsBuilding"))
        return;
    if (currencyType == CurrencyType::DOLLAR)
        SetMoney(-static_cast<float>(price));
    else
        SetDiamonds(-price);
    dbManager->UpgradeSellVehiclePartsBuilding(company->CID);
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

bool DataManager::SellVehiclePart(int UnitPartId, float price) {
    if (!Ready(*this, "SellVehiclePart"))
        return false;
    if (!IsSellablePartPrice(price)) {
        // A price stored as 0 reads back as unsold, so the part could be sold a second time.
        log::error("SellVehiclePart: refused the price {} for part {}", price, UnitPartId);
        return false;
    }
    if (dbManager->SellVehiclePart(UnitPartId, price, company->CID) < 0) {
        log::error("SellVehiclePart: the save did not take the sale of part {}; nothing was paid",
                   UnitPartId);
        return false;
    }
    SetLevelPoints(company->Level < kSalePointsFromLevel ? kSalePointsLowLevel : kSalePointsHighLevel);
    SetMoney(price);
    return true;
}

void DataManager::SetVehiclePartsRemoved(const VehicleModel& v) {
    if (!Ready(*this, "SetVehiclePartsRemoved"))
        return;
    dbManager->SetVehiclePartsRemoved(v);
}

} // namespace rm
