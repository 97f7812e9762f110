#include "core/model/VehicleModel.h"

#include "core/model/VehiclePartTable.h"

#include <utility>

namespace rm {

const std::shared_ptr<UnitPartModel>* VehicleModel::PartField(int unitPartTypeId) const {
    const VehiclePart* part = VehiclePartTable::Find(unitPartTypeId);
    return part ? &part->Of(*this) : nullptr;
}

std::shared_ptr<UnitPartModel>* VehicleModel::PartField(int unitPartTypeId) {
    const VehiclePart* part = VehiclePartTable::Find(unitPartTypeId);
    return part ? &part->Of(*this) : nullptr;
}

void VehicleModel::AttachPart(std::shared_ptr<UnitPartModel> part) {
    if (!part)
        return;
    if (auto* field = PartField(part->UnitPartTypeId))
        *field = std::move(part);
}

bool VehicleModel::DetachFinished() const {
    long long sum = 0;
    for (const VehiclePart& type : VehiclePartTable::All()) {
        const auto& part = type.Of(*this);
        if (!part)
            return false;
        sum += part->SecondsToDetach;
    }
    return sum == 0;
}

} // namespace rm
