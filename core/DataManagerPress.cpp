// DataManager: the vehicle press's storage, its upgrades and its jobs, each written as one
// action of the runner. The press's world object and popup sit above the game state; they reach the device
// notifications only through the two hooks, so nothing here depends on the services.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/actions/UpgradeAction.h"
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

GameAction DataManager::UpgradeVehiclePressStorageLevelAction(int price, CurrencyType currencyType) {
    return UpgradeAction(
        "upgrade the press storage", price, currencyType,
        [this] { return Ready(*this, "UpgradeVehiclePressStorageLevel"); },
        [this] { return dbManager->UpgradeVehiclePressStorageLevel(company->CID) >= 0; });
}

GameAction DataManager::UpgradeVehiclePressSpeedAction(int price, CurrencyType currencyType) {
    return UpgradeAction(
        "upgrade the press speed", price, currencyType,
        [this] { return Ready(*this, "UpgradeVehiclePressSpeed"); },
        [this] { return dbManager->UpgradeVehiclePressSpeed(company->CID) >= 0; });
}

void DataManager::UpgradeVehiclePressStorageLevel(int price, CurrencyType currencyType) {
    Run(UpgradeVehiclePressStorageLevelAction(price, currencyType));
}

void DataManager::UpgradeVehiclePressSpeed(int price, CurrencyType currencyType) {
    Run(UpgradeVehiclePressSpeedAction(price, currencyType));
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

GameAction DataManager::AddVehicleToPressJobAction(const VehiclePress_Vehicle& v, int diamonds, int& jobId) {
    GameAction a(fmt::format("press body {}", v.unitPartModel ? v.unitPartModel->UnitPartId : 0));
    jobId = -1;
    a.test = [this, diamonds] {
        if (!Ready(*this, "AddVehicleToPressJob"))
            return ActionCheck::Invalid("there is no company");
        const auto press = VehiclePress ? VehiclePress : GetVehiclePress();
        if (press->_id == 0)
            return ActionCheck::Invalid("the company has no press");
        ActionCost cost;
        cost.diamonds = diamonds;
        return ActionCheck::Costs(std::move(cost));
    };
    // The body leaves storage and the job row is made in one unit: a job row the save refuses
    // leaves the body waiting in storage, never neither here nor there.
    auto made = std::make_shared<int>(-1);
    a.write = [this, &v, made] {
        const auto press = VehiclePress ? VehiclePress : GetVehiclePress();
        *made = dbManager->AddPressJob(*press, v);
        return *made > 0;
    };
    a.apply = [this, &v, made, &jobId] {
        jobId = *made;
        const auto press = VehiclePress ? VehiclePress : GetVehiclePress();
        const int seconds = press->GetJobSeconds(v.vehicleModel && v.vehicleModel->vehicle
                                                     ? v.vehicleModel->vehicle->PressDurationSeconds
                                                     : Vehicle{}.PressDurationSeconds);
        if (schedulePressJobNotification)
            schedulePressJobNotification(PressJobNotification::Key(jobId), PressJobNotification::kTitleKey,
                                         PressJobNotification::Body(), seconds);
        else
            Utils::DebugMessage(fmt::format("press job {} runs without a notification", jobId));
    };
    return a;
}

int DataManager::AddVehicleToPressJob(const VehiclePress_Vehicle& v) {
    int jobId = -1;
    if (Run(AddVehicleToPressJobAction(v, 0, jobId)) != ActionOutcome::Done) {
        log::error("AddVehicleToPressJob: the job could not be stored; the body stays in storage");
        return -1;
    }
    return jobId;
}

GameAction DataManager::FinishPressJobAction(const VehiclePressJob& j, int diamonds) {
    GameAction a(fmt::format("finish press job {}", j._id));
    VehiclePressJob finished = j;
    finished.PressTimeLeft = 0;
    a.test = [this, diamonds] {
        if (!Ready(*this, "FinishPressJob"))
            return ActionCheck::Invalid("there is no company");
        ActionCost cost;
        cost.diamonds = diamonds;
        return ActionCheck::Costs(std::move(cost));
    };
    a.write = [this, finished] { return dbManager->FinishPressJob(finished) >= 0 || !finished.vehicleModel; };
    a.apply = [this, jobId = j._id] {
        if (cancelPressJobNotification)
            cancelPressJobNotification(PressJobNotification::Key(jobId));
    };
    return a;
}

void DataManager::UpdatePressJobTimeLeft(const VehiclePressJob& j) {
    if (!Ready(*this, "UpdatePressJobTimeLeft"))
        return;
    // A job read without its vehicle has no stamp to renew; its time left is still kept (a
    // statement the save refuses fails the unit on its own).
    Store(fmt::format("press job {} time left", j._id),
          [this, &j] { return dbManager->UpdatePressJobTimeLeft(j) >= 0 || !j.vehicleModel; });
}

void DataManager::FinishPressJob(const VehiclePressJob& j) {
    if (!Ready(*this, "FinishPressJob"))
        return;
    Run(FinishPressJobAction(j, 0));
}

GameAction DataManager::CollectFromPressJobAction(const VehiclePressJob& j) {
    GameAction a(fmt::format("collect press job {}", j._id));
    const WarehouseItem_SO* output = nullptr;
    for (const auto& item : WarehouseItem_SOs)
        if (item && item->warehouseItemKey == j.BonusItem) {
            output = item.get();
            break;
        }
    const int jobId = j._id;
    const int quantity = j.OutputCount;
    a.test = [this, output, jobId, quantity] {
        if (!Ready(*this, "CollectFromPressJob"))
            return ActionCheck::Invalid("there is no company");
        if (!output)
            return ActionCheck::Invalid(
                fmt::format("the catalogue has no item for the output of job {}; the job stays", jobId));
        ActionCost cost;
        cost.space = quantity;
        return ActionCheck::Costs(std::move(cost));
    };
    // The stock and the job's delete are one unit: a delete the save refuses takes the scrap
    // back with it, so one job can never be collected twice.
    a.write = [this, output, jobId, quantity] {
        return dbManager->CollectFromPressBuilding(jobId, output->ID, company->CID, quantity) >= 0;
    };
    // The finish cancelled it already, unless the job ended while the game was behind other
    // windows and the notification was left for the player to see; once the scrap is in, the
    // news is old.
    a.apply = [this, jobId] {
        if (cancelPressJobNotification)
            cancelPressJobNotification(PressJobNotification::Key(jobId));
    };
    return a;
}

bool DataManager::CollectFromPressJob(const VehiclePressJob& j) {
    return Run(CollectFromPressJobAction(j)) == ActionOutcome::Done;
}

} // namespace rm
