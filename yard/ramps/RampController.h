#pragma once
// One ramp of the workshop. A tap buys it, upgrades it, opens the ramp popup for the vehicle
// on it, or, once that vehicle is fully taken apart, collects its parts one per tap in the
// detach order (the body last, which frees the ramp). While dismantling runs the ramp takes a
// second off the current part once per whole second of the game clock, shows the progress on
// its bar and each finished part as a picture beside it, and tells the open ramp popup through
// timerEvent.
//
// The catalogue entry is the game state's (DataManager::RampEntries) of the id in the object's
// name ("Ramp3" takes id 3) unless set before the ramp starts. The yard restore hands an owned
// ramp its record and vehicle before the ramp wakes; a ramp the restore did not reach reads its
// own at start.
#include "core/DataManagerParking.h"
#include "core/Forward.h"
#include "engine/event/Event.h"
#include "engine/scene/Forward.h"
#include "engine/time/SecondTicker.h"
#include "ui/world/BaseController.h"
#include "yard/ramps/PopupController_Ramp.h"

#include <array>
#include <functional>
#include <memory>

namespace rm::ui {
class Slider;
}

namespace rm {

class RampController : public ui::BaseController, public IRampObject {
  public:
    using Action = PopupController_Ramp::OnClickManageRamp;

    static constexpr float kNotOwnedAlpha = 0.3f;
    // Energy a collected part costs: the heavy two, then the rest.
    static constexpr int kCollectHeavyEnergy = 3;
    static constexpr int kCollectLightEnergy = 1;
    // Diamonds that buy a third off a running scan.
    static constexpr int kReduceDiagnosticCost = 5;
    static constexpr float kReduceDiagnosticShare = 0.33f;
    // The tutorial step after which a body finished with diamonds also yields found items.
    static constexpr int kTutorialLastStep = 13;
    static constexpr const char* kRampSound = "ramp_work";
    // Where a vehicle picture sits on the lift, tilted with it.
    static constexpr Vec3 kPicturePosition{0.21f, -0.61f, 0.0054f};
    static constexpr Vec3 kPictureRotation{33.5f, 0.f, -9.34f};
    static constexpr float kPictureScale = 0.06f;

    // The factory the yard loader takes for "RampController".
    static Component* Create(GameObject& object);

    std::shared_ptr<Ramp> ramp;
    std::shared_ptr<RampModel> rampModel;
    std::shared_ptr<VehicleModel> vehicleModel;
    bool owned = false;
    ui::Slider* slider = nullptr;
    // Type (1..7) of the part the bar shows; -1 before the first step.
    int activeDetachedPartID = -1;
    GameObject* PartsContainer = nullptr;
    // The pictures of the six parts below the body, PartsContainer's children named "go" and
    // the part's name; each shows while its part is off and not collected.
    GameObject* goEngine = nullptr;
    GameObject* goBattery = nullptr;
    GameObject* goRims = nullptr;
    GameObject* goBrakes = nullptr;
    GameObject* goWindows = nullptr;
    GameObject* goFluid = nullptr;
    // The vehicle's own picture.
    GameObject* goBody = nullptr;
    GameObject* ExtraPillar = nullptr;
    GameObject* BuyButton = nullptr;
    std::shared_ptr<RunningRepairScannerModel> runningRepairScannerModel;
    // When the next per-second step is due: at one second of game time, then at each whole
    // second after the last step.
    SecondTicker nextUpdate;
    // (part type 1..7, bar value); (-1, scan seconds left); (-2, 0) when the scan ended.
    Event<int, float> timerEvent;

    // Restore: the owned ramp's record, whose Level becomes the entry's currentLevel.
    void SetModel(std::shared_ptr<RampModel> model);
    // The look by ownership and company level: owned in full colour with no buy button; not
    // owned dimmed, its buy button shown once the level reaches the ramp's.
    void ApplyLook(int companyLevel);
    // True once the yard restore (or the ramp itself, at start) has read the save.
    bool restored = false;

    // A vehicle read back from the save: its picture is made here.
    void AddVehicle(std::shared_ptr<VehicleModel> vm);
    void RemoveVehicle() override;
    void InstanciateVehicle();
    void InitiateDetach();
    void SetVehicleSprite();
    // One step of the countdown; the per-frame callback runs it once per whole second.
    void Timer();
    void GiveMiscItems();
    void OpenManageRampPopup();
    std::shared_ptr<VehicleModel> GetVehicleModel() const override { return vehicleModel; }

    void OnClick() override;
    // The popups' answers.
    void OnPurchase(bool buy);
    void OnUpgrade(int level);
    void OnManageRamp(Action action);
    // Shows the buy button of a ramp not owned once `level` reaches the ramp's.
    void OnLevelRaised(int level);

    // The picture of a finished part (1..6), the vehicle for the body (7), or null.
    GameObject* PartPicture(int unitPartTypeId) const;

    // IRampObject
    bool IsOwned() const override { return owned; }
    Ramp* GetRamp() const override { return ramp.get(); }
    RampModel* GetRampModel() const override { return rampModel.get(); }
    void AddVehicleFromParkingSpot(std::shared_ptr<VehicleModel> vm, GameObject* picture) override;
    GameObject& RampObject() override { return gameObject(); }
    int RampSortingOrder() const override;

    // Finds the entry and the child objects; safe before the ramp wakes (the restore runs
    // first) and again later.
    bool Bind();

    void InitAwake() override;
    void InitStart() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void TakeVehicle(std::shared_ptr<VehicleModel> vm);
    // The vehicle gone from the ramp in memory and on screen (the save is cleared by the caller).
    void ForgetVehicle();
    void ShowFinishedPartPictures();
    void CollectPart(UnitPartModel& part);
    void FinishWithDiamonds(int unitPartTypeId, int cost);
    void ReduceDiagnosticTime();
    void StartDiagnosticScanner();
    // The repaired vehicle into the showroom as one action: its showroom row and the emptied
    // ramp stored together, then the vehicle gone from the ramp and the showroom opened.
    void MoveVehicleToShowroom();
    int CompanyLevel() const;
    std::function<void(int)> UpgradeCallback();

    Color lookColor_ = Color::white();
    bool bound_ = false;
    Connection levelRaised_;
};

} // namespace rm
