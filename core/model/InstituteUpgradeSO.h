#pragma once
// One repair scanner kind, learned in the repair institute in catalogue order.
#include "core/model/CurrencyType.h"

#include <string>
#include <vector>

namespace rm {

struct InstituteUpgradeSO {
    int id = 0;
    std::string UpgradeName;
    std::string ItemSprite; // "scanner_<id>"
    int LearnPrice = 0;
    CurrencyType LearnPriceCurrency = CurrencyType::DOLLAR;
    int LearnSeconds = 0;
    int EnergyToUse = 0;
    int SecondsToUse = 0;
    // Only entry 0 is read: the price of one more scanner of this kind.
    std::vector<int> BuyPrices;
    std::vector<CurrencyType> BuyPriceCurrencies;
};

} // namespace rm
