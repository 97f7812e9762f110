/*
 * Runs the showroom's sales from load to collection. InitStart reads the record and rows through
 * DataManager and credits the time away; Update then ticks the rows and tells listeners. OnClick
 * opens one of two popups, whose answers come back through Callback to buy, upgrade or read the
 * rows again. Rows are shared pointers changed in place, so a reread must keep the objects already
 * held. runTimer gates Update and has to be refreshed whenever the rows or their seconds change.
 */
#include "yard/showroom/ShowRoomController.h"

#include "buildings/shared/BuildingPrice.h"
#include "core/DataManager.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Countdown.h"
#include "engine/time/EngineClock.h"
#include "ui/popups/PopupsManager.h"
#include "yard/showroom/PopupController_BuyShowroom.h"
#include "yard/showroom/PopupController_Showroom.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace rm {

Component* ShowRoomController::Create(GameObject& object) {
    return object.addComponent<ShowRoomController>();
}

ShowRoomController* ShowRoomController::Find(Scene& scene) {
    return scene.findObjectOfType<ShowRoomController>(true);
}

bool ShowRoomController::Owned() const {
    return showroomModel && showroomModel->Owned();
}

// True means a record was read, not that the showroom is bought; ask Owned for that. If the read
// throws, the assignment never happens and the former showroomModel stays.
bool ShowRoomController::ReadModel() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return false;
    try {
        showroomModel = hub->GetShowroomModel();
    } catch (const DbError& e) {
        log::error("{}: the showroom could not be read: {}", gameObject().name(), e.what());
        return false;
    }
    return showroomModel != nullptr;
}

void ShowRoomController::ReadVehicles() {
    DataManager* hub = DataManager::instance();
    if (!hub || !Owned())
        return;
    // Read into a local list first, so a failed read leaves vehicles and runTimer as they were.
    std::vector<std::shared_ptr<ShowroomVehicle>> fresh;
    try {
        fresh = hub->GetShowroomVehicles();
    } catch (const DbError& e) {
        log::error("{}: the vehicles on display could not be read: {}", gameObject().name(), e.what());
        return;
    }
    // A row matching in both _id and UID is swapped for the held object. If 50 seconds are stored
    // and the held row has counted to 42, it stays at 42 and popup rows keep pointing at the live
    // record. The freshly read fields are dropped, so a change to a stored row must also be made
    // on the held one.
    for (auto& row : fresh) {
        const auto held = std::find_if(vehicles.begin(), vehicles.end(), [&row](const auto& v) {
            return v && v->_id == row->_id && v->UID == row->UID;
        });
        if (held != vehicles.end())
            row = *held;
    }
    vehicles = std::move(fresh);
    UpdateRunTimer();
}

void ShowRoomController::UpdateRunTimer() {
    runTimer = std::any_of(vehicles.begin(), vehicles.end(),
                           [](const auto& v) { return v && v->SecondsToSellLeft > 0; });
}

void ShowRoomController::InitStart() {
    BuyButton = gameObject().find("BuyButton");
    DataManager* hub = DataManager::instance();
    if (!hub || !ReadModel()) {
        log::error("{}: there is no game state to read the showroom from", gameObject().name());
        return;
    }
    if (BuyButton)
        BuyButton->setActive(!Owned());
    if (!Owned())
        return;
    ReadVehicles();
    // The game was closed while the sales went on: that time counts once, now. The credited
    // rows are stored at once, so a crash later in this run loses none of it.
    const double away = hub->SecondsAway();
    std::vector<std::shared_ptr<ShowroomVehicle>> credited;
    // creditTimeAway stands first in the condition because it does the crediting: with away >= 1
    // in front, the short circuit would skip it. A row still counting after 0.4 seconds away is
    // not stored; after 5 seconds it is.
    for (const auto& row : vehicles)
        if (row->SecondsToSellLeft > 0 &&
            (Countdown(row->SecondsToSellLeft).creditTimeAway(away) != Countdown::Credit::Counting ||
             away >= 1))
            credited.push_back(row);
    if (!credited.empty())
        hub->UpdateShowroomVehicleTimes(credited);
    // ReadVehicles set the flag before the credit, which may have ended the last running sale.
    UpdateRunTimer();
}

void ShowRoomController::Update() {
    // The ticker is not asked while nothing counts, which is why Callback restarts it for a first
    // sale.
    if (!runTimer || !nextUpdate.due(scene().clock().time()))
        return;
    std::vector<std::shared_ptr<ShowroomVehicle>> ticked;
    std::vector<std::shared_ptr<ShowroomVehicle>> ended;
    for (const auto& row : vehicles) {
        if (!row || row->SecondsToSellLeft <= 0)
            continue;
        // A row that ends goes into both lists, so listeners also hear its last tick. Of two rows
        // at 1 and 30 seconds, the first is stored and both are announced.
        if (Countdown(row->SecondsToSellLeft).tick())
            ended.push_back(row);
        ticked.push_back(row);
    }
    DataManager* hub = DataManager::instance();
    // Only ended sales are stored here; the others wait for SaveCounting, which spares a save
    // every second.
    if (hub && !ended.empty())
        hub->UpdateShowroomVehicleTimes(ended);
    // Refreshed before the listeners run, so they find a flag that already reflects the sales just
    // ended.
    UpdateRunTimer();
    // Held: a listener may collect a row, which reads the list again.
    for (const auto& row : ticked)
        OnTimerChanged.invoke(*row);
}

void ShowRoomController::SaveCounting() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return;
    std::vector<std::shared_ptr<ShowroomVehicle>> counting;
    for (const auto& row : vehicles)
        if (row && row->SecondsToSellLeft > 0)
            counting.push_back(row);
    if (!counting.empty())
        hub->UpdateShowroomVehicleTimes(counting);
}

void ShowRoomController::OnDestroy() {
    SaveCounting();
}

void ShowRoomController::OnApplicationPause(bool paused) {
    if (paused)
        SaveCounting();
}

void ShowRoomController::OnClick() {
    if (!showroomModel && !ReadModel())
        return;
    // The popup keeps this callback and may outlast the building; an answer that comes after that
    // is dropped.
    const WeakRef<ShowRoomController> self(this);
    auto callback = [self](ShowroomAction action, int value) {
        if (ShowRoomController* showroom = self.get())
            showroom->Callback(action, value);
    };
    if (Owned()) {
        ReadVehicles();
        OpenShowRoom(*this, std::move(callback));
    } else {
        OpenBuyShowroom(std::move(callback));
    }
}

void ShowRoomController::Callback(ShowroomAction action, int /*value*/) {
    switch (action) {
    case ShowroomAction::BuyShowroom:
        OnPurchase();
        break;
    case ShowroomAction::Upgrade:
        OnUpgrade();
        break;
    case ShowroomAction::SellVehicle: {
        // Taken before ReadVehicles, which overwrites runTimer. If another sale already counts,
        // the ticker is left alone so that sale keeps its rhythm.
        const bool wasRunning = runTimer;
        ReadVehicles();
        // A sale started mid-game does not lose a second at once.
        if (!wasRunning && runTimer)
            nextUpdate.restart(scene().clock().time());
        break;
    }
    }
}

void ShowRoomController::OnPurchase() {
    DataManager* hub = DataManager::instance();
    if (!hub || Owned())
        return;
    const ActionCheck price = showroom::kBuildingPrice.Check(*hub);
    // Only an invalid price stops here; with any other shortfall the action still goes to Run, and
    // its outcome decides.
    if (price.shortfall == Shortfall::Invalid) {
        log::error("{}: {}; the showroom cannot be bought", gameObject().name(), price.reason);
        return;
    }
    std::shared_ptr<ShowroomModel> bought;
    GameAction buy = hub->BuyShowroomAction(price.cost, bought);
    // bought is captured by reference, so apply sees its value at the time it runs. The action
    // must therefore not outlive this function.
    buy.apply = [this, &bought] {
        showroomModel = bought;
        vehicles.clear();
        runTimer = false;
        if (BuyButton)
            BuyButton->setActive(false);
    };
    if (hub->Run(buy) != ActionOutcome::Done)
        return;
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyShowroom);
    // Owned is now true, so the same tap handler opens the showroom popup in place of the purchase
    // popup just closed.
    OnClick();
}

void ShowRoomController::OnUpgrade() {
    DataManager* hub = DataManager::instance();
    if (!hub || !Owned())
        return;
    GameAction upgrade = hub->UpgradeShowroomLevelAction(showroomModel);
    // Wraps the action's own apply instead of replacing it. raise runs first, so the popup is
    // handed the record after the upgrade; the building or the popup may be gone by then, and
    // either case ends quietly.
    upgrade.apply = [raise = upgrade.apply, self = WeakRef<ShowRoomController>(this)] {
        raise();
        ShowRoomController* showroom = self.get();
        if (!showroom)
            return;
        if (PopupController_Showroom* popup = PopupController_Showroom::Shown())
            popup->OnUpgradeComplete(*showroom->showroomModel);
    };
    hub->Run(upgrade);
}

nlohmann::ordered_json ShowRoomController::DriverState() const {
    if (!showroomModel)
        return nullptr;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& v : vehicles)
        if (v)
            rows.push_back(
                {{"vehicleId", v->UID}, {"price", v->SellPrice}, {"secondsLeft", v->SecondsToSellLeft}});
    // An unbought showroom still has a record, so it reports owned false and capacity 0 rather
    // than null.
    return {{"owned", Owned()},
            {"level", showroomModel->Level},
            {"capacity", Owned() ? showroomModel->GetStockLimit() : 0},
            {"rows", std::move(rows)}};
}

} // namespace rm
