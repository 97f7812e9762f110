// DataManager: buying and upgrading parking spots, the choice of a spot or a ramp for a vehicle
// and the two moves between them. The world objects are reached through IParkingSpotObject and
// IRampObject, the popups through parkingNotices, so nothing here depends on the yard.
#include "core/DataManagerParking.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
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

void Charge(DataManager& hub, CurrencyType currency, int price) {
    if (currency == CurrencyType::DIAMOND)
        hub.SetDiamonds(-price);
    else
        hub.SetMoney(-static_cast<float>(price));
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

bool DataManager::BuyParkingSpot(const ParkingSpot& parkingSpot) {
    if (!dbManager || !company) {
        log::error("BuyParkingSpot: the save is not open");
        return false;
    }
    // A second row for the same spot would be read back in its place and charged twice.
    if (dbManager->GetParkingSlot(parkingSpot.id, company->CID)->_id != 0) {
        log::error("BuyParkingSpot: spot {} is owned already; nothing charged", parkingSpot.id);
        return false;
    }
    // Charged only for a row the save holds: a spot paid for but not stored would be lost at
    // the next start.
    const auto bought = dbManager->BuyParkingSlot(parkingSpot.id, company->CID);
    if (!bought || bought->_id == 0) {
        log::error("BuyParkingSpot: the save did not take spot {}; nothing charged", parkingSpot.id);
        return false;
    }
    Charge(*this, parkingSpot.currencies[0], parkingSpot.prices[0]);
    Utils::DebugMessage("Bought parking spot " + std::to_string(parkingSpot.id));
    return true;
}

bool DataManager::UpgradeParkingSpot(const ParkingSpot& parkingSpot, int level) {
    if (!dbManager || !company) {
        log::error("UpgradeParkingSpot: the save is not open");
        return false;
    }
    if (level < 1 || level > 3) {
        log::error("UpgradeParkingSpot: level {} of spot {} is outside 1..3", level, parkingSpot.id);
        return false;
    }
    if (dbManager->UpgradeParkingSpot(level, parkingSpot.id, company->CID) < 0) {
        log::error("UpgradeParkingSpot: the save did not take level {} of spot {}; nothing charged", level,
                   parkingSpot.id);
        return false;
    }
    const auto k = static_cast<std::size_t>(level);
    Charge(*this, parkingSpot.currencies[k], parkingSpot.prices[k]);
    Utils::DebugMessage("Parking spot " + std::to_string(parkingSpot.id) + " upgraded to " +
                        std::to_string(level));
    return true;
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

} // namespace

bool DataManager::MoveVehicleFromParkingSpotToRamp(const std::shared_ptr<VehicleModel>& vm,
                                                   GameObject* picture, IParkingSpotObject& spot) {
    if (!vm || !company || !dbManager) {
        log::error("MoveVehicleFromParkingSpotToRamp: no vehicle, or the save is not open");
        return false;
    }
    if (company->Energy < kMoveEnergy) {
        Notify(parkingNotices, "no_energy_move_to_ramp");
        return false;
    }
    const YardChoice<IRampObject> choice = GetRampsForVehicle(*vm);
    if (!choice.use) {
        Notify(parkingNotices, choice.tooLow ? "upgrade_ramp_message" : "empty_ramp_needed");
        return false;
    }
    IRampObject& ramp = *choice.use;
    // Stored first: the screen follows only a move the save took.
    const ParkingSpot* entry = spot.GetParkingSpot();
    const int spotId = entry ? entry->id : 0;
    if (dbManager->MoveVehicleToRamp(*vm, spotId, ramp.GetRampModel()->RampId) < 0) {
        // The spot's row may be emptied already while the ramp's never took the vehicle: put
        // it back, or the save would hold it nowhere.
        // The spot's record keeps the catalogue id of a vehicle the catalogue no longer has.
        const ParkingSlotModel* record = spot.GetParkingSlotModel();
        const int catalogueId = vm->vehicle ? vm->vehicle->id : record ? record->Vehicle_Catalogue_ID : 0;
        dbManager->MoveVehicleToParkingSlot(catalogueId, vm->_id, spotId, company->CID);
        log::error("MoveVehicleFromParkingSpotToRamp: the save did not take the move of vehicle {}; it stays "
                   "on spot {}",
                   vm->_id, spotId);
        return false;
    }
    if (picture) {
        picture->setParent(&ramp.RampObject());
        Transform& t = picture->transform();
        t.localPosition = kRampPicturePosition;
        t.localScale = Vec3{kRampPictureScale, kRampPictureScale, kRampPictureScale};
        t.localEulerAngles = kRampPictureRotation;
        SetSortingAbove(picture, ramp.RampSortingOrder());
    }
    ramp.AddVehicleFromParkingSpot(vm, picture);
    spot.RemoveVehicle();
    if (parkingNotices.closeAllPopups)
        parkingNotices.closeAllPopups();
    SetEnergy(-kMoveEnergy);

    if (PlayerData* player = PlayerData::instance();
        player && player->GetTutorialStep() == kTutorialStepMoveToRamp) {
        player->SetTutorialStep(kTutorialStepMoveToRamp + 1);
        if (parkingNotices.openTutorial)
            parkingNotices.openTutorial(kTutorialStepMoveToRamp + 1);
    }
    return true;
}

bool DataManager::MoveVehicleFromRampToParkingSpot(const std::shared_ptr<VehicleModel>& vm,
                                                   GameObject* picture, IRampObject& ramp) {
    if (!vm || !company || !dbManager) {
        log::error("MoveVehicleFromRampToParkingSpot: no vehicle, or the save is not open");
        return false;
    }
    if (company->Energy < kMoveEnergy) {
        Notify(parkingNotices, "no_energy_move_to_parking");
        return false;
    }
    const YardChoice<IParkingSpotObject> choice = GetParkingSpotsForVehicle(*vm);
    if (!choice.use) {
        Notify(parkingNotices, choice.tooLow ? "upgrade_parking_spot_message" : "empty_parking_needed");
        return false;
    }
    IParkingSpotObject& spot = *choice.use;
    // Stored first: clearing the ramp also clears its row, and a spot row that did not take
    // the vehicle would then leave it nowhere in the save.
    const ParkingSpot* entry = spot.GetParkingSpot();
    const int spotId = entry ? entry->id : 0;
    if (dbManager->MoveVehicleToParkingSlot(vm->vehicle ? vm->vehicle->id : vm->StoredCatalogueId, vm->_id,
                                            spotId, company->CID) < 0) {
        log::error(
            "MoveVehicleFromRampToParkingSpot: the save did not take vehicle {} on spot {}; it stays on "
            "the ramp",
            vm->_id, spotId);
        return false;
    }
    if (picture) {
        picture->setParent(&spot.SpotObject());
        Transform& t = picture->transform();
        t.localPosition = spot.VehiclePictureLocalPosition();
        t.localScale = Vec3{kSpotPictureScale, kSpotPictureScale, kSpotPictureScale};
        // Level on the ground again: the lift's tilt does not come along.
        t.localEulerAngles = Vec3{};
        SetSortingAbove(picture, spot.SpotSortingOrder());
    }
    spot.AddVehicle(vm);
    spot.SetVehicleObject(picture);
    ramp.RemoveVehicle();
    if (parkingNotices.closeAllPopups)
        parkingNotices.closeAllPopups();
    SetEnergy(-kMoveEnergy);
    return true;
}

} // namespace rm
