#pragma once
// A building's upgrade as an action: its price in the currency its level table gives, which the
// runner alone holds against the balance, and the one store that raises the level.
#include "core/actions/CurrencyCost.h"
#include "core/actions/GameAction.h"
#include "core/model/CurrencyType.h"

#include <functional>
#include <string>
#include <utility>

namespace rm {

// `ready` says whether there is a company to upgrade for (false refuses it as invalid);
// `store` raises the stored level and answers whether it did.
inline GameAction UpgradeAction(std::string name, int price, CurrencyType currency,
                                std::function<bool()> ready, std::function<bool()> store) {
    GameAction a(std::move(name));
    a.test = [price, currency, ready = std::move(ready)] {
        if (!ready())
            return ActionCheck::Invalid("there is no company");
        return ActionCheck::Costs(CostIn(currency, price));
    };
    a.write = std::move(store);
    return a;
}

} // namespace rm
