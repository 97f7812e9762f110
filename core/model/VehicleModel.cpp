#include "core/model/VehicleModel.h"

#include <utility>

namespace rm {

const std::shared_ptr<UnitPartModel>* VehicleModel::PartField(int unitPartTypeId) const {
    switch (unitPartTypeId) {
    case 1:
        return &engine;
    case 2:
        return &battery;
    case 3:
        return &rims;
    case 4:
        return &brakes;
    case 5:
        return &windows;
    case 6:
        return &fluid;
    case 7:
        return &body;
    default:
        return nullptr;
    }
}

std::shared_ptr<UnitPartModel>* VehicleModel::PartField(int unitPartTypeId) {
    return const_cast<std::shared_ptr<UnitPartModel>*>(std::as_const(*this).PartField(unitPartTypeId));
}

void VehicleModel::AttachPart(std::shared_ptr<UnitPartModel> part) {
    if (!part)
        return;
    if (auto* field = PartField(part->UnitPartTypeId))
        *field = std::move(part);
}

bool VehicleModel::DetachFinished() const {
    long long sum = 0;
    for (int type = 1; type <= 7; ++type) {
        const auto& part = *PartField(type);
        if (!part)
            return false;
        sum += part->SecondsToDetach;
    }
    return sum == 0;
}

} // namespace rm
