#include "buildings/sellparts/Row_SellParts_VehicleList.h"

#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

Row_SellParts_VehicleList* Row_SellParts_VehicleList::build(GameObject* parent) {
    // The row's own background is the inner select button: a press anywhere on it chooses.
    ui::Builder row(parent, "Row_SellParts_VehicleList");
    row.layout(-1, kHeight).panel(skin::kSteelLight, 16).button();
    if (!row.get())
        return nullptr;
    auto* r = row.get()->addComponent<Row_SellParts_VehicleList>();
    r->SelectButtonInner = row.component<ui::Button>();
    row.get()->setName("SelectButtonInner");
    r->VehicleImage = ui::Builder(row, "VehicleImage")
                          .place(Align::MiddleLeft, 240, 130, 20, 0)
                          .image()
                          .preserveAspect()
                          .raycast(false)
                          .component<ui::Image>();
    r->VehicleTitle = ui::Builder(row, "VehicleTitle")
                          .place(Align::MiddleLeft, 560, 70, 290, 22)
                          .label("", 44, Align::MiddleLeft)
                          .bold()
                          .color(skin::kOffWhite)
                          .component<ui::Label>();
    r->PartsCounter = ui::Builder(row, "PartsCounter")
                          .place(Align::MiddleLeft, 560, 60, 290, -34)
                          .label("", 38, Align::MiddleLeft)
                          .color(skin::kYellow)
                          .component<ui::Label>();
    r->SelectButton = skin::primaryButton(row, "SelectButton", "")
                          .place(Align::MiddleRight, 280, 100, -24, 0)
                          .with(Localised("select"))
                          .component<ui::Button>();
    return r;
}

int Row_SellParts_VehicleList::SoldParts(const VehicleModel& vm) {
    int sold = 0;
    for (const VehiclePart& type : VehiclePartTable::All())
        if (const auto& part = type.Of(vm); type.SoldAsPart() && part && part->UnitPartSellPrice > 0)
            ++sold;
    return sold;
}

void Row_SellParts_VehicleList::SetVehicle(
    std::shared_ptr<VehicleModel> vm,
    const std::function<void(const std::shared_ptr<VehicleModel>&)>& onSelect) {
    vehicleModel = std::move(vm);
    const Vehicle* entry = vehicleModel ? vehicleModel->vehicle.get() : nullptr;
    VehicleTitle->setText(entry ? entry->name : std::string());
    VehicleImage->setSprite(entry ? entry->damaged : std::string());
    VehicleImage->preserveAspect = true;
    // A plain rectangle would stand where the picture of a vehicle the catalogue lost was.
    VehicleImage->gameObject().setActive(entry && !entry->damaged.empty());
    PartsCounter->setText(fmt::format("{0}/6", vehicleModel ? SoldParts(*vehicleModel) : 0));
    for (ui::Button* button : {SelectButton, SelectButtonInner}) {
        button->onClick.clear();
        button->onClick.add([onSelect, vm = vehicleModel] {
            if (onSelect)
                onSelect(vm);
        });
    }
}

} // namespace rm
