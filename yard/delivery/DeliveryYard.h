#pragma once
// What the two delivery trucks share: the vehicle pictures they carry, the arrival sound, the
// tutorial's buy step, and parking a bought vehicle on the spot chosen for it.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"

#include <memory>
#include <string>

namespace rm {
class IParkingSpotObject;
struct VehicleModel;
} // namespace rm

namespace rm::delivery {

// The tutorial step at which the player buys the first vehicle, and the next one.
constexpr int kTutorialStepBuyVehicle = 1;
constexpr int kTutorialStepMoveToRamp = 2;

// The sorting order of the object's sprite; 0 without one.
int SortingOrderOf(const GameObject& object);
// A sprite object "Vehicle" under `parent`.
GameObject* AddVehiclePicture(GameObject& parent, const std::string& sprite, Vec3 localPosition, float scale,
                              int sortingOrder);
void DestroyChildren(GameObject& parent);
// The first child not on its way out (a destroy waits for the end of the frame), or null.
GameObject* FirstLiveChild(const GameObject& parent);
// Only when the player has the sound on.
void PlayArrivalSound(Scene& scene);
// The tutorial's first page comes up as the truck arrives, and goes with the truck.
void OpenTutorialAtBuyStep();
void CloseTutorialAtBuyStep();
// The free spot the offer may park on. Null after telling the player why there is none: a
// spot whose level is too low, or none free at all.
IParkingSpotObject* SpotFor(const VehicleModel& offer);
// Stores the sale, parks the record on `spot` and puts a picture of the vehicle under it.
// False, with nothing changed, when the sale could not be stored.
bool Park(IParkingSpotObject& spot, const VehicleModel& offer, bool boughtWithDiamonds);
// Step 1 -> 2 and its page, after a vehicle came off a truck.
void AdvanceTutorialAfterPurchase();

} // namespace rm::delivery
