#include "yard/ramps/PopupController_Ramp.h"

#include "core/model/RampModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

using ui::Align;

PopupController_Ramp* PopupController_Ramp::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_Ramp>(parent, "PopupRamp", skin::FrameStyle::sized(1500, 960));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->CarTitle = f.LabelTitle;
    c->CarTitle->gameObject().setName("CarTitle");
    c->ButtonClose = f.ButtonClose;
    return c;
}

void PopupController_Ramp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::Ramp, &PopupController_Ramp::build);
}

void PopupController_Ramp::SetData(std::shared_ptr<VehicleModel> vehicleModel, RampModel* rampModel,
                                   std::shared_ptr<RunningRepairScannerModel> runningRepairScanner,
                                   Event<int, float>& timerEvent, std::function<void(OnClickManageRamp)> callback) {
    stopListening();
    mVehicleModel = std::move(vehicleModel);
    _rampModel = rampModel;
    _runningRepairScanner = std::move(runningRepairScanner);
    (void)timerEvent;
    onClickCallback = std::move(callback);
    if (mVehicleModel && mVehicleModel->vehicle)
        CarTitle->setText(mVehicleModel->vehicle->name);
}

void PopupController_Ramp::send(OnClickManageRamp action) {
    auto callback = onClickCallback;
    if (callback)
        callback(action);
}

void PopupController_Ramp::OnClickMoveToParkingSpot() { send(OnClickManageRamp::MoveToParkingSpot); }
void PopupController_Ramp::OnClickStartDetaching() { send(OnClickManageRamp::StartDetaching); }
void PopupController_Ramp::OnClickFinishEngine() { send(OnClickManageRamp::FinishEngineDetach); }
void PopupController_Ramp::OnClickFinishBattery() { send(OnClickManageRamp::FinishBatteryDetach); }
void PopupController_Ramp::OnClickFinishRims() { send(OnClickManageRamp::FinishRimsDetach); }
void PopupController_Ramp::OnClickFinishBrakes() { send(OnClickManageRamp::FinishBrakesDetach); }
void PopupController_Ramp::OnClickFinishWindows() { send(OnClickManageRamp::FinishWindowsDetach); }
void PopupController_Ramp::OnClickFinishFluid() { send(OnClickManageRamp::FinishFluidDetach); }
void PopupController_Ramp::OnClickFinishBody() { send(OnClickManageRamp::FinishBodyDetach); }
void PopupController_Ramp::OnClickStartDiagnostic() {}
void PopupController_Ramp::OnClickReduceDiagnosticTime() { send(OnClickManageRamp::ReduceDiagnosticTime); }
void PopupController_Ramp::OnClickSendToShowroom() {}
void PopupController_Ramp::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_Ramp::OnTimer(int, float) {}
void PopupController_Ramp::Start() {}
void PopupController_Ramp::OnDisable() { stopListening(); }

void PopupController_Ramp::startListening() {}
void PopupController_Ramp::stopListening() {
    if (timerEvent_)
        timerEvent_->remove(timerHandle_);
    timerEvent_ = nullptr;
}

GameObject* OpenManageRamp(std::shared_ptr<VehicleModel> vehicleModel, RampModel* rampModel,
                           std::shared_ptr<RunningRepairScannerModel> runningRepairScanner,
                           Event<int, float>& timerEvent,
                           std::function<void(PopupController_Ramp::OnClickManageRamp)> callback) {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenManageRamp: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = hub->open<PopupController_Ramp>(PopupType::Ramp, [&](PopupController_Ramp& p) {
        p.SetData(std::move(vehicleModel), rampModel, std::move(runningRepairScanner), timerEvent,
                  std::move(callback));
    });
    return c ? &c->gameObject() : nullptr;
}

void RegisterRampPopup(PopupsManager& hub) { PopupController_Ramp::Register(hub); }

} // namespace rm
