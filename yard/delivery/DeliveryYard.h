#pragma once
// What the two delivery trucks share: the vehicle pictures they carry, the arrival sound, the
// tutorial's buy step, and parking a bought vehicle on the spot chosen for it.
#include "core/Forward.h"
#include "core/model/VehiclePaidWith.h"
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>
#include <string>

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
// Buys the offer from a truck as one action of the runner: its price is tested first (the
// prompt of the currency that is short), then a free spot of the level it needs (the player
// is told why there is none: a spot whose level is too low, or none free at all); then the
// sale, its charge and its points are stored whole, and the record is parked on that spot with
// a picture of the vehicle under it. `alsoStore` joins the sale's unit (the truck's next
// countdown). False, with nothing changed, otherwise.
bool Buy(const VehicleModel& offer, VehiclePaidWith paidWith, int diamonds = 0,
         std::function<bool()> alsoStore = {});
// The sale's own stores besides the vehicle: the truck's next countdown and, at step 1, the
// tutorial's step 2 (the preferences follow the sale's commit). `tutorialMoved` says whether
// the step moved; the page is the caller's once the truck has gone (OpenTutorialAfterPurchase).
bool StoreWithSale(bool& tutorialMoved);
// Step 2's page, after a vehicle came off a truck and the step moved with the sale.
void OpenTutorialAfterPurchase();

} // namespace rm::delivery
