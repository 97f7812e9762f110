#pragma once
// The press popup: the storage and speed tracks with their upgrade buttons, and one list that
// shows either the press jobs or, after "add to press", the bodies waiting in storage. While a
// job is still running a second one costs diamonds: the list is covered by the unlock overlay.
#include "buildings/press/CarBalerController.h"
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class Button;
class Label;
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class Row_PressJob;
class Row_Vehicle_For_PressJob;

class PopupController_VehiclePress : public Component {
  public:
    using VehiclePressAction = CarBalerController::VehiclePressAction;
    using Callback = std::function<void(VehiclePressAction)>;

    // Diamonds for starting a second job while one runs (charged as it starts), and for
    // finishing a job at once.
    static constexpr int kUnlockDiamonds = 3;
    static constexpr int kFinishDiamonds = 3;
    // The tutorial steps the popup moves on: the add button at 8, a started job at 9.
    static constexpr int kTutorialStepAddToPress = 8;
    static constexpr int kTutorialStepChooseBody = 9;

    // The template (PopupType::VehiclePress); `close` hides it.
    static PopupController_VehiclePress* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);
    // The press popup while it is shown, else null.
    static PopupController_VehiclePress* Shown();

    GameObject* ListContainer = nullptr;
    ui::ScrollRect* ListScrollRect = nullptr;
    ui::Label* LabelEmpty = nullptr;
    ui::Button* ButtonAddToPress = nullptr;
    ui::Button* ButtonCancelAddToPress = nullptr;
    GameObject* UnlockOverlay = nullptr;
    ui::Button* UnlockButton = nullptr;
    ui::Label* LabelStorage = nullptr;
    ui::Label* LabelStorageLevel = nullptr;
    ui::Button* ButtonUpgradeStorageLevel = nullptr;
    ui::Label* LabelUpgradeButtonStorageLevel = nullptr;
    ui::Label* LabelPressSpeedLevel = nullptr;
    ui::Label* LabelPressSpeedPercent = nullptr;
    ui::Button* ButtonUpgradePressSpeed = nullptr;
    ui::Label* LabelUpgradeButtonPressSpeed = nullptr;

    // Reads the press's jobs, keeps them and the callbacks, lists the jobs and sets the labels.
    void Open(std::shared_ptr<VehiclePressModel> model, Callback onStorageUpgrade, Callback onSpeedUpgrade,
              Callback onVehicleAdded);

    void OnClickUpgradeStorageLevel();
    void OnClickUpgradePressSpeed();
    void OnUpgradeCompleteStorageLevel(const VehiclePressModel& model);
    void OnUpgradeCompletePressSpeed(const VehiclePressModel& model);

    void OnClickAddToPress();
    void OnClickCancelAddToPress();
    void OnClickUnlockButton();
    void OnClickClose();

    // A job row's button: collect a finished job, or finish a running one for diamonds.
    void OnClickCollect(const std::shared_ptr<VehiclePressJob>& job, Row_PressJob& row);
    // A body row's button: starts its job and goes back to the job list.
    void OnClickAddToPressVehicle(const std::shared_ptr<VehiclePress_Vehicle>& v);

    void SetLabels(const VehiclePressModel& model);
    void PopulateWithVehiclePressJobs(const std::vector<std::shared_ptr<VehiclePressJob>>& jobs);
    void PopulateWithVehiclesForPressJobs();

    const std::vector<std::shared_ptr<VehiclePressJob>>& jobs() const { return vehiclePressJobs_; }
    const std::vector<Row_PressJob*>& jobRows() const { return jobRows_; }
    const std::vector<Row_Vehicle_For_PressJob*>& vehicleRows() const { return vehicleRows_; }
    bool showingBodies() const;

    void OnDisable() override;

  private:
    // Every row goes, a job row storing its time first, before anything is read again.
    void DestroyRows();
    // The press's jobs from the save; the list kept when the read fails (logged).
    void ReloadJobs();
    int PressId() const;
    static void Invoke(const Callback& callback, VehiclePressAction action);

    std::shared_ptr<VehiclePressModel> model_;
    Callback onStorageUpgrade_, onSpeedUpgrade_, onVehicleAdded_;
    std::vector<std::shared_ptr<VehiclePressJob>> vehiclePressJobs_;
    std::vector<Row_PressJob*> jobRows_;
    std::vector<Row_Vehicle_For_PressJob*> vehicleRows_;
    std::function<void()> close_;
    // The unlock overlay was passed with enough diamonds: the job started from this body list
    // is the paid second one.
    bool secondJobUnlocked_ = false;
};

// Opens the press popup for that record with the press's three callbacks; returns its root,
// or null.
GameObject* OpenVehiclePress(std::shared_ptr<VehiclePressModel> model,
                             PopupController_VehiclePress::Callback onStorageUpgrade,
                             PopupController_VehiclePress::Callback onSpeedUpgrade,
                             PopupController_VehiclePress::Callback onVehicleAdded);

} // namespace rm
