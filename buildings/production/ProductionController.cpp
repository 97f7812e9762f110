/*
 * Runs one production building in the scene, from purchase to collection. InitAwake loads its
 * record and credits the time the game was closed; Update then counts the run down second by
 * second, refreshes the labels and tells listeners such as the production popup. Buy, StartRun,
 * ReduceTime, Collect and Upgrade each hand an action on the shared record to the DataManager, and
 * only an outcome of Done counts as success. Where an action changes the clock, the label and the
 * desktop notification are brought into line after it.
 */
#include "buildings/production/ProductionController.h"

#include "buildings/production/PopupController_BuyProduction.h"
#include "buildings/production/PopupController_Production.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/persistence/DbError.h"
#include "core/production/ProductionActions.h"
#include "core/production/ProductionRun.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/WorldLabel.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxNotificationsManager.h"
#include "ui/localisation/LocalisedString.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>

namespace rm {

namespace {

// InitAwake and most other methods use site without a null check, so it has to be set before any
// of them runs.
Component* Make(GameObject& object, const ProductionSite& site) {
    auto* c = object.addComponent<ProductionController>();
    c->site = &site;
    return c;
}

} // namespace

Component* ProductionController::CreateWaterTower(GameObject& object) {
    return Make(object, ProductionSite::WaterTower());
}

Component* ProductionController::CreateCementFactory(GameObject& object) {
    return Make(object, ProductionSite::CementFactory());
}

ProductionController* ProductionController::Find(Scene& scene, ProductionSite::Kind kind) {
    for (ProductionController* c : scene.findObjectsOfType<ProductionController>(true))
        if (c->site && c->site->kind == kind)
            return c;
    return nullptr;
}

void ProductionController::InitAwake() {
    // An empty record comes first, so the building has one even without a DataManager or when the
    // read fails; ReadRun replaces it only if it does not throw.
    record = std::make_shared<ProductionRun>();
    BuyButton = gameObject().find("BuyButton");
    TimeLabelHolder = gameObject().find("TimeLabelHolder");
    ReadyLabel = gameObject().find("ReadyLabel");
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("{}: there is no DataManager in the scene; the building stays closed", site->name);
        return;
    }
    try {
        record = production::ReadRun(*hub, *site);
        // The game was closed while the run went on: that time counts once, now.
        production::CreditTimeAway(*hub, *site, *record, hub->SecondsAway());
    } catch (const DbError& e) {
        log::error("{}: could not read the building: {}", site->name, e.what());
    }
    if (BuyButton)
        BuyButton->setActive(!record->Owned());
    // Comes after the time away is credited, so the notification is set by the time really left,
    // and a run that ended meanwhile gets none.
    if (record->Running())
        ScheduleNotification();
    ShowClock();
    // The ready label holds translated text, so it is written again when the language changes.
    language_.Listen(*hub, [this] { ShowClock(); });
}

void ProductionController::InitStart() {
    ShowClock();
}

void ProductionController::OnDestroy() {
    SaveRun();
}

void ProductionController::OnApplicationPause(bool paused) {
    if (paused)
        SaveRun();
}

void ProductionController::SaveRun() {
    DataManager* hub = DataManager::instance();
    // Nothing is stored without units in the record. Zero seconds left still passes, so a finished
    // run waiting to be collected is kept.
    if (!hub || !record || record->ProductionCount <= 0 || record->ProductionDurationLeft < 0)
        return;
    production::StoreRun(*hub, *site, *record);
}

void ProductionController::OnClick() {
    if (!record)
        return;
    if (record->Owned())
        OpenProductionPopup(*this);
    else
        OpenBuyProductionPopup(*this);
}

void ProductionController::Update() {
    if (!record || !record->Running())
        return;
    if (!nextUpdate.due(scene().clock().time()))
        return;
    // At most one second comes off per call, and only when nextUpdate is due, whatever the frame
    // rate.
    record->ProductionDurationLeft -= 1;
    if (record->ProductionDurationLeft <= 0) {
        record->ProductionDurationLeft = 0;
        // Stored at once, so the finished run does not depend on a later pause or on the object's
        // end to be kept.
        SaveRun();
        // Seen in the game: the desktop need not say it again, unless the game is behind
        // another window, where that is the news.
        VxNotificationsConsole* console = VxNotificationsConsole::instance();
        if (!console || !console->manager || console->manager->inForeground())
            CancelNotification();
    }
    // ShowClock writes TimerLabel, which the listeners are given, so it has to come before the
    // call to them.
    ShowClock();
    OnTimerChanged.invoke(TimerLabel, record->ProductionDurationLeft);
}

void ProductionController::ShowClock() {
    const bool running = record && record->Running();
    TimerLabel = running ? Utils::FormatSeconds(record->ProductionDurationLeft) : std::string();
    if (TimeLabelHolder) {
        // Written even while hidden, so that the label never shows a stale time for a frame.
        if (auto* label = TimeLabelHolder->getComponent<ui::WorldLabel>())
            label->setText(TimerLabel);
        TimeLabelHolder->setActive(running);
    }
    if (ReadyLabel) {
        const bool ready = record && record->Ready();
        if (auto* label = ReadyLabel->getComponent<ui::WorldLabel>(); label && ready)
            label->setText(Loc("production_ready"));
        ReadyLabel->setActive(ready);
    }
}

// Gives the text the player can see now: the clock if it is active, else the ready label, or an
// empty string when neither is.
std::string ProductionController::ShownLabel() const {
    for (GameObject* holder : {TimeLabelHolder, ReadyLabel})
        if (holder && holder->activeInHierarchy())
            if (const auto* label = holder->getComponent<ui::WorldLabel>())
                return label->text();
    return {};
}

bool ProductionController::Buy() {
    DataManager* hub = DataManager::instance();
    if (!hub || hub->Run(production::BuyAction(*hub, *site, record)) != ActionOutcome::Done)
        return false;
    if (BuyButton)
        BuyButton->setActive(false);
    return true;
}

bool ProductionController::StartRun(int managerId, int amount) {
    DataManager* hub = DataManager::instance();
    if (!hub ||
        hub->Run(production::StartRunAction(*hub, *site, record, managerId, amount)) != ActionOutcome::Done)
        return false;
    // Counts the first second from the start of this run rather than from a tick of an earlier
    // one.
    nextUpdate.restart(scene().clock().time());
    ScheduleNotification();
    ShowClock();
    return true;
}

bool ProductionController::ReduceTime() {
    DataManager* hub = DataManager::instance();
    if (!hub || hub->Run(production::ReduceTimeAction(*hub, *site, record)) != ActionOutcome::Done)
        return false;
    // The finish is nearer now, so the notification is moved, and listeners get the new time here
    // instead of at the next tick.
    ScheduleNotification();
    ShowClock();
    OnTimerChanged.invoke(TimerLabel, record->ProductionDurationLeft);
    return true;
}

bool ProductionController::Collect() {
    DataManager* hub = DataManager::instance();
    if (!hub || hub->Run(production::CollectAction(*hub, *site, record)) != ActionOutcome::Done)
        return false;
    // Reached only when the units were really taken; if collecting fails, the notification stays
    // as it was.
    CancelNotification();
    ShowClock();
    return true;
}

bool ProductionController::Upgrade() {
    DataManager* hub = DataManager::instance();
    return hub && hub->Run(production::UpgradeAction(*hub, *site, record)) == ActionOutcome::Done;
}

void ProductionController::ScheduleNotification() {
    VxNotificationsConsole* console = VxNotificationsConsole::instance();
    if (!console || !record || !record->Running()) {
        Utils::DebugMessage(site->name + " runs without a notification (no notifications in this scene)");
        return;
    }
    // The ID is worked out from the key here and in CancelNotification alike, so it need not be
    // stored anywhere.
    const std::int32_t id = StableTextHash(site->notificationKey);
    // One notification per building: a cut or a new start moves it.
    console->CancelNotificationByModelId(id);
    // The finish in wall-clock time: with 7200 seconds left, two hours from now.
    const LocalDateTime due =
        WallClock::fromSeconds(WallClock::nowSeconds() + record->ProductionDurationLeft);
    // Marked to come back, as the press's: a run lasts for hours, over trips to other windows
    // and restarts.
    // The title is the building's plain name; the building's key rides in the data.
    console->SendNotificationWithId(Loc(site->notificationTitleKey), Loc(site->notificationBodyKey), due, id,
                                    std::nullopt, true, nlohmann::json{{"id", site->notificationKey}}.dump());
}

void ProductionController::CancelNotification() {
    if (VxNotificationsConsole* console = VxNotificationsConsole::instance())
        console->CancelNotificationByModelId(StableTextHash(site->notificationKey));
}

nlohmann::ordered_json ProductionController::DriverState() const {
    // Without a record the state is a JSON null rather than an object of default values.
    if (!record)
        return nullptr;
    const ProductionRun& r = *record;
    return {{"owned", r.Owned()},     {"level", r.Level},           {"stockLimit", r.GetStockLimit()},
            {"manager", r.ManagerID}, {"count", r.ProductionCount}, {"secondsLeft", r.ProductionDurationLeft},
            {"ready", r.Ready()}};
}

} // namespace rm
