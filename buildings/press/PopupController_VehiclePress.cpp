#include "buildings/press/PopupController_VehiclePress.h"

#include "buildings/press/Row_PressJob.h"
#include "buildings/press/Row_Vehicle_For_PressJob.h"
#include "core/DataManager.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "core/persistence/DbError.h"
#include "core/press/PressUpgradeCost.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/tutorial/TutorialProgress.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

ui::Label* CaptionOf(const ui::Builder& button) {
    GameObject* caption = button.get() ? button.get()->find("Label") : nullptr;
    return caption ? caption->getComponent<ui::Label>() : nullptr;
}

// One track's block: two lines on the left, its upgrade button on the right.
struct TrackBlock {
    ui::Label* first = nullptr;
    ui::Label* second = nullptr;
    ui::Button* button = nullptr;
    ui::Label* buttonLabel = nullptr;
};

TrackBlock BuildTrack(GameObject* content, const char* name, Align side, const char* firstName,
                      const char* secondName, const char* buttonName, std::function<void()> onClick) {
    GameObject* block = ui::Builder(content, name).place(side, 690, 200).panel(skin::kSteelLight, 18).get();
    TrackBlock t;
    // A track's caption and figure stay on one line each ("Geschwindigkeit 0%" wrapped in two
    // before); a long one shrinks a little instead.
    t.first = skin::bodyLabel(block, firstName, "", 38, Align::MiddleLeft)
                  .place(Align::UpperLeft, 340, 90, 24, -8)
                  .wrap(false)
                  .autoSize(28)
                  .component<ui::Label>();
    t.second = skin::bodyLabel(block, secondName, "", 38, Align::MiddleLeft)
                   .place(Align::LowerLeft, 340, 90, 24, 8)
                   .wrap(false)
                   .autoSize(28)
                   .component<ui::Label>();
    ui::Builder button = skin::primaryButton(block, buttonName, "", std::move(onClick));
    button.place(Align::MiddleRight, 300, 150, -20, 0);
    t.button = button.component<ui::Button>();
    t.buttonLabel = CaptionOf(button);
    // The price runs to seven digits: on two lines the caption stays readable in a button
    // that shares its block with two lines of text.
    if (t.buttonLabel) {
        t.buttonLabel->setWordWrap(true);
        t.buttonLabel->setFontSize(36);
        t.buttonLabel->setAutoSize(true, 22);
    }
    return t;
}

// The list's rows read the press through the hub; a popup without one shows nothing.
DataManager* Hub(const char* operation) {
    DataManager* hub = DataManager::instance();
    if (!hub)
        log::error("Vehicle press: {}: there is no DataManager in the scene", operation);
    return hub;
}

} // namespace

PopupController_VehiclePress* PopupController_VehiclePress::build(GameObject* parent,
                                                                  std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_VehiclePress>(parent, "PopupVehiclePress",
                                                                 skin::FrameStyle::sized(1500, 1000));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle)
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("vehicle_press"));

    const TrackBlock storage =
        BuildTrack(f.content, "StorageBlock", Align::UpperLeft, "LabelStorage", "LabelStorageLevel",
                   "ButtonUpgradeStorageLevel", [c] { c->OnClickUpgradeStorageLevel(); });
    c->LabelStorage = storage.first;
    c->LabelStorageLevel = storage.second;
    c->ButtonUpgradeStorageLevel = storage.button;
    c->LabelUpgradeButtonStorageLevel = storage.buttonLabel;
    const TrackBlock speed = BuildTrack(f.content, "PressSpeedBlock", Align::UpperRight,
                                        "LabelPressSpeedLevel", "LabelPressSpeedPercent",
                                        "ButtonUpgradePressSpeed", [c] { c->OnClickUpgradePressSpeed(); });
    c->LabelPressSpeedLevel = speed.first;
    c->LabelPressSpeedPercent = speed.second;
    c->ButtonUpgradePressSpeed = speed.button;
    c->LabelUpgradeButtonPressSpeed = speed.buttonLabel;

    ui::Builder list(f.content, "ListScrollRect");
    list.stretch(0, 220, 0, 130).panel(skin::kSteel, 14).scrollList(12, {8, 8, 8, 8});
    c->ListScrollRect = list.component<ui::ScrollRect>();
    c->ListContainer = list.content();
    c->LabelEmpty = skin::bodyLabel(f.content, "LabelEmpty", "", 36)
                        .stretch(60, 300, 60, 210)
                        .raycast(false)
                        .component<ui::Label>();

    // Over the list: a second job while one runs is paid for.
    ui::Builder overlay(f.content, "UnlockOverlay");
    // Nearly opaque: the message is read over the job rows, not beside them.
    overlay.stretch(0, 220, 0, 130)
        .panel(Color{skin::kAsphalt.r, skin::kAsphalt.g, skin::kAsphalt.b, 0.94f}, 14)
        .active(false);
    c->UnlockOverlay = overlay.get();
    skin::bodyLabel(c->UnlockOverlay, "LabelUnlock", "", 40)
        .place(Align::MiddleCenter, 1100, 200, 0, 90)
        .with(Localised("press_unlock_message"));
    c->UnlockButton = skin::primaryButton(c->UnlockOverlay, "UnlockButton",
                                          fmt::format("{0}<sprite name=diamond>", kUnlockDiamonds),
                                          [c] { c->OnClickUnlockButton(); })
                          .place(Align::MiddleCenter, 340, 104, 0, -80)
                          .component<ui::Button>();

    c->ButtonAddToPress =
        skin::primaryButton(f.content, "ButtonAddToPress", "", [c] { c->OnClickAddToPress(); })
            .place(Align::LowerCenter, 420, 110)
            .with(Localised("add_to_press"))
            .component<ui::Button>();
    c->ButtonCancelAddToPress =
        skin::secondaryButton(f.content, "ButtonCancelAddToPress", "", [c] { c->OnClickCancelAddToPress(); })
            .place(Align::LowerCenter, 420, 110)
            .with(Localised("back"))
            .active(false)
            .component<ui::Button>();
    return c;
}

void PopupController_VehiclePress::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::VehiclePress, &PopupController_VehiclePress::build);
}

PopupController_VehiclePress* PopupController_VehiclePress::Shown() {
    PopupsManager* popups = PopupsManager::instance();
    if (!popups || !popups->IsPopupActive(PopupType::VehiclePress))
        return nullptr;
    return popups->GetPopupController<PopupController_VehiclePress>(PopupType::VehiclePress);
}

bool PopupController_VehiclePress::showingBodies() const {
    return ButtonCancelAddToPress && ButtonCancelAddToPress->gameObject().activeSelf();
}

int PopupController_VehiclePress::PressId() const {
    return model_ ? model_->_id : 0;
}

void PopupController_VehiclePress::Invoke(const Callback& callback, VehiclePressAction action) {
    // Taken by value: an upgrade redraws this popup while the callback runs.
    Callback copy = callback;
    if (copy)
        copy(action);
}

void PopupController_VehiclePress::Open(std::shared_ptr<VehiclePressModel> model, Callback onStorageUpgrade,
                                        Callback onSpeedUpgrade, Callback onVehicleAdded) {
    model_ = std::move(model);
    onStorageUpgrade_ = std::move(onStorageUpgrade);
    onSpeedUpgrade_ = std::move(onSpeedUpgrade);
    onVehicleAdded_ = std::move(onVehicleAdded);
    if (!model_) {
        log::error("OpenVehiclePress: no press record given");
        model_ = std::make_shared<VehiclePressModel>();
    }
    DestroyRows();
    ReloadJobs();
    PopulateWithVehiclePressJobs(vehiclePressJobs_);
    SetLabels(*model_);
}

void PopupController_VehiclePress::ReloadJobs() {
    DataManager* hub = Hub("jobs");
    if (!hub)
        return;
    try {
        vehiclePressJobs_ = hub->GetVehiclePressJobs(PressId());
    } catch (const DbError& e) {
        log::error("Vehicle press: the jobs could not be read: {}", e.what());
    }
}

void PopupController_VehiclePress::SetLabels(const VehiclePressModel& model) {
    DataManager* hub = Hub("labels");
    int waiting = 0;
    try {
        waiting = hub ? hub->CountTotalVehiclesForVehiclePress() : 0;
    } catch (const DbError& e) {
        log::error("Vehicle press: the storage could not be read: {}", e.what());
    }
    const PressUpgradeCost storage = PressUpgradeCost::Storage(model);
    const PressUpgradeCost speed = PressUpgradeCost::Speed(model);
    LabelStorage->setText(fmt::format("<sprite name=warehouse>{0} <b>{1}/{2}</b>", Loc("storage"), waiting,
                                      model.GetStorageLimit()));
    LabelStorageLevel->setText(
        fmt::format("<sprite name=level>{0} <b>{1}</b>", Loc("level"), model.StorageLevel));
    if (LabelUpgradeButtonStorageLevel)
        LabelUpgradeButtonStorageLevel->setText(
            fmt::format("<sprite name=rocket>{0} {1}  <sprite name={2}>", Loc("upgrade_for"), storage.price,
                        storage.currency == CurrencyType::DIAMOND ? "diamond" : "dollar"));
    LabelPressSpeedLevel->setText(
        fmt::format("<sprite name=level>{0} <b>{1}</b>", Loc("level"), model.PressSpeed));
    LabelPressSpeedPercent->setText(fmt::format("{0} {1}%", Loc("speed"), model.GetCurrentPressSpeed()));
    if (LabelUpgradeButtonPressSpeed)
        LabelUpgradeButtonPressSpeed->setText(fmt::format("<sprite name=rocket>{0} {1}  <sprite name={2}>",
                                                          Loc("upgrade_for"), speed.price, "dollar"));
}

void PopupController_VehiclePress::OnClickUpgradeStorageLevel() {
    Invoke(onStorageUpgrade_, VehiclePressAction::UpgradeStorageLevel);
}

void PopupController_VehiclePress::OnClickUpgradePressSpeed() {
    Invoke(onSpeedUpgrade_, VehiclePressAction::UpgradePressSpeed);
}

void PopupController_VehiclePress::OnUpgradeCompleteStorageLevel(const VehiclePressModel& model) {
    SetLabels(model);
}

void PopupController_VehiclePress::OnUpgradeCompletePressSpeed(const VehiclePressModel& model) {
    SetLabels(model);
    if (ButtonAddToPress && ButtonAddToPress->gameObject().activeSelf()) {
        DestroyRows();
        ReloadJobs();
        PopulateWithVehiclePressJobs(vehiclePressJobs_);
    } else if (showingBodies() && !UnlockOverlay->activeSelf()) {
        // The body rows show each job's length at the speed they were listed with.
        PopulateWithVehiclesForPressJobs();
    }
}

void PopupController_VehiclePress::OnClickAddToPress() {
    ButtonAddToPress->gameObject().setActive(false);
    ButtonCancelAddToPress->gameObject().setActive(true);
    DestroyRows();
    ReloadJobs();
    const bool running = std::any_of(vehiclePressJobs_.begin(), vehiclePressJobs_.end(),
                                     [](const auto& job) { return job && job->PressTimeLeft > 0; });
    if (running) {
        PopulateWithVehiclePressJobs(vehiclePressJobs_);
        UnlockOverlay->setActive(true);
        return;
    }
    PopulateWithVehiclesForPressJobs();
    AdvanceTutorial(kTutorialStepAddToPress + 1, kTutorialStepAddToPress, kTutorialStepAddToPress);
}

void PopupController_VehiclePress::OnClickUnlockButton() {
    DataManager* hub = Hub("unlock");
    if (!hub)
        return;
    // Asked of the runner's test pass with the second job's price: the bodies are only shown
    // to a player who could start one.
    GameAction secondJob("unlock a second press job");
    secondJob.test = [] { return ActionCheck::Costs({.diamonds = kUnlockDiamonds}); };
    if (const ActionCheck check = hub->Test(secondJob); !check.Allowed()) {
        OpenShortfallPrompt(check);
        return;
    }
    // Charged when the second job starts, not here: a player who looks at the bodies and goes
    // back, or finds none waiting, has started nothing and pays nothing.
    secondJobUnlocked_ = true;
    UnlockOverlay->setActive(false);
    PopulateWithVehiclesForPressJobs();
}

void PopupController_VehiclePress::OnClickCancelAddToPress() {
    secondJobUnlocked_ = false;
    ButtonCancelAddToPress->gameObject().setActive(false);
    ButtonAddToPress->gameObject().setActive(true);
    UnlockOverlay->setActive(false);
    DestroyRows();
    ReloadJobs();
    PopulateWithVehiclePressJobs(vehiclePressJobs_);
}

void PopupController_VehiclePress::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_VehiclePress::OnDisable() {
    secondJobUnlocked_ = false;
    if (showingBodies()) {
        ButtonCancelAddToPress->gameObject().setActive(false);
        ButtonAddToPress->gameObject().setActive(true);
        UnlockOverlay->setActive(false);
    }
    DestroyRows();
}

void PopupController_VehiclePress::DestroyRows() {
    for (Row_PressJob* row : jobRows_) {
        row->Release();
        scene().destroy(&row->gameObject());
    }
    jobRows_.clear();
    for (Row_Vehicle_For_PressJob* row : vehicleRows_)
        scene().destroy(&row->gameObject());
    vehicleRows_.clear();
}

void PopupController_VehiclePress::PopulateWithVehiclePressJobs(
    const std::vector<std::shared_ptr<VehiclePressJob>>& jobs) {
    DestroyRows();
    // Copied: a collect reloads the member the caller may have handed in.
    const std::vector<std::shared_ptr<VehiclePressJob>> list = jobs;
    int index = 0;
    for (const auto& job : list) {
        if (!job)
            continue;
        Row_PressJob* row = ListContainer ? Row_PressJob::build(ListContainer, ++index) : nullptr;
        if (!row)
            continue;
        row->SetData(job);
        row->SetOnClick([this, job](Row_PressJob& r) { OnClickCollect(job, r); });
        jobRows_.push_back(row);
    }
    LabelEmpty->setText(list.empty() ? Loc("press_no_jobs") : std::string());
    if (ListContainer)
        ui::LayoutRebuilder::forceRebuild(*ListContainer);
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
}

void PopupController_VehiclePress::PopulateWithVehiclesForPressJobs() {
    DestroyRows();
    DataManager* hub = Hub("bodies");
    std::vector<std::shared_ptr<VehiclePress_Vehicle>> waiting;
    try {
        if (hub)
            waiting = hub->GetVehiclesForPress();
    } catch (const DbError& e) {
        log::error("Vehicle press: the waiting bodies could not be read: {}", e.what());
    }
    int index = 0;
    for (const auto& v : waiting) {
        if (!v || !v->vehicleModel || !v->unitPartModel) {
            // A body whose vehicle row is gone cannot be pressed: the job would have no
            // vehicle to time it by.
            log::warn("Vehicle press: a waiting body has no vehicle in the save; it is not listed");
            continue;
        }
        Row_Vehicle_For_PressJob* row =
            ListContainer ? Row_Vehicle_For_PressJob::build(ListContainer, ++index) : nullptr;
        if (!row)
            continue;
        row->SetData(v, *model_, [this](const std::shared_ptr<VehiclePress_Vehicle>& body) {
            OnClickAddToPressVehicle(body);
        });
        vehicleRows_.push_back(row);
    }
    LabelEmpty->setText(index == 0 ? Loc("press_no_bodies") : std::string());
    if (ListContainer)
        ui::LayoutRebuilder::forceRebuild(*ListContainer);
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
}

void PopupController_VehiclePress::OnClickCollect(const std::shared_ptr<VehiclePressJob>& job,
                                                  Row_PressJob& row) {
    DataManager* hub = Hub("collect");
    if (!hub || !job)
        return;
    if (job->PressTimeLeft <= 0) {
        // Without room for the output the warehouse's full prompt opens and the job stays.
        if (!hub->CollectFromPressJob(*job))
            return;
        DestroyRows();
        ReloadJobs();
        PopulateWithVehiclePressJobs(vehiclePressJobs_);
        SetLabels(hub->VehiclePress ? *hub->VehiclePress : *model_);
        return;
    }
    // Finished and stored with its charge at once: a popup closed before the next tick would
    // otherwise keep the diamonds and lose the finish. Once it is committed the job reads as
    // finished in memory and the row shows it, without storing the finish a second time; the
    // action's own apply cancels the notification.
    GameAction finish = hub->FinishPressJobAction(*job, kFinishDiamonds);
    finish.apply = [notify = finish.apply, job, weakRow = WeakRef<Row_PressJob>(&row)] {
        job->PressTimeLeft = 0;
        if (Row_PressJob* r = weakRow.get())
            r->ShowFinished();
        if (notify)
            notify();
    };
    hub->Run(finish);
}

void PopupController_VehiclePress::OnClickAddToPressVehicle(const std::shared_ptr<VehiclePress_Vehicle>& v) {
    DataManager* hub = Hub("add");
    if (!hub || !v)
        return;
    // The second job's diamonds are charged with the start itself; the balance may have changed
    // since the unlock (another popup, a reward), which the runner's test sees.
    int jobId = -1;
    const ActionOutcome started =
        hub->Run(hub->AddVehicleToPressJobAction(*v, secondJobUnlocked_ ? kUnlockDiamonds : 0, jobId));
    if (started != ActionOutcome::Done) {
        if (started != ActionOutcome::Short)
            log::error("Vehicle press: the job could not be started; the body stays in storage");
        return;
    }
    OnClickCancelAddToPress();
    SetLabels(hub->VehiclePress ? *hub->VehiclePress : *model_);
    Invoke(onVehicleAdded_, VehiclePressAction::VehicleAddedToPress);
    AdvanceTutorial(kTutorialStepChooseBody + 1, kTutorialStepChooseBody, kTutorialStepChooseBody);
}

GameObject* OpenVehiclePress(std::shared_ptr<VehiclePressModel> model,
                             PopupController_VehiclePress::Callback onStorageUpgrade,
                             PopupController_VehiclePress::Callback onSpeedUpgrade,
                             PopupController_VehiclePress::Callback onVehicleAdded) {
    return OpenPopup<PopupController_VehiclePress>(
        "OpenVehiclePress", PopupType::VehiclePress, [&](PopupController_VehiclePress& p) {
            p.Open(std::move(model), std::move(onStorageUpgrade), std::move(onSpeedUpgrade),
                   std::move(onVehicleAdded));
        });
}

} // namespace rm
