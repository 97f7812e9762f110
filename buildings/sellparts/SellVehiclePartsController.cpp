#include "buildings/sellparts/SellVehiclePartsController.h"

#include "buildings/sellparts/PopupController_SellVehicleParts.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"
#include "ui/tutorial/TutorialProgress.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <vector>

namespace rm {

namespace {

constexpr int kTutorialStepOpened = 11;

// The driver's "sellParts" key: the building as the save holds it now, each vehicle with the
// price of every part sold (0 while unsold), and the open popup's offers.
nlohmann::ordered_json StateJson(DataManager& hub) {
    const auto model = hub.GetSellVehiclePartsBuilding();
    nlohmann::ordered_json vehicles = nlohmann::ordered_json::array();
    for (const auto& vm : hub.GetVehiclesForSellParts()) {
        nlohmann::ordered_json sold = nlohmann::ordered_json::object();
        int count = 0;
        for (const VehiclePart& type : VehiclePartTable::All()) {
            if (!type.SoldAsPart())
                continue;
            const auto& part = type.Of(*vm);
            const float price = part ? part->UnitPartSellPrice : 0.f;
            sold[type.key] = price;
            count += price > 0 ? 1 : 0;
        }
        vehicles.push_back({{"id", vm->_id}, {"partsSold", count}, {"sold", std::move(sold)}});
    }
    nlohmann::ordered_json state = {
        {"level", model->Level}, {"capacity", model->GetStockLimit()}, {"vehicles", std::move(vehicles)}};
    const PopupsManager* popups = PopupsManager::instance();
    auto* popup =
        popups && popups->IsPopupActive(PopupType::SellVehicleParts)
            ? popups->GetPopupController<PopupController_SellVehicleParts>(PopupType::SellVehicleParts)
            : nullptr;
    if (popup && popup->selectedVehicleModel) {
        nlohmann::ordered_json offers = nlohmann::ordered_json::object();
        for (int i = 0; i < PopupController_SellVehicleParts::kPartCount; ++i)
            offers[VehiclePartTable::kParts[static_cast<std::size_t>(i)].key] = popup->Offer(i);
        state["selected"] = popup->selectedVehicleModel->_id;
        state["offers"] = std::move(offers);
    }
    return state;
}

} // namespace

SellVehiclePartsController::UpgradeCost SellVehiclePartsController::UpgradeCostForLevel(int level) {
    const auto& prices = SellVehiclePartsBuildingModel::prices;
    const auto& currencies = SellVehiclePartsBuildingModel::currencies;
    const std::size_t last = prices.size() - 1;
    // A level below 0 only comes from a damaged save; it pays the first real step.
    const std::size_t i = level < 0 ? 1 : std::min(static_cast<std::size_t>(level), last);
    return {prices[i], currencies[i]};
}

Component* SellVehiclePartsController::Create(GameObject& object) {
    return object.addComponent<SellVehiclePartsController>();
}

void SellVehiclePartsController::InitStart() {
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene; the building stays closed",
                   gameObject().name());
        return;
    }
    hub->SellVehiclePartsBuilding = this;
    ReadModel();
}

nlohmann::ordered_json SellVehiclePartsController::DriverState() {
    DataManager* game = DataManager::instance();
    if (!game || !game->company)
        return nullptr;
    try {
        return StateJson(*game);
    } catch (const DbError& e) {
        return {{"error", e.what()}};
    }
}

void SellVehiclePartsController::OnDestroy() {
    if (DataManager* hub = DataManager::instance(); hub && hub->SellVehiclePartsBuilding == this)
        hub->SellVehiclePartsBuilding = nullptr;
}

bool SellVehiclePartsController::ReadModel() {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return false;
    try {
        sellVehiclePartsBuildingModel = hub->GetSellVehiclePartsBuilding();
    } catch (const DbError& e) {
        log::error("{}: the building could not be read: {}", gameObject().name(), e.what());
        return false;
    }
    return sellVehiclePartsBuildingModel != nullptr;
}

void SellVehiclePartsController::OnClick() {
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene", gameObject().name());
        return;
    }
    // A start that could not read the row tries again on the next tap.
    if (!sellVehiclePartsBuildingModel && !ReadModel())
        return;
    std::vector<std::shared_ptr<VehicleModel>> vehicles;
    try {
        vehicles = hub->GetVehiclesForSellParts();
    } catch (const DbError& e) {
        log::error("{}: the vehicles in the building could not be read: {}", gameObject().name(), e.what());
        return;
    }
    const WeakRef<SellVehiclePartsController> self(this);
    GameObject* popup = OpenSellVehicleParts(
        std::move(vehicles),
        [self](SellVehiclePartsAction action) {
            if (SellVehiclePartsController* building = self.get())
                building->OnAction(action);
        },
        sellVehiclePartsBuildingModel);
    if (popup)
        AdvanceTutorial(kTutorialStepOpened, kTutorialStepOpened - 1, kTutorialStepOpened - 1);
}

void SellVehiclePartsController::OnAction(SellVehiclePartsAction /*action*/) {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !sellVehiclePartsBuildingModel) {
        log::error("{}: an upgrade without the game state or the building's record", gameObject().name());
        return;
    }
    if (sellVehiclePartsBuildingModel->_id == 0) {
        // A save without the building's row: the raise would store nothing, yet be charged.
        log::error("{}: the save holds no parts-sales building; nothing was upgraded", gameObject().name());
        return;
    }
    const UpgradeCost cost = UpgradeCostForLevel(sellVehiclePartsBuildingModel->Level);
    GameAction upgrade = hub->UpgradeSellVehiclePartsBuildingAction(cost.price, cost.currency);
    // The held record rises only once the save holds the new level.
    upgrade.apply = [self = WeakRef<SellVehiclePartsController>(this)] {
        SellVehiclePartsController* building = self.get();
        if (!building || !building->sellVehiclePartsBuildingModel)
            return;
        building->sellVehiclePartsBuildingModel->Level += 1;
        if (PopupsManager* popups = PopupsManager::instance())
            if (auto* popup =
                    popups->GetPopupController<PopupController_SellVehicleParts>(PopupType::SellVehicleParts))
                popup->OnUpgradeComplete(building->sellVehiclePartsBuildingModel);
    };
    hub->Run(upgrade);
}

} // namespace rm
