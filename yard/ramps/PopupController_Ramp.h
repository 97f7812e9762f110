#pragma once
// The control panel of one ramp and the vehicle on it: what the vehicle is, the way back to
// parking or into dismantling, the seven part bars with a finish-for-diamonds button each, and
// for a vehicle left whole the diagnosis area (scanner list, running scan, results). Apart from
// the scanner stock and the scan it starts, every action is handed to the ramp's action
// handler; the popup only shows and asks.
//
// The popup is made once and reused for every ramp: SetData replaces all its state on each
// open. It follows the ramp's once-a-second step through the ramp's event, at most one ramp's
// at a time, and stops listening when it is filled again or hidden.
#include "core/Forward.h"
#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/event/WeakEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "ui/localisation/LanguageSubscription.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rm::ui {
class Button;
class Image;
class Label;
class Slider;
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PanelController_Repair;
class PopupsManager;
class Row_DiagnosticScanner;

class PopupController_Ramp : public Component {
  public:
    // What the popup asks the ramp to do.
    enum class OnClickManageRamp {
        MoveToParkingSpot = 0,
        StartDetaching = 1,
        FinishEngineDetach = 2,
        FinishBatteryDetach = 3,
        FinishRimsDetach = 4,
        FinishBrakesDetach = 5,
        FinishWindowsDetach = 6,
        FinishFluidDetach = 7,
        FinishBodyDetach = 8,
        ReduceDiagnosticTime = 9,
        StartDiagnosticScanner = 10,
        MoveVehicleToShowroom = 11,
        VehicleBodyRepaired = 12
    };

    // Energy the move back to a parking spot needs.
    static constexpr int MOVE_TO_PARKING_SPOT_COST = 5;
    // Below this company level the diagnosis area only says when it opens.
    static constexpr int kRepairMinLevel = 6;
    // The ramp's event: part ids 1..7 carry a bar's value, these two the scan.
    static constexpr int kScanRunningId = -1;
    static constexpr int kScanEndedId = -2;
    // The seven parts of the part table, each with a bar and a finish button.
    static constexpr int kPartCount = 7;

    // The finish action of a part type (1..7); the seven run in the part order.
    static OnClickManageRamp FinishActionOf(int unitPartTypeId);
    // The part type a finish action is for; 0 for any other action.
    static int FinishedPartOf(OnClickManageRamp action);

    // The template (PopupType::Ramp) in the house frame; `close` hides it.
    static PopupController_Ramp* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Header.
    ui::Label* CarTitle = nullptr;
    ui::Label* CarPrice = nullptr;
    ui::Label* CarNumber = nullptr;
    ui::Label* CarTimeToDetach = nullptr;
    ui::Label* CarEnergyToDetach = nullptr;
    ui::Image* CarImage = nullptr;

    // Actions.
    ui::Button* ButtonMoveToParkingSpot = nullptr;
    ui::Button* ButtonStartDetaching = nullptr;

    // Dismantling, in part order engine, battery, rims, brakes, windows, fluid, body.
    ui::Slider* SliderEngine = nullptr;
    ui::Slider* SliderBattery = nullptr;
    ui::Slider* SliderRims = nullptr;
    ui::Slider* SliderBrakes = nullptr;
    ui::Slider* SliderWindows = nullptr;
    ui::Slider* SliderFluid = nullptr;
    ui::Slider* SliderBody = nullptr;
    ui::Image* BodyImage = nullptr;
    ui::Button* ButtonFinishEngine = nullptr;
    ui::Button* ButtonFinishBattery = nullptr;
    ui::Button* ButtonFinishRims = nullptr;
    ui::Button* ButtonFinishBrakes = nullptr;
    ui::Button* ButtonFinishWindows = nullptr;
    ui::Button* ButtonFinishFluid = nullptr;
    ui::Button* ButtonFinishBody = nullptr;
    ui::Label* LabelFinishEngine = nullptr;
    ui::Label* LabelFinishBattery = nullptr;
    ui::Label* LabelFinishRims = nullptr;
    ui::Label* LabelFinishBrakes = nullptr;
    ui::Label* LabelFinishWindows = nullptr;
    ui::Label* LabelFinishFluid = nullptr;
    ui::Label* LabelFinishBody = nullptr;

    // Sections.
    GameObject* ContainerDetach = nullptr;
    GameObject* ContainerRepairMinLevel = nullptr;
    GameObject* ContainerSelectDiagnostic = nullptr;
    GameObject* ContainerRunningDiagnostic = nullptr;
    GameObject* ContainerScannerResults = nullptr;
    GameObject* ContainerReadyToSell = nullptr;

    // Scanner list.
    GameObject* ContainerPopulateSelectDiagnostic = nullptr;
    ui::ScrollRect* SelectDiagnosticListScrollRect = nullptr;
    ui::Button* ButtonStartDiagnostic = nullptr;
    ui::Image* StartDiagnostImage = nullptr;
    ui::Label* StartDiagnosticEnergy = nullptr;
    ui::Label* StartDiagnosticTime = nullptr;
    std::shared_ptr<RepairScannerModel> selectedRepairScannerModel;

    // Running scan.
    ui::Label* RSTitle = nullptr;
    ui::Image* RSImage = nullptr;
    ui::Label* RSTimer = nullptr;
    ui::Label* RSReduceTimeLabel = nullptr;
    ui::Button* ButtonReduceDiagnosticTime = nullptr;

    // Scan results: the repair panel, and its repaired state beside it.
    PanelController_Repair* repairPanel = nullptr;
    // The repaired state's way out (the repair panel's): the vehicle goes to the showroom.
    ui::Button* ButtonSendToShowroom = nullptr;

    ui::Button* ButtonClose = nullptr;
    // Said in the scanner list's place while it has no rows.
    ui::Label* LabelNoScanners = nullptr;

    void SetData(std::shared_ptr<VehicleModel> vehicleModel, RampModel* rampModel,
                 std::shared_ptr<RunningRepairScannerModel> runningRepairScanner,
                 Event<int, float>& timerEvent, std::function<void(OnClickManageRamp)> callback);

    void OnClickMoveToParkingSpot();
    void OnClickStartDetaching();
    // Asks the ramp to finish that part for diamonds; each finish button sends its own.
    void OnClickFinish(int unitPartTypeId);
    void OnClickFinishEngine();
    void OnClickFinishBattery();
    void OnClickFinishRims();
    void OnClickFinishBrakes();
    void OnClickFinishWindows();
    void OnClickFinishFluid();
    void OnClickFinishBody();
    void OnClickStartDiagnostic();
    void OnClickReduceDiagnosticTime();
    // A repaired vehicle to the showroom: not bought, the showroom's tap opens its price; bought,
    // the ramp moves the vehicle there (refused with the full-showroom notice when it is full).
    // The vehicle stays on the ramp on any refusal.
    void OnClickSendToShowroom();
    void OnClickClose();

    // The ramp's step: a bar's value for part ids 1..7, the scan's seconds left for -1, the
    // scan's end for -2.
    void OnTimer(int vehiclePartId, float sliderValue);

    void OnEnable() override;
    // Back from the institute (opened by a Learn row): the scanner list is read again.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isListening() const;
    // The rows of the scanner list, top first.
    std::vector<Row_DiagnosticScanner*> scannerRows() const;
    const std::shared_ptr<VehicleModel>& vehicleModel() const { return mVehicleModel; }
    RampModel* rampModel() const { return _rampModel; }

  private:
    void startListening();
    void stopListening();
    void send(OnClickManageRamp action);
    void SetContainer();
    void SetupSliders();
    void ShowHideFinishDetachButtons();
    void SetFinishButtonsLabel();
    void SetupScannerResults(std::vector<std::shared_ptr<ScannerResult>> results);
    void PopulateRepairScanners();
    void clearScannerList();
    void OnClickBuyScanner(Row_DiagnosticScanner& row);
    void OnClickSelectScanner(Row_DiagnosticScanner& row);
    void setActionsInteractable(bool on);
    bool dismantlingStarted() const;
    // The needs the vehicle's scan found, read once per use (none when the read fails).
    std::vector<std::shared_ptr<ScannerResult>> scannerResults() const;

    std::array<ui::Slider*, kPartCount> sliders() const;
    std::array<ui::Button*, kPartCount> finishButtons() const;

    std::shared_ptr<VehicleModel> mVehicleModel;
    RampModel* _rampModel = nullptr;
    std::shared_ptr<RunningRepairScannerModel> _runningRepairScanner;
    // The ramp's event, held weakly: the popup may start listening after the ramp went away.
    WeakEvent<int, float> timerEventSource_;
    Connection timer_;
    std::function<void(OnClickManageRamp)> onClickCallback;
    // The composed texts (finish prices, the scan's reduction) follow a language change while
    // the popup is shown; the rest is localised by key.
    void OnLanguageChanged();
    LanguageSubscription language_;
    float lastScanSeconds_ = 0;
    // A Learn row sent the player to the institute; the list is stale once they come back.
    bool awayAtInstitute_ = false;
    std::function<void()> close_;
};

// Opens the ramp's popup for the vehicle on it; returns its root, or null when it could not.
GameObject* OpenManageRamp(std::shared_ptr<VehicleModel> vehicleModel, RampModel* rampModel,
                           std::shared_ptr<RunningRepairScannerModel> runningRepairScanner,
                           Event<int, float>& timerEvent,
                           std::function<void(PopupController_Ramp::OnClickManageRamp)> callback);

// The ramp popup's template, with the others when the scene is put together.
void RegisterRampPopup(PopupsManager& hub);

} // namespace rm
