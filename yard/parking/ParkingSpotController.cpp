#include "yard/parking/ParkingSpotController.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/world/ReadableFromAfar.h"
#include "yard/parking/ParkingSetup.h"
#include "yard/parking/PopupController_BuyParkingSpot.h"
#include "yard/parking/PopupController_MoveToRamp.h"
#include "yard/parking/PopupController_UpgradeParkingSpot.h"

#include <cctype>
#include <string>
#include <utility>

namespace rm {

namespace {

// "ParkingSpot12" -> 12; 0 when the name does not end in a number.
int TrailingNumber(const std::string& name) {
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1])))
        --i;
    if (i == name.size() || name.size() - i > 6)
        return 0;
    return std::stoi(name.substr(i));
}

} // namespace

Component* ParkingSpotController::Create(GameObject& object) {
    return object.addComponent<ParkingSpotController>();
}

void ParkingSpotController::InitAwake() {
    BuyButton = gameObject().find("BuyButton");
}

void ParkingSpotController::InitStart() {
    lookColor_ = originalColor();
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene; the spot stays as placed", gameObject().name());
        return;
    }
    if (!hub->parkingNotices.showMessage)
        InstallParkingNotices(*hub);
    levelRaised_ = hub->OnLevelRaised.connect([this](int level) { OnLevelRaised(level); });
    if (restored_)
        return;
    try {
        Restore();
    } catch (const DbError& e) {
        // A spot that starts after the yard restore (one added later) has nothing to stop.
        log::error("{}: could not read its record: {}", gameObject().name(), e.what());
    }
}

void ParkingSpotController::OnDestroy() {
    levelRaised_.reset();
}

void ParkingSpotController::Update() {
    // The tap flash fades back to the colour the spot had when it started; a spot bought or
    // restored since keeps its own look once the flash is over.
    if (SpriteRenderer* sprite = spriteRenderer(); sprite && !tinting())
        sprite->color = lookColor_;
}

bool ParkingSpotController::ResolveEntry() {
    if (parkingSpot)
        return true;
    const DataManager* hub = DataManager::instance();
    const int id = TrailingNumber(gameObject().name());
    if (hub)
        for (const auto& entry : hub->ParkingSpotEntries)
            if (entry && entry->id == id) {
                parkingSpot = entry;
                return true;
            }
    log::error("{}: the catalogue has no parking spot {}", gameObject().name(), id);
    return false;
}

void ParkingSpotController::SetModel(std::shared_ptr<ParkingSlotModel> model) {
    parkingSlotModel = std::move(model);
    if (parkingSpot && parkingSlotModel)
        parkingSpot->currentLevel = parkingSlotModel->Level;
}

void ParkingSpotController::AddVehicle(std::shared_ptr<VehicleModel> vm) {
    vehicleModel = std::move(vm);
    if (parkingSlotModel) {
        parkingSlotModel->Vehicles_id = vehicleModel ? vehicleModel->_id : 0;
        parkingSlotModel->Vehicle_Catalogue_ID =
            vehicleModel && vehicleModel->vehicle ? vehicleModel->vehicle->id : 0;
    }
}

void ParkingSpotController::RemoveVehicle() {
    if (parkingSlotModel) {
        parkingSlotModel->Vehicles_id = 0;
        parkingSlotModel->Vehicle_Catalogue_ID = 0;
    }
    vehicleModel.reset();
    vehicleObject = nullptr;
}

Vec3 ParkingSpotController::VehiclePictureLocalPosition() const {
    Vec3 p = vehicleLocalPosition;
    if (!parkingSpot || parkingSpot->id != 1)
        p.y = kPictureYOtherSpots;
    return p;
}

int ParkingSpotController::SpotSortingOrder() const {
    const SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

void ParkingSpotController::InstanciateVehicle() {
    if (vehicleObject)
        return;
    if (!vehicleModel || !vehicleModel->vehicle) {
        // A save naming a vehicle the catalogue no longer has: the record stays, unpictured.
        log::warn("{}: the parked vehicle has no catalogue entry; it is not drawn", gameObject().name());
        return;
    }
    GameObject* picture = scene().createObject("Vehicle", &gameObject());
    auto* sprite = picture->addComponent<SpriteRenderer>(vehicleModel->vehicle->damaged);
    sprite->sortingOrder = SpotSortingOrder() + 1;
    picture->transform().localPosition = VehiclePictureLocalPosition();
    picture->transform().localScale = Vec3{kPictureScale, kPictureScale, kPictureScale};
    ui::ReadableFromAfar::Keep(*picture);
    vehicleObject = picture;
}

int ParkingSpotController::CompanyLevel() const {
    const DataManager* hub = DataManager::instance();
    return hub && hub->company ? hub->company->Level : 0;
}

void ParkingSpotController::SetOwnedLook(bool isOwned) {
    lookColor_ = Color::white();
    if (!isOwned)
        lookColor_.a = kNotOwnedAlpha;
    if (SpriteRenderer* sprite = getComponent<SpriteRenderer>())
        sprite->color = lookColor_;
    if (BuyButton)
        BuyButton->setActive(!isOwned && parkingSpot && parkingSpot->playerMinLevel <= CompanyLevel());
}

void ParkingSpotController::Restore() {
    restored_ = true;
    // The yard restore runs before the spot wakes, when its buy button is not yet known.
    if (!BuyButton)
        BuyButton = gameObject().find("BuyButton");
    DataManager* hub = DataManager::instance();
    if (!ResolveEntry() || !hub || !hub->company || !hub->dbManager) {
        SetOwnedLook(false);
        return;
    }
    // A read that fails propagates: shown as not owned, the spot could be bought a second time.
    std::shared_ptr<ParkingSlotModel> record = hub->GetParkingSlotModelById(parkingSpot->id);
    owned = record && record->_id != 0;
    if (owned) {
        SetModel(record);
        if (record->Vehicles_id != 0 && !vehicleModel) {
            vehicleModel = hub->dbManager->GetVehicle(record->Vehicle_Catalogue_ID, record->Vehicles_id,
                                                      hub->company->CID);
            if (vehicleModel)
                InstanciateVehicle();
            else
                log::warn("{}: its vehicle {} is not in the save", gameObject().name(), record->Vehicles_id);
        }
    }
    SetOwnedLook(owned);
}

void ParkingSpotController::OnLevelRaised(int level) {
    if (!owned && parkingSpot && BuyButton && parkingSpot->playerMinLevel <= level)
        BuyButton->setActive(true);
}

void ParkingSpotController::OnClick() {
    ShowPopup();
}

void ParkingSpotController::ShowPopup() {
    // A tap that reaches the spot past an open popup (the click path, not the camera) would
    // open a second dialog over the first.
    if (const PopupsManager* popups = PopupsManager::instance(); popups && popups->IsAnyPopupActive())
        return;
    if (!ResolveEntry())
        return;
    if (CompanyLevel() < parkingSpot->playerMinLevel) {
        // Locked: say when it opens rather than ignore the tap.
        if (PopupsManager* popups = PopupsManager::instance())
            popups->OpenGeneralMessage(
                prompts::FormatText(Loc("opens_at_level"), parkingSpot->playerMinLevel), Loc("warning"));
        return;
    }
    const WeakRef<ParkingSpotController> self(this);
    if (!owned) {
        OpenBuyParkingSpot(parkingSpot, [self](bool buy) {
            if (ParkingSpotController* spot = self.get())
                spot->OnPurchase(buy);
        });
        return;
    }
    if (!parkingSlotModel)
        return;
    if (vehicleModel) {
        OpenMoveToRamp(vehicleModel, vehicleObject, parkingSlotModel->ParkingSlotId,
                       [self](ParkingSpotActions a) {
                           if (ParkingSpotController* spot = self.get())
                               spot->OnMove(a);
                       });
        return;
    }
    if (parkingSlotModel->Level <= 2)
        OpenUpgradeParkingSpot(parkingSpot, UpgradeCallback(), NoMoneyCallback());
}

std::function<void(int)> ParkingSpotController::UpgradeCallback() {
    return [self = WeakRef<ParkingSpotController>(this)](int level) {
        if (ParkingSpotController* spot = self.get())
            spot->OnUpgrade(level);
    };
}

std::function<void(float)> ParkingSpotController::NoMoneyCallback() {
    return [](float price) {
        const DataManager* hub = DataManager::instance();
        OpenNotEnoughMoney(hub && hub->company ? hub->company->Money : 0.0, price);
    };
}

void ParkingSpotController::OnPurchase(bool buy) {
    if (!buy || owned || !parkingSpot)
        return;
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return;
    try {
        // The runner tests the balance and opens the prompt of the currency that is short.
        if (!hub->BuyParkingSpot(*parkingSpot))
            return;
        owned = true;
        SetModel(hub->GetParkingSlotModelById(parkingSpot->id));
    } catch (const DbError& e) {
        log::error("{}: the purchase could not be read back: {}", gameObject().name(), e.what());
    }
    SetOwnedLook(owned);
}

void ParkingSpotController::OnUpgrade(int level) {
    if (!parkingSlotModel || !parkingSpot || level == parkingSlotModel->Level)
        return;
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    // Refilled either way: a level the save refused is offered again, its button pressable.
    if (hub->UpgradeParkingSpot(*parkingSpot, level)) {
        parkingSlotModel->Level = level;
        parkingSpot->currentLevel = level;
    }
    if (PopupsManager* popups = PopupsManager::instance();
        popups && popups->IsPopupActive(PopupType::UpgradeParkingSpot))
        if (auto* popup =
                popups->GetPopupController<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot))
            popup->SetData(parkingSpot, UpgradeCallback(), NoMoneyCallback());
}

void ParkingSpotController::OnMove(ParkingSpotActions action) {
    if (action != ParkingSpotActions::MoveToRamp || !vehicleModel)
        return;
    if (DataManager* hub = DataManager::instance())
        hub->MoveVehicleFromParkingSpotToRamp(vehicleModel, vehicleObject, *this);
}

} // namespace rm
