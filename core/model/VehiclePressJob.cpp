#include "core/model/VehiclePressJob.h"

#include "core/Utils.h"
#include "core/model/VehicleModel.h"

namespace rm {

VehiclePressJob::VehiclePressJob() : QueryDate(Utils::GetNow()) {}

} // namespace rm
