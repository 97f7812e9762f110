#include "buildings/press/Row_Vehicle_For_PressJob.h"

#include "buildings/press/PressRowFace.h"
#include "core/Utils.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

Row_Vehicle_For_PressJob* Row_Vehicle_For_PressJob::build(GameObject* parent, int index) {
    const PressRowFace f =
        PressRowFace::build(parent, "Row_Vehicle_For_PressJob" + std::to_string(index), "VehicleTime");
    if (!f.row)
        return nullptr;
    GameObject* row = f.row;
    auto* r = row->addComponent<Row_Vehicle_For_PressJob>();
    r->AddButton = f.face;
    r->AddButton->onClick.add([r] { r->Add(); });
    r->VehicleImage = f.VehicleImage;
    r->VehicleTitle = f.VehicleTitle;
    r->VehicleTime = f.detail;
    r->AddButtonInner = skin::primaryButton(row, "AddButtonInner", "", [r] { r->Add(); })
                            .place(Align::MiddleRight, 300, 100, -20, 0)
                            .with(Localised("add_to_press"))
                            .component<ui::Button>();
    return r;
}

void Row_Vehicle_For_PressJob::SetData(
    std::shared_ptr<VehiclePress_Vehicle> v, const VehiclePressModel& press,
    std::function<void(const std::shared_ptr<VehiclePress_Vehicle>&)> onAdd) {
    vehiclePress_Vehicle = std::move(v);
    onAdd_ = std::move(onAdd);
    const VehicleModel* vehicle = vehiclePress_Vehicle ? vehiclePress_Vehicle->vehicleModel.get() : nullptr;
    const Vehicle* entry = vehicle ? vehicle->vehicle.get() : nullptr;
    // A vehicle the catalogue no longer knows presses with the authored defaults, as the job
    // itself will.
    const int seconds =
        press.GetJobSeconds(entry ? entry->PressDurationSeconds : Vehicle{}.PressDurationSeconds);
    VehicleTitle->setText(entry ? entry->name : std::string("?"));
    VehicleTime->setText(fmt::format("<sprite name=clock>{0}", Utils::FormatSeconds(seconds)));
    VehicleImage->setSprite(entry ? entry->damaged_body : std::string());
    VehicleImage->preserveAspect = true;
}

void Row_Vehicle_For_PressJob::Add() {
    // Taken by value: starting the job refills the list, which destroys this row.
    auto onAdd = onAdd_;
    auto v = vehiclePress_Vehicle;
    if (onAdd && v)
        onAdd(v);
}

} // namespace rm
