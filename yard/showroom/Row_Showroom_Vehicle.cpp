/*
 * Turns a shared sale record into one list row and keeps its countdown current. build wires the
 * widgets once, SetData binds a record and draws it through ShowState, and the showroom's tick
 * event then drives OnTimerChanged, which redraws until the time runs out. The connection in
 * timer_ is made only for a record with seconds left, and it is dropped when the row is rebound,
 * disabled or destroyed.
 */
#include "yard/showroom/Row_Showroom_Vehicle.h"

#include "buildings/press/PressRowFace.h"
#include "core/Utils.h"
#include "core/model/ShowroomVehicle.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/scene/GameObject.h"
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

Row_Showroom_Vehicle* Row_Showroom_Vehicle::build(GameObject* parent, int index) {
    const PressRowFace f =
        PressRowFace::build(parent, "Row_Showroom_Vehicle" + std::to_string(index), "timer");
    if (!f.row)
        return nullptr;
    auto* r = f.row->addComponent<Row_Showroom_Vehicle>();
    r->button = f.face;
    r->button->onClick.add([r] {
        // The copy keeps the function alive while it runs, even if it calls SetData on this row
        // and so replaces onClick_. Until SetData has run it is empty and a click does nothing.
        if (auto onClick = r->onClick_)
            onClick(*r);
    });
    r->image = f.VehicleImage;
    r->title = f.VehicleTitle;
    r->timer = f.detail;
    r->profit = skin::bodyLabel(f.row, "profit", "", 36, Align::MiddleRight)
                    .place(Align::MiddleRight, 300, 60, -340, 0)
                    .raycast(false)
                    .component<ui::Label>();
    ui::Builder inner = skin::primaryButton(f.row, "innerButton", "", [r] {
        if (auto onClick = r->onClick_)
            onClick(*r);
    });
    inner.place(Align::MiddleRight, 300, 100, -20, 0);
    r->innerButton = inner.component<ui::Button>();
    if (GameObject* caption = inner.get() ? inner.get()->find("Label") : nullptr)
        r->buttonLabel = caption->getComponent<ui::Label>();
    return r;
}

void Row_Showroom_Vehicle::SetData(std::shared_ptr<ShowroomVehicle> sv,
                                   Event<const ShowroomVehicle&>& timerChanged,
                                   std::function<void(Row_Showroom_Vehicle&)> onClick) {
    showroomVehicle = std::move(sv);
    onClick_ = std::move(onClick);
    // Dropped before the null check, so a reused row stops hearing ticks meant for its former
    // record.
    timer_.reset();
    if (!showroomVehicle)
        return;
    const Vehicle* entry =
        showroomVehicle->vehicleModel ? showroomVehicle->vehicleModel->vehicle.get() : nullptr;
    image->setSprite(entry ? entry->repaired : std::string());
    image->preserveAspect = true;
    title->setText(entry ? entry->name : std::string("?"));
    ShowState();
    if (showroomVehicle->SecondsToSellLeft > 0)
        timer_ = timerChanged.connect([this](const ShowroomVehicle& ticked) { OnTimerChanged(ticked); });
}

// SecondsToSellLeft chooses between countdown and button, SecondsToSell chooses the caption. With
// SecondsToSell 60 and 12 left, the row shows time and price; with 60 and 0 left it offers
// collect; with 0 and 0 it offers sell. Call it only once a record is set.
void Row_Showroom_Vehicle::ShowState() {
    const ShowroomVehicle& sv = *showroomVehicle;
    const bool counting = sv.SecondsToSellLeft > 0;
    timer->gameObject().setActive(counting);
    profit->gameObject().setActive(counting);
    // The shared record counts on in the showroom: the time left as it is now.
    timer->setText(fmt::format("<sprite name=clock>{0}", Utils::FormatSeconds(sv.SecondsToSellLeft)));
    profit->setText(sv.SellPrice > 0 ? fmt::format("<sprite name=dollar>{0}", sv.SellPrice) : std::string());
    innerButton->gameObject().setActive(!counting);
    if (buttonLabel)
        buttonLabel->setText(Loc(sv.SecondsToSell != 0 ? "collect" : "sell"));
}

void Row_Showroom_Vehicle::OnTimerChanged(const ShowroomVehicle& sv) {
    // The event reports the ticks of all counting vehicles, so each row picks out its own by _id.
    if (!showroomVehicle || sv._id != showroomVehicle->_id)
        return;
    showroomVehicle->SecondsToSellLeft = sv.SecondsToSellLeft;
    ShowState();
    if (showroomVehicle->SecondsToSellLeft <= 0)
        timer_.reset();
}

void Row_Showroom_Vehicle::OnDisable() {
    timer_.reset();
}

void Row_Showroom_Vehicle::OnDestroy() {
    timer_.reset();
}

} // namespace rm
