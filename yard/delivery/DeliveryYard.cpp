#include "yard/delivery/DeliveryYard.h"

#include "core/DataManager.h"
#include "core/DataManagerParking.h"
#include "core/PlayerData.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbError.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/world/ReadableFromAfar.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/DeliveryTruck.h"
#include "yard/parking/ParkingSpotController.h"

#include <vector>

namespace rm::delivery {

int SortingOrderOf(const GameObject& object) {
    const auto* sprite = object.getComponent<SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

GameObject* AddVehiclePicture(GameObject& parent, const std::string& sprite, Vec3 localPosition, float scale,
                              int sortingOrder) {
    GameObject* picture = parent.scene().createObject("Vehicle", &parent);
    auto* renderer = picture->addComponent<SpriteRenderer>(sprite);
    renderer->sortingOrder = sortingOrder;
    picture->transform().localPosition = localPosition;
    picture->transform().localScale = Vec3{scale, scale, scale};
    // Readable at the overview zoom, where it stands on something it may grow within.
    ui::ReadableFromAfar::Keep(*picture);
    return picture;
}

void DestroyChildren(GameObject& parent) {
    // A copy: the scene takes the children off the list as it destroys them.
    const std::vector<GameObject*> children = parent.children();
    for (GameObject* child : children)
        if (child && !child->destroyRequested())
            parent.scene().destroy(child);
}

GameObject* FirstLiveChild(const GameObject& parent) {
    for (GameObject* child : parent.children())
        if (child && !child->destroyRequested())
            return child;
    return nullptr;
}

void PlayArrivalSound(Scene& scene) {
    const PlayerData* player = PlayerData::instance();
    if (player && !player->soundOn)
        return;
    if (Audio* audio = Audio::of(scene))
        audio->playOneShot(DeliveryTruck::kArrivalSound);
}

void OpenTutorialAtBuyStep() {
    const PlayerData* player = PlayerData::instance();
    if (!player || player->GetTutorialStep() != kTutorialStepBuyVehicle)
        return;
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenTutorial(kTutorialStepBuyVehicle);
}

void CloseTutorialAtBuyStep() {
    const PlayerData* player = PlayerData::instance();
    if (!player || player->GetTutorialStep() != kTutorialStepBuyVehicle)
        return;
    if (PopupsManager* popups = PopupsManager::instance())
        popups->CloseTutorial();
}

bool Buy(const VehicleModel& offer, VehiclePaidWith paidWith, int diamonds, std::function<bool()> alsoStore) {
    DataManager* hub = DataManager::instance();
    if (!hub || !offer.vehicle)
        return false;
    const YardChoice<IParkingSpotObject> choice = hub->GetParkingSpotsForVehicle(offer);
    IParkingSpotObject* spot = choice.use;
    const ParkingSpot* entry = spot ? spot->GetParkingSpot() : nullptr;
    if (spot && !entry)
        return false;
    std::shared_ptr<VehicleModel> vm;
    GameAction buy = hub->BuyVehicleAction(offer, entry ? entry->id : 0, paidWith, diamonds, vm);
    buy.test = [hub, priceTest = buy.test, free = spot != nullptr, tooLow = choice.tooLow != nullptr] {
        ActionCheck check = priceTest();
        if (free || !check.Allowed())
            return check;
        // The price is told before the spot, as the player has always seen it.
        ActionCheck balance = hub->TestCost(check.cost);
        return balance.Allowed()
                   ? ActionCheck::Refuse(Shortfall::Place,
                                         tooLow ? "upgrade_parking_spot_message" : "empty_parking_needed")
                   : balance;
    };
    if (alsoStore)
        buy.write = [sale = buy.write, alsoStore] { return sale() && alsoStore(); };
    buy.onShortfall = [](const ActionCheck& check) {
        if (check.shortfall != Shortfall::Place) {
            OpenShortfallPrompt(check);
            return;
        }
        if (PopupsManager* popups = PopupsManager::instance())
            popups->OpenGeneralMessage(Loc(check.reason), Loc("warning"));
        else
            log::warn("Delivery: {} (there is no PopupsManager in the scene)", check.reason);
    };
    ActionOutcome outcome = ActionOutcome::NotStored;
    try {
        outcome = hub->Run(buy);
    } catch (const DbError& e) {
        // The sale's read-back failed: the purchase ends here, the offer stays on the truck.
        log::error("Delivery: the purchase of the {} could not be read back: {}", offer.vehicle->name,
                   e.what());
        return false;
    }
    if (outcome != ActionOutcome::Done || !vm)
        return false;
    spot->AddVehicle(vm);
    spot->SetVehicleObject(
        AddVehiclePicture(spot->SpotObject(), offer.vehicle->damaged, spot->VehiclePictureLocalPosition(),
                          ParkingSpotController::kPictureScale, spot->SpotSortingOrder() + 1));
    return true;
}

bool StoreWithSale(bool& tutorialMoved) {
    if (DeliveryManager* clock = DeliveryManager::instance(); clock && !clock->StoreRearmedCountdown())
        return false;
    PlayerData* player = PlayerData::instance();
    tutorialMoved = player && player->GetTutorialStep() == kTutorialStepBuyVehicle;
    if (tutorialMoved)
        player->SetTutorialStep(kTutorialStepMoveToRamp);
    return true;
}

void OpenTutorialAfterPurchase() {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->OpenTutorial(kTutorialStepMoveToRamp);
    else
        log::error("Tutorial: there is no PopupsManager to show step {} with", kTutorialStepMoveToRamp);
}

} // namespace rm::delivery
