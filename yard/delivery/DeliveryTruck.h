#pragma once
// What the two delivery trucks share: the anchor their vehicle pictures hang from, whether a
// tap opens their popup, and the drive along the road: in, waiting, out after a short pause,
// then back to the start of the path out of sight.
#include "engine/core/Math.h"
#include "ui/world/BaseController.h"

#include <functional>

namespace rm {

// Where a delivery truck is on its path, as the automation driver reports it.
enum class TruckMotion { Away, Arriving, Waiting, Leaving };
const char* truckMotionName(TruckMotion motion);

class DeliveryTruck : public ui::BaseController {
  public:
    static constexpr float kArriveSeconds = 2.5f;
    static constexpr float kLeaveDelaySeconds = 0.3f;
    static constexpr float kLeaveSeconds = 2.f;
    static constexpr const char* kArrivalSound = "truck_arrival";

    GameObject* vehiclePoint = nullptr;
    // From the moment the truck is sent in until it is sent away.
    bool canShowPopup = false;

    TruckMotion motion() const { return motion_; }

    void OnClick() override;
    virtual void ShowPopup() = 0;

    void InitAwake() override;

  protected:
    // From wherever it is to `arrived`; there it waits, with its sound, then `onArrived`.
    void DriveIn(Vec3 arrived, std::function<void()> onArrived = {});
    // After the pause to `exit`, then at once back to `start`; then `onGone`.
    void DriveOut(Vec3 exit, Vec3 start, std::function<void()> onGone);
    // Straight back to `start`, no drive.
    void JumpBack(Vec3 start);
    // No other popup is up and a picture hangs from the anchor.
    bool MayOpenPopup() const;
    // The sorting order the pictures on the truck take: one above the truck.
    int PictureSortingOrder() const;

  private:
    TruckMotion motion_ = TruckMotion::Away;
};

} // namespace rm
