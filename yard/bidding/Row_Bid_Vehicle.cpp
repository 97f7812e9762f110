/*
 * Builds one row of the list and fills it from a vehicle. The widgets are created first with empty
 * labels; Set then supplies the vehicle and the buy callback and writes the texts. ShowTexts can
 * run again at any time, since it reads everything from the vehicle the row still holds.
 */
#include "yard/bidding/Row_Bid_Vehicle.h"

#include "core/model/Vehicle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

Row_Bid_Vehicle* Row_Bid_Vehicle::build(GameObject* parent, int vehicleId) {
    // The id becomes part of the object's name, so vehicle 7 gives Row_Bid_Vehicle7.
    const std::string id = std::to_string(vehicleId);
    ui::Builder face = ui::Builder(parent, "Row_Bid_Vehicle" + id);
    face.layout(-1, 150).panel(skin::kSteelLight, 14);
    GameObject* row = face.get();
    if (!row)
        return nullptr;
    auto* r = row->addComponent<Row_Bid_Vehicle>();
    r->VImage = ui::Builder(row, "VImage")
                    .place(Align::MiddleLeft, 200, 130, 20, 0)
                    .image()
                    .preserveAspect()
                    .component<ui::Image>();
    r->VTitle = skin::bodyLabel(row, "VTitle", "", 38)
                    .place(Align::UpperLeft, 420, 60, 240, -12)
                    .component<ui::Label>();
    // A price and its caption on one line ("Mindestpreis 1500$"): the row has room for one.
    r->MinPrice = skin::bodyLabel(row, "MinPrice", "", 26)
                      .place(Align::LowerLeft, 240, 50, 236, 14)
                      .wrap(false)
                      .autoSize(20)
                      .component<ui::Label>();
    // The lowest price starts at 236 and is 240 wide, ending at 476, so this label at 480 just
    // clears it; widening either means moving the other.
    r->MaxPrice = skin::bodyLabel(row, "MaxPrice", "", 26)
                      .place(Align::LowerLeft, 260, 50, 480, 14)
                      .wrap(false)
                      .autoSize(20)
                      .component<ui::Label>();
    r->VPrice = skin::bodyLabel(row, "VPrice", "", 38)
                    .place(Align::MiddleRight, 150, 60, -290, 0)
                    .component<ui::Label>();
    r->BuyButton = skin::primaryButton(row, "BuyButton", "",
                                       [r] {
                                           // The callback is looked up at the click, not when the
                                           // button is built, because Set assigns it later;
                                           // calling an empty std::function would throw.
                                           if (r->onBuy_)
                                               r->onBuy_(*r);
                                       })
                       .place(Align::MiddleRight, 260, 100, -20, 0)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    return r;
}

void Row_Bid_Vehicle::Set(std::shared_ptr<const Vehicle> shown, std::function<void(Row_Bid_Vehicle&)> onBuy) {
    // The vehicle has to be in place before ShowTexts, which returns at once without one and
    // leaves the labels as they were.
    vehicle = std::move(shown);
    onBuy_ = std::move(onBuy);
    ShowTexts();
    if (VImage)
        VImage->setSprite(vehicle ? vehicle->damaged : "");
}

void Row_Bid_Vehicle::ShowTexts() {
    if (!vehicle)
        return;
    VTitle->setText(vehicle->name);
    // The tag is rich text that the label draws as an icon, so a price of 5 reads as 5 followed by
    // a diamond.
    VPrice->setText(fmt::format("{0} <sprite name=diamond>", vehicle->DiamondsForOrder));
    // fmt's shortest form: 300 stays "300", 1234.5 keeps its half.
    MinPrice->setText(fmt::format("{0} {1}$", Loc("min_price"), vehicle->minPrice));
    MaxPrice->setText(fmt::format("{0} {1}$", Loc("max_price"), vehicle->maxPrice));
}

} // namespace rm
