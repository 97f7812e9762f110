/*
 * Fills a popup with one row per offered vehicle and turns a click on a row into a paid order.
 * Opening it rebuilds the rows from the hub's catalogue; each row's button leads back to
 * OnClickBuy, which hands the action from OrderAction to the hub to run. When applied, that action
 * passes the vehicle to the delivery clock and closes the popup. The rows last until the next
 * refill or until the popup is disabled, so each opening has to populate the list again.
 */
#include "yard/bidding/PopupsController_BidVehicles.h"

#include "core/DataManager.h"
#include "core/model/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/bidding/Row_Bid_Vehicle.h"
#include "yard/delivery/DeliveryManager.h"

#include <string>
#include <utility>

namespace rm {

PopupsController_BidVehicles* PopupsController_BidVehicles::build(GameObject* parent,
                                                                  std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupsController_BidVehicles>(parent, "PopupBidVehicles",
                                                                 skin::FrameStyle::sized(1400, 900));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        // Set at once too: the localiser first writes it when the popup runs its first frame.
        f.LabelTitle->setText(Loc("bid_vehicles"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("bid_vehicles"));
    }
    ui::Builder list(f.content, "ListScrollRect");
    list.stretch(0, 0, 0, 0).scrollList(12, {8, 8, 8, 8});
    c->ListScrollRect = list.component<ui::ScrollRect>();
    c->ListContainer = list.content();
    return c;
}

void PopupsController_BidVehicles::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BidVehicles, &PopupsController_BidVehicles::build);
}

// The list and the order's own test both ask this, so what is shown and what is accepted cannot
// drift apart.
bool PopupsController_BidVehicles::Listed(const Vehicle& vehicle) {
    return vehicle.id != 12 && vehicle.id != 13;
}

void PopupsController_BidVehicles::Open() {
    PopulateList();
}

void PopupsController_BidVehicles::ClearList() {
    // The pointers are not owning, so the vector is emptied right after the row objects are
    // destroyed; otherwise the language listener or the next clear would follow dead rows.
    for (Row_Bid_Vehicle* row : rows_)
        scene().destroy(&row->gameObject());
    rows_.clear();
}

void PopupsController_BidVehicles::PopulateList() {
    ClearList();
    DataManager* hub = DataManager::instance();
    // The old rows are gone by now, so without a catalogue the list stays empty rather than stale.
    if (!ListContainer || !hub)
        return;
    for (const std::shared_ptr<const Vehicle>& vehicle : hub->Vehicles) {
        if (!vehicle || !Listed(*vehicle))
            continue;
        Row_Bid_Vehicle* row = Row_Bid_Vehicle::build(ListContainer, vehicle->id);
        // Only rows that were built are kept, which lets the loops over rows_ use each pointer
        // unchecked.
        if (!row)
            continue;
        // OnClickBuy takes the shared pointer by value, so the vehicle outlives the row if closing
        // the popup clears the list during the click.
        row->Set(vehicle, [this](Row_Bid_Vehicle& r) { OnClickBuy(r.vehicle, &r); });
        rows_.push_back(row);
    }
    // The layout is brought up to date with the new rows first, then the list is scrolled.
    ui::LayoutRebuilder::forceRebuild(*ListContainer);
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
}

GameAction PopupsController_BidVehicles::OrderAction(std::shared_ptr<const Vehicle> vehicle) {
    GameAction a("order vehicle " + std::to_string(vehicle ? vehicle->id : 0) + " with diamonds");
    // The conditions are checked from the cheapest to the price; each lambda holds its own share
    // of the vehicle and needs no row.
    a.test = [vehicle] {
        if (!vehicle)
            return ActionCheck::Invalid("no vehicle given");
        if (!Listed(*vehicle))
            return ActionCheck::Invalid(vehicle->name + " is not offered for diamonds");
        const DeliveryManager* clock = DeliveryManager::instance();
        if (!clock || !clock->mTruckManager.get())
            return ActionCheck::Invalid("there is no truck to bring it");
        // OrderWithDiamonds sets this pointer, so a second order is refused for as long as the
        // first one is held there.
        if (clock->VehicleOrderdWithDiamonds)
            return ActionCheck::Invalid("a vehicle ordered with diamonds is already on its way");
        return ActionCheck::Costs({.diamonds = vehicle->DiamondsForOrder});
    };
    a.onShortfall = [vehicle](const ActionCheck& check) {
        if (check.shortfall == Shortfall::Diamonds && vehicle)
            OpenNotEnoughDiamonds(static_cast<float>(vehicle->DiamondsForOrder));
    };
    // The order itself is not kept in the save: a pending order ends with the run, and the
    // vehicle is stored once it is bought from the truck. Only the diamonds are written.
    a.apply = [this, vehicle] {
        if (DeliveryManager* clock = DeliveryManager::instance())
            clock->OrderWithDiamonds(vehicle);
        OnClickClose();
    };
    return a;
}

void PopupsController_BidVehicles::OnClickBuy(std::shared_ptr<const Vehicle> vehicle, Row_Bid_Vehicle*) {
    DataManager* hub = DataManager::instance();
    if (!hub || !vehicle)
        return;
    // A refusal gets no message here, and a shortage of diamonds is answered by onShortfall; only
    // a failed save is logged.
    if (hub->Run(OrderAction(std::move(vehicle))) == ActionOutcome::NotStored)
        log::error("BidVehicles: the diamonds for the order could not be stored; nothing was ordered");
}

void PopupsController_BidVehicles::OnClickClose() {
    if (close_)
        close_();
}

void PopupsController_BidVehicles::OnEnable() {
    // The rows' prices are composed strings, so they are written again by hand when the language
    // changes.
    language_.Listen([this] {
        for (Row_Bid_Vehicle* row : rows_)
            row->ShowTexts();
    });
}

void PopupsController_BidVehicles::OnDisable() {
    // Listening stops before the rows go, so no language change can reach a destroyed row.
    language_.Stop();
    ClearList();
}

GameObject* OpenBidVehicles() {
    return OpenPopup<PopupsController_BidVehicles>("OpenBidVehicles", PopupType::BidVehicles,
                                                   [](PopupsController_BidVehicles& p) { p.Open(); });
}

} // namespace rm
