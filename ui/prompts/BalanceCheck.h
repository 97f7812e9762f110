#pragma once
// The one balance check every purchase and upgrade makes before it charges anything: the
// price against the company's money or the player's diamonds, and when it does not reach, the
// prompt for that currency, so the player always learns what is missing the same way.
#include "core/model/CurrencyType.h"

#include <functional>

namespace rm {

// True when the company can pay `price` in `currency`; nothing is charged. Otherwise false,
// after opening the not-enough-money prompt with the money and the price (or handing the price
// to `noMoney` when the caller has its own dollar prompt) or the not-enough-diamonds prompt
// with the price. Without a company or player data there is nothing to pay with: the prompt
// opens with a balance of 0.
bool CanPay(CurrencyType currency, int price, const std::function<void(float)>& noMoney = {});

} // namespace rm
