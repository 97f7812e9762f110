#pragma once
// A building's price in the currency its level table gives: the cost an upgrade action
// declares to the runner, which alone holds it against the balance.
#include "core/actions/GameAction.h"
#include "core/model/CurrencyType.h"

namespace rm {

inline ActionCost CostIn(CurrencyType currency, int price) {
    ActionCost cost;
    if (currency == CurrencyType::DIAMOND)
        cost.diamonds = price;
    else
        cost.money = static_cast<float>(price);
    return cost;
}

} // namespace rm
