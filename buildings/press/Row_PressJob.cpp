#include "buildings/press/Row_PressJob.h"

#include "buildings/press/PopupController_VehiclePress.h"
#include "buildings/press/PressRowFace.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressJob.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/EngineClock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

std::string TimerText(int seconds) {
    return fmt::format("<sprite name=clock>{0}", Utils::FormatSeconds(seconds));
}

// Seconds since the vehicle's stored stamp, never negative; 0 for a stamp that cannot be read,
// so a broken row neither finishes early nor runs backwards.
double SecondsSince(const VehicleModel* vehicle) {
    if (!vehicle)
        return 0;
    const auto away = Countdown::secondsAway(vehicle->Modified, WallClock::nowSeconds());
    if (!away) {
        log::warn("Press job: vehicle {} has no readable Modified stamp ('{}'); no time credited",
                  vehicle->_id, vehicle->Modified);
        return 0;
    }
    return *away;
}

} // namespace

Row_PressJob* Row_PressJob::build(GameObject* parent, int index) {
    const PressRowFace f = PressRowFace::build(parent, "Row_PressJob" + std::to_string(index), "TimerLabel");
    if (!f.row)
        return nullptr;
    GameObject* row = f.row;
    auto* r = row->addComponent<Row_PressJob>();
    r->CollectButton = f.face;
    r->CollectButton->onClick.add([r] {
        if (r->onClick_)
            r->onClick_(*r);
    });
    r->VehicleImage = f.VehicleImage;
    r->VehicleTitle = f.VehicleTitle;
    r->TimerLabel = f.detail;
    ui::Builder inner = skin::primaryButton(row, "CollectButtonInner", "", [r] {
        if (r->onClick_)
            r->onClick_(*r);
    });
    inner.place(Align::MiddleRight, 300, 100, -20, 0);
    r->CollectButtonInner = inner.component<ui::Button>();
    if (GameObject* caption = inner.get() ? inner.get()->find("Label") : nullptr)
        r->CollectButtonInnerLabel = caption->getComponent<ui::Label>();
    return r;
}

void Row_PressJob::SetOnClick(std::function<void(Row_PressJob&)> onClick) {
    onClick_ = std::move(onClick);
}

void Row_PressJob::SetData(std::shared_ptr<VehiclePressJob> job) {
    vehiclePressJob = std::move(job);
    released_ = false;
    runTimer = false;
    if (!vehiclePressJob)
        return;
    VehiclePressJob& j = *vehiclePressJob;
    const VehicleModel* vehicle = j.vehicleModel.get();
    const double elapsed = SecondsSince(vehicle);
    if (Utils::debugMode) {
        const DataManager* hub = DataManager::instance();
        Utils::DebugMessage("now = " + (hub ? WallClock::format(hub->LoginTime) : std::string()) +
                            ", vehicle modif = " + (vehicle ? vehicle->Modified : std::string()));
        Utils::DebugMessage(fmt::format("time passed = {}", elapsed));
    }
    // The time left counts on in memory; the row stores it with a fresh stamp when it goes.
    switch (Countdown(j.PressTimeLeft).creditTimeAway(elapsed)) {
    case Countdown::Credit::EndedNow:
        if (DataManager* hub = DataManager::instance())
            hub->FinishPressJob(j);
        [[fallthrough]];
    case Countdown::Credit::EndedBefore:
        CollectButton->setInteractable(true);
        break;
    case Countdown::Credit::Counting:
        CollectButton->setInteractable(false);
        runTimer = true;
        // The first tick comes a whole second from now: counting from second 1 of the game
        // clock would take a second off the job each time the popup opens.
        nextUpdate.restart(scene().clock().time());
        break;
    }
    const Vehicle* entry = vehicle ? vehicle->vehicle.get() : nullptr;
    VehicleImage->setSprite(entry ? entry->damaged_body : std::string());
    VehicleImage->preserveAspect = true;
    VehicleTitle->setText(entry ? entry->name : std::string("?"));
    if (j.PressTimeLeft <= 0) {
        ShowCollect();
    } else {
        if (CollectButtonInnerLabel)
            CollectButtonInnerLabel->setText(fmt::format("{0}<sprite name=diamond> {1}",
                                                         PopupController_VehiclePress::kFinishDiamonds,
                                                         Loc("finish")));
        TimerLabel->gameObject().setActive(true);
    }
    TimerLabel->setText(TimerText(j.PressTimeLeft));
}

void Row_PressJob::ShowCollect() {
    if (CollectButtonInnerLabel)
        CollectButtonInnerLabel->setText(Loc("collect"));
    TimerLabel->gameObject().setActive(false);
}

void Row_PressJob::Finish() {
    runTimer = false;
    if (!vehiclePressJob)
        return;
    vehiclePressJob->PressTimeLeft = 0;
    if (DataManager* hub = DataManager::instance())
        hub->FinishPressJob(*vehiclePressJob);
    ShowFinished();
}

void Row_PressJob::ShowFinished() {
    runTimer = false;
    if (!vehiclePressJob)
        return;
    vehiclePressJob->PressTimeLeft = 0;
    CollectButton->setInteractable(true);
    ShowCollect();
    TimerLabel->setText(TimerText(0));
}

void Row_PressJob::Update() {
    if (!runTimer || !vehiclePressJob)
        return;
    if (!nextUpdate.due(scene().clock().time()))
        return;
    // A finish paid for since the last tick has set the time left to 0: this tick ends the job.
    if (Countdown(vehiclePressJob->PressTimeLeft).tick()) {
        Finish();
        return;
    }
    TimerLabel->setText(TimerText(vehiclePressJob->PressTimeLeft));
}

void Row_PressJob::Release() {
    if (released_)
        return;
    released_ = true;
    runTimer = false;
    if (!vehiclePressJob || vehiclePressJob->PressTimeLeft <= 0)
        return;
    if (DataManager* hub = DataManager::instance())
        hub->UpdatePressJobTimeLeft(*vehiclePressJob);
}

void Row_PressJob::OnDestroy() {
    Release();
}

} // namespace rm
