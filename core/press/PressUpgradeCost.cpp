#include "core/press/PressUpgradeCost.h"

#include "core/model/VehiclePressModel.h"

#include <algorithm>
#include <cstddef>

namespace rm {

PressUpgradeCost PressUpgradeCost::Storage(const VehiclePressModel& model) {
    const auto& prices = VehiclePressModel::prices;
    const auto& currencies = VehiclePressModel::currencies;
    // A level below 0 is never stored; it is read as the first entry rather than out of range.
    const std::size_t level = static_cast<std::size_t>(std::max(model.StorageLevel, 0));
    PressUpgradeCost cost;
    cost.price = level < prices.size() ? prices[level] : prices.back();
    cost.currency = level < currencies.size() ? currencies[level] : currencies.back();
    return cost;
}

PressUpgradeCost PressUpgradeCost::Speed(const VehiclePressModel& model) {
    const auto& prices = VehiclePressModel::pricesPressSpeed;
    const std::size_t level =
        std::min(static_cast<std::size_t>(std::max(model.PressSpeed, 0)), prices.size() - 1);
    return {prices[level], CurrencyType::DOLLAR};
}

} // namespace rm
