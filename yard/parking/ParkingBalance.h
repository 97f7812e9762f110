#pragma once
// The balance check before any spot purchase or upgrade: the price against the money or the
// diamonds, with the right prompt when it does not reach.
#include "core/model/CurrencyType.h"

#include <functional>

namespace rm {

// True when the company can pay `price` in `currency`. Otherwise false, after handing a dollar
// price to `noMoney` (the not-enough-money prompt unless the caller says otherwise) or opening
// the not-enough-diamonds prompt.
bool CanPay(CurrencyType currency, int price, const std::function<void(float)>& noMoney = {});

} // namespace rm
