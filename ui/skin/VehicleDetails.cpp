#include "ui/skin/VehicleDetails.h"

#include "core/Utils.h"
#include "core/dismantling/DismantlingRules.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm::skin {

using ui::Align;

namespace {

ui::Image* picture(GameObject* parent, std::string name, float dx) {
    return ui::Builder(parent, std::move(name))
        .place(Align::UpperCenter, 360, 190, dx, -10)
        .image()
        .preserveAspect()
        .component<ui::Image>();
}

} // namespace

VehicleDetails VehicleDetails::build(GameObject* content, const Names& names) {
    VehicleDetails d;
    if (!content)
        return d;
    d.vehicleImage = picture(content, "VehicleImage", -400);
    d.detachedVehicleImage = picture(content, "DetachedVehicleImage", 0);
    d.repairedVehicleImage = picture(content, "RepairedVehicleImage", 400);

    GameObject* list =
        ui::Builder(content, "Details").place(Align::UpperCenter, 1100, 376, 0, -214).vertical(4).get();
    const auto row = [list](std::string name, LocalisedString key) {
        Row r = labelledRow(list, std::move(name), "");
        if (r.caption)
            LocaliseLabel(&r.caption->gameObject(), std::move(key));
        return r.value;
    };
    d.price = row("VehiclePrice", LocalisedString("buy_price"));
    d.maxSellPrice = row("VehicleMaxSellPrice", LocalisedString("max_sell_price"));
    d.repairedMaxPrice = row("RepairedMaxPrice", LocalisedString("repaired_max_price"));
    d.processingTime = row(names.processingTime, LocalisedString("processing_time"));
    d.energyNeeded = row(names.energyNeeded, LocalisedString("energy_needed"));

    GameObject* starRow = ui::Builder(content, "Stars").place(Align::LowerLeft, 260, 80, 40, 4).get();
    for (std::size_t i = 0; i < d.stars.size(); ++i)
        d.stars[i] = ui::Builder(starRow, "Star" + std::to_string(i + 1))
                         .place(Align::MiddleLeft, 76, 76, static_cast<float>(i) * 86, 0)
                         .image(kDefaultStar)
                         .preserveAspect()
                         .component<ui::Image>();
    return d;
}

const Vehicle& VehicleDetails::entryOf(const VehicleModel* model) {
    static const Vehicle kNoEntry;
    return model && model->vehicle ? *model->vehicle : kNoEntry;
}

const Vehicle& VehicleDetails::show(const VehicleModel* model, int Vehicle::*neededLevel) const {
    const Vehicle& v = entryOf(model);
    const auto text = [](ui::Label* l, const std::string& s) {
        if (l)
            l->setText(s);
    };
    const auto sprite = [](ui::Image* i, const std::string& s) {
        if (i)
            i->setSprite(s);
    };
    text(price, fmt::format("${0:.2f}", model ? model->BuyPrice : 0.f));
    text(maxSellPrice, fmt::format("${0}", v.maxPrice));
    // What the parts really take together, not the vehicle's base time they are shares of.
    text(processingTime, Utils::FormatSeconds(DismantlingRules::TotalDurationSeconds(v)));
    text(energyNeeded, std::to_string(v.EnergyToDetach));
    text(repairedMaxPrice, fmt::format("${0:.2f}", v.maxPrice * kRepairedPriceFactor));
    sprite(vehicleImage, v.damaged);
    sprite(detachedVehicleImage, v.damaged_body);
    sprite(repairedVehicleImage, v.repaired);

    const int level = neededLevel ? v.*neededLevel : 0;
    sprite(stars[0], kFullStar);
    sprite(stars[1], level != 0 ? kFullStar : kDefaultStar);
    sprite(stars[2], level != 0 && level != 1 ? kFullStar : kDefaultStar);
    return v;
}

} // namespace rm::skin
