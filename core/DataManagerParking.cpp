// DataManager: buying and upgrading parking spots, the choice of a spot or a ramp for a vehicle
// and the two moves between them. The world objects are reached through IParkingSpotObject and
// IRampObject, the popups through parkingNotices, so nothing here depends on the yard.
#include "core/DataManagerParking.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/actions/CurrencyCost.h"
#include "core/model/Company.h"
#include "core/model/CurrencyType.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteRenderer.h"

#include <string>

namespace rm {

namespace {

constexpr int kTutorialStepMoveToRamp = 2;
// Where a vehicle picture sits on a ramp's lift, tilted with the lift.
constexpr Vec3 kRampPicturePosition{0.21f, -0.61f, 0.0054f};
constexpr Vec3 kRampPictureRotation{33.5f, 0.f, -9.34f};
constexpr float kRampPictureScale = 0.06f;
constexpr float kSpotPictureScale = 0.07f;

// The two-entry rule shared by spots and ramps: `level` and `needed` of each free place; the
// lowest sufficient one is used, the highest insufficient one explains a failure.
template <class T, class LevelOf>
YardChoice<T> Choose(const std::vector<T*>& places, int needed, LevelOf levelOf) {
    YardChoice<T> choice;
    int useLevel = 0;
    int tooLowLevel = 0;
    for (T* place : places) {
        int level = 0;
        if (!levelOf(*place, level))
            continue;
        if (level < needed) {
            if (!choice.tooLow || tooLowLevel < level) {
                choice.tooLow = place;
                tooLowLevel = level;
            }
        } else if (!choice.use || useLevel > level) {
            choice.use = place;
            useLevel = level;
        }
    }
    return choice;
}

void SetSortingAbove(GameObject* picture, int order) {
    if (SpriteRenderer* sprite = picture ? picture->getComponent<SpriteRenderer>() : nullptr)
        sprite->sortingOrder = order + 1;
}

} // namespace

std::vector<IParkingSpotObject*> DataManager::GetParkingSpots() const {
    return scene().findObjectsOfType<IParkingSpotObject>(true);
}

std::vector<IRampObject*> DataManager::GetRamps() const {
    return scene().findObjectsOfType<IRampObject>(true);
}

ParkingSpot* DataManager::GetParkingSpotById(int id) const {
    for (IParkingSpotObject* spot : GetParkingSpots())
        if (ParkingSpot* entry = spot->GetParkingSpot(); entry && entry->id == id)
            return entry;
    return nullptr;
}

std::shared_ptr<ParkingSlotModel> DataManager::GetParkingSlotModelById(int parkingSlotId) {
    if (!dbManager || !company) {
        log::error("GetParkingSlotModelById: the save is not open");
        return std::make_shared<ParkingSlotModel>();
    }
    return dbManager->GetParkingSlot(parkingSlotId, company->CID);
}

GameAction DataManager::BuyParkingSpotAction(const ParkingSpot& parkingSpot) {
    GameAction buy("buy parking spot " + std::to_string(parkingSpot.id));
    buy.test = [this, &parkingSpot] {
        if (!dbManager || !company)
            return ActionCheck::Invalid("the save is not open");
        // A second row for the same spot would be read back in its place and charged twice.
        if (dbManager->GetParkingSlot(parkingSpot.id, company->CID)->_id != 0)
            return ActionCheck::Invalid("the spot is owned already");
        return ActionCheck::Costs(CostIn(parkingSpot.currencies[0], parkingSpot.prices[0]));
    };
    buy.write = [this, &parkingSpot] {
        const auto bought = dbManager->BuyParkingSlot(parkingSpot.id, company->CID);
        return bought && bought->_id > 0;
    };
    buy.apply = [id = parkingSpot.id] { Utils::DebugMessage("Bought parking spot " + std::to_string(id)); };
    return buy;
}

GameAction DataManager::UpgradeParkingSpotAction(const ParkingSpot& parkingSpot, int level) {
    GameAction upgrade("upgrade parking spot " + std::to_string(parkingSpot.id) + " to " +
                       std::to_string(level));
    upgrade.test = [this, &parkingSpot, level] {
        if (!dbManager || !company)
            return ActionCheck::Invalid("the save is not open");
        if (level < 1 || level > 3)
            return ActionCheck::Invalid("level " + std::to_string(level) + " is outside 1..3");
        const auto k = static_cast<std::size_t>(level);
        return ActionCheck::Costs(CostIn(parkingSpot.currencies[k], parkingSpot.prices[k]));
    };
    upgrade.write = [this, &parkingSpot, level] {
        return dbManager->UpgradeParkingSpot(level, parkingSpot.id, company->CID) >= 0;
    };
    upgrade.apply = [id = parkingSpot.id, level] {
        Utils::DebugMessage("Parking spot " + std::to_string(id) + " upgraded to " + std::to_string(level));
    };
    return upgrade;
}

bool DataManager::BuyParkingSpot(const ParkingSpot& parkingSpot) {
    return Run(BuyParkingSpotAction(parkingSpot)) == ActionOutcome::Done;
}

bool DataManager::UpgradeParkingSpot(const ParkingSpot& parkingSpot, int level) {
    return Run(UpgradeParkingSpotAction(parkingSpot, level)) == ActionOutcome::Done;
}

YardChoice<IParkingSpotObject> DataManager::GetParkingSpotsForVehicle(const VehicleModel& vm) const {
    const int needed = vm.vehicle ? vm.vehicle->minParkingSpotLevel : 0;
    return Choose(GetParkingSpots(), needed, [](IParkingSpotObject& spot, int& level) {
        const ParkingSlotModel* record = spot.GetParkingSlotModel();
        if (!spot.IsOwned() || !record || spot.GetVehicleModel())
            return false;
        level = record->Level;
        return true;
    });
}

YardChoice<IRampObject> DataManager::GetRampsForVehicle(const VehicleModel& vm) const {
    const int needed = vm.vehicle ? vm.vehicle->minRampLevel : 0;
    return Choose(GetRamps(), needed, [](IRampObject& ramp, int& level) {
        const RampModel* record = ramp.GetRampModel();
        if (!ramp.IsOwned() || !record || ramp.GetVehicleModel())
            return false;
        level = record->Level;
        return true;
    });
}

namespace {

void Notify(const ParkingNotices& notices, const std::string& messageKey) {
    if (notices.showMessage)
        notices.showMessage(messageKey, "warning");
    else
        log::warn("Parking: {} (no message popup in this scene)", messageKey);
}

// A move's test: the energy is told before the place, as the player has always seen it; then
// a place to go to, or the message that explains why there is none.
ActionCheck MoveCheck(const DataManager& hub, bool placeFree, const char* noPlaceMessage) {
    ActionCheck check = hub.TestCost({.energy = DataManager::kMoveEnergy});
    if (check.Allowed() && !placeFree)
        return ActionCheck::Refuse(Shortfall::Place, noPlaceMessage);
    return check;
}

std::function<void(const ActionCheck&)> MoveShortfall(const ParkingNotices& notices,
                                                      const char* noEnergyMessage) {
    return [&notices, noEnergyMessage](const ActionCheck& check) {
        Notify(notices, check.shortfall == Shortfall::Energy ? std::string(noEnergyMessage) : check.reason);
    };
}

} // namespace

bool DataManager::MoveVehicleFromParkingSpotToRamp(const std::shared_ptr<VehicleModel>& vm,
                                                   GameObject* picture, IParkingSpotObject& spot) {
    if (!vm || !company || !dbManager) {
        log::error("MoveVehicleFromParkingSpotToRamp: no vehicle, or the save is not open");
        return false;
    }
    const YardChoice<IRampObject> choice = GetRampsForVehicle(*vm);
    IRampObject* ramp = choice.use;
    const ParkingSpot* entry = spot.GetParkingSpot();
    const int spotId = entry ? entry->id : 0;
    PlayerData* player = PlayerData::instance();
    const bool tutorialMoves = player && player->GetTutorialStep() == kTutorialStepMoveToRamp;

    GameAction move("move vehicle " + std::to_string(vm->_id) + " from spot " + std::to_string(spotId) +
                    " to a ramp");
    move.test = [this, ramp, tooLow = choice.tooLow != nullptr] {
        return MoveCheck(*this, ramp != nullptr, tooLow ? "upgrade_ramp_message" : "empty_ramp_needed");
    };
    // Both rows in one unit: the spot emptied and the ramp filled, or neither.
    move.write = [this, &vm, spotId, ramp, player, tutorialMoves] {
        if (dbManager->MoveVehicleToRamp(*vm, spotId, ramp->GetRampModel()->RampId) < 0)
            return false;
        // The preferences follow the save's commit, so a crash between them leaves the
        // tutorial one page behind a move that happened, never ahead of one that did not.
        if (tutorialMoves)
            player->SetTutorialStep(kTutorialStepMoveToRamp + 1);
        return true;
    };
    move.apply = [this, &vm, picture, &spot, ramp, tutorialMoves] {
        if (picture) {
            picture->setParent(&ramp->RampObject());
            Transform& t = picture->transform();
            t.localPosition = kRampPicturePosition;
            t.localScale = Vec3{kRampPictureScale, kRampPictureScale, kRampPictureScale};
            t.localEulerAngles = kRampPictureRotation;
            SetSortingAbove(picture, ramp->RampSortingOrder());
        }
        ramp->AddVehicleFromParkingSpot(vm, picture);
        spot.RemoveVehicle();
        if (parkingNotices.closeAllPopups)
            parkingNotices.closeAllPopups();
        if (tutorialMoves && parkingNotices.openTutorial)
            parkingNotices.openTutorial(kTutorialStepMoveToRamp + 1);
    };
    move.onShortfall = MoveShortfall(parkingNotices, "no_energy_move_to_ramp");
    return Run(move) == ActionOutcome::Done;
}

bool DataManager::MoveVehicleFromRampToParkingSpot(const std::shared_ptr<VehicleModel>& vm,
                                                   GameObject* picture, IRampObject& ramp) {
    if (!vm || !company || !dbManager) {
        log::error("MoveVehicleFromRampToParkingSpot: no vehicle, or the save is not open");
        return false;
    }
    const YardChoice<IParkingSpotObject> choice = GetParkingSpotsForVehicle(*vm);
    IParkingSpotObject* spot = choice.use;
    const RampModel* rampRecord = ramp.GetRampModel();
    const int rampId = rampRecord ? rampRecord->RampId : 0;

    GameAction move("move vehicle " + std::to_string(vm->_id) + " from ramp " + std::to_string(rampId) +
                    " to a spot");
    move.test = [this, spot, tooLow = choice.tooLow != nullptr] {
        return MoveCheck(*this, spot != nullptr,
                         tooLow ? "upgrade_parking_spot_message" : "empty_parking_needed");
    };
    // The spot's row takes the vehicle and the ramp's row lets it go in the same unit: a crash
    // can never leave the vehicle on both, nor on neither.
    move.write = [this, &vm, spot, rampId] {
        const ParkingSpot* entry = spot->GetParkingSpot();
        const int spotId = entry ? entry->id : 0;
        return dbManager->MoveVehicleToParkingSlot(vm->vehicle ? vm->vehicle->id : vm->StoredCatalogueId,
                                                   vm->_id, spotId, company->CID) >= 0 &&
               dbManager->RemoveVehicleFromRamp(rampId, company->CID) >= 0;
    };
    move.apply = [this, &vm, picture, spot, &ramp] {
        if (picture) {
            picture->setParent(&spot->SpotObject());
            Transform& t = picture->transform();
            t.localPosition = spot->VehiclePictureLocalPosition();
            t.localScale = Vec3{kSpotPictureScale, kSpotPictureScale, kSpotPictureScale};
            // Level on the ground again: the lift's tilt does not come along.
            t.localEulerAngles = Vec3{};
            SetSortingAbove(picture, spot->SpotSortingOrder());
        }
        spot->AddVehicle(vm);
        spot->SetVehicleObject(picture);
        ramp.RemoveVehicle();
        if (parkingNotices.closeAllPopups)
            parkingNotices.closeAllPopups();
    };
    move.onShortfall = MoveShortfall(parkingNotices, "no_energy_move_to_parking");
    return Run(move) == ActionOutcome::Done;
}

} // namespace rm
