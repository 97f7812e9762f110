// DataManager: the vehicle press's storage, its upgrades and its jobs. The press's world
// object and popup sit above the game state; they reach the device notifications only through
// the two hooks, so nothing here depends on the services.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/model/CurrencyType.h"
#include "core/model/UnitPartModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "core/press/PressJobNotification.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace rm {

namespace {

bool Ready(const DataManager& hub, const char* operation) {
    if (!hub.company) {
        log::error("{}: there is no company (the start-up did not load it)", operation);
        return false;
    }
    if (!hub.dbManager) {
        log::error("{}: there is no save database", operation);
        return false;
    }
    return true;
}

void Charge(DataManager& hub, int price, CurrencyType currencyType) {
    if (currencyType == CurrencyType::DIAMOND)
        hub.SetDiamonds(-price);
    else
        hub.SetMoney(-static_cast<float>(price));
}

} // namespace

std::shared_ptr<VehiclePressModel> DataManager::GetVehiclePress() {
    if (!Ready(*this, "GetVehiclePress"))
        return VehiclePress ? VehiclePress : std::make_shared<VehiclePressModel>();
    auto read = dbManager->GetVehiclePress(company->CID);
    // Refreshed in place: the world object, the open popup and the space check hold this one
    // record, and must all see the same levels.
    if (VehiclePress)
        *VehiclePress = *read;
    else
        VehiclePress = std::move(read);
    return VehiclePress;
}

std::vector<std::shared_ptr<VehiclePressJob>> DataManager::GetVehiclePressJobs(int vehiclePressId) {
    if (!Ready(*this, "GetVehiclePressJobs"))
        return {};
    return dbManager->GetVehiclePressJobs(vehiclePressId);
}

void DataManager::UpgradeVehiclePressStorageLevel(int price, CurrencyType currencyType) {
    if (!Ready(*this, "UpgradeVehiclePressStorageLevel"))
        return;
    Charge(*this, price, currencyType);
    dbManager->UpgradeVehiclePressStorageLevel(company->CID);
}

void DataManager::UpgradeVehiclePressSpeed(int price, CurrencyType currencyType) {
    if (!Ready(*this, "UpgradeVehiclePressSpeed"))
        return;
    Charge(*this, price, currencyType);
    dbManager->UpgradeVehiclePressSpeed(company->CID);
}

std::vector<std::shared_ptr<VehiclePress_Vehicle>> DataManager::GetVehiclesForPress() {
    if (!Ready(*this, "GetVehiclesForPress"))
        return {};
    return dbManager->GetVehiclePartsForPressJob(company->CID);
}

int DataManager::CountTotalVehiclesForVehiclePress() {
    if (!Ready(*this, "CountTotalVehiclesForVehiclePress"))
        return 0;
    // Counted by the save rather than by reading every waiting body with its vehicle.
    return dbManager->CountVehiclePartsForPressJob(company->CID);
}

bool DataManager::HasVehiclePressBuilding_AvailableSpace() {
    if (!Ready(*this, "HasVehiclePressBuilding_AvailableSpace"))
        return false;
    // The held record is the current one (every upgrade goes through it); it is read only
    // when nothing has read it yet.
    const auto press = VehiclePress ? VehiclePress : GetVehiclePress();
    return CountTotalVehiclesForVehiclePress() < press->GetStorageLimit();
}

int DataManager::AddVehicleToPressJob(const VehiclePress_Vehicle& v) {
    if (!Ready(*this, "AddVehicleToPressJob"))
        return -1;
    const auto press = VehiclePress ? VehiclePress : GetVehiclePress();
    if (press->_id == 0) {
        log::error("AddVehicleToPressJob: the company has no press; no job started");
        return -1;
    }
    const int jobId = dbManager->AddPressJob(*press, v);
    if (jobId <= 0) {
        // The body was marked as in a job before the job row failed: without this it would be
        // neither in storage nor in the press, lost for good.
        if (v.unitPartModel)
            dbManager->CreateCommand(
                fmt::format("UPDATE {0} SET UnitPartPressStatus = 0 WHERE UnitPartId = {1}",
                            DbManager::TABLE_UNIT_PARTS, v.unitPartModel->UnitPartId));
        log::error("AddVehicleToPressJob: the job could not be stored; the body stays in storage");
        return -1;
    }
    const int seconds = press->GetJobSeconds(v.vehicleModel && v.vehicleModel->vehicle
                                                 ? v.vehicleModel->vehicle->PressDurationSeconds
                                                 : Vehicle{}.PressDurationSeconds);
    if (schedulePressJobNotification)
        schedulePressJobNotification(PressJobNotification::Key(jobId), PressJobNotification::Title(jobId),
                                     PressJobNotification::Body(), seconds);
    else
        Utils::DebugMessage(fmt::format("press job {} runs without a notification", jobId));
    return jobId;
}

void DataManager::UpdatePressJobTimeLeft(const VehiclePressJob& j) {
    if (!Ready(*this, "UpdatePressJobTimeLeft"))
        return;
    dbManager->UpdatePressJobTimeLeft(j);
}

void DataManager::FinishPressJob(const VehiclePressJob& j) {
    if (!Ready(*this, "FinishPressJob"))
        return;
    if (cancelPressJobNotification)
        cancelPressJobNotification(PressJobNotification::Key(j._id));
    dbManager->FinishPressJob(j);
}

bool DataManager::CollectFromPressJob(const VehiclePressJob& j) {
    if (!Ready(*this, "CollectFromPressJob"))
        return false;
    for (const auto& item : WarehouseItem_SOs) {
        if (!item || item->warehouseItemKey != j.BonusItem)
            continue;
        if (dbManager->CollectFromPressBuilding(j._id, item->ID, company->CID, j.OutputCount) < 0)
            return false;
        // The finish cancelled it already, unless the job ended while the game was behind
        // other windows and the notification was left for the player to see; once the scrap
        // is in, the news is old.
        if (cancelPressJobNotification)
            cancelPressJobNotification(PressJobNotification::Key(j._id));
        return true;
    }
    log::warn("CollectFromPressJob: the catalogue has no item for the job's output; job {} stays", j._id);
    return false;
}

} // namespace rm
