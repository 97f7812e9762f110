#include "ui/prompts/BalanceCheck.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"

namespace rm {

bool CanPay(CurrencyType currency, int price, const std::function<void(float)>& noMoney) {
    if (currency == CurrencyType::DOLLAR) {
        const DataManager* hub = DataManager::instance();
        const float money = hub && hub->company ? hub->company->Money : 0.f;
        if (money >= static_cast<float>(price))
            return true;
        if (noMoney)
            noMoney(static_cast<float>(price));
        else
            OpenNotEnoughMoney(money, static_cast<float>(price));
        return false;
    }
    const PlayerData* player = PlayerData::instance();
    if (player && player->GetDiamonds() >= price)
        return true;
    OpenNotEnoughDiamonds(static_cast<float>(price));
    return false;
}

} // namespace rm
