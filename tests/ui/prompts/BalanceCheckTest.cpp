// The one balance check the purchases and upgrades make: enough pays nothing and opens nothing;
// short opens the prompt of that currency with the right numbers, and charges nothing either.
#include "ui/prompts/BalanceCheck.h"

#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PromptsFixture.h"

#include <fmt/format.h>
#include <optional>
#include <string>

using namespace rm;
using namespace rm::test;

namespace {

struct BalanceCase {
    const char* name;
    CurrencyType currency;
    float money;
    int diamonds;
    int price;
    bool canPay;
};

class BalanceCheck : public PromptsFixture, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceCheck, PaysNothingAndPromptsOnlyWhenShort) {
    const BalanceCase c = GetParam();
    company().Money = c.money;
    SetDiamonds(c.diamonds);

    EXPECT_EQ(CanPay(c.currency, c.price), c.canPay);

    EXPECT_EQ(company().Money, c.money);
    EXPECT_EQ(player().GetDiamonds(), c.diamonds);
    const bool dollars = c.currency == CurrencyType::DOLLAR;
    EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughMoney), !c.canPay && dollars);
    EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughDiamonds), !c.canPay && !dollars);
    if (c.canPay)
        return;
    if (dollars) {
        auto* prompt = Shown<PopupController_NotEnoughMoney>(PopupType::NotEnoughMoney);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->CostMoney->text(), fmt::format("Cost ${:.2f}", static_cast<float>(c.price)));
        EXPECT_EQ(prompt->YourMoney->text(), fmt::format("You have ${:.2f}", c.money));
    } else {
        auto* prompt = Shown<PopupController_NotEnoughDiamonds>(PopupType::NotEnoughDiamonds);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->CostDiamonds->text(), fmt::format("Cost <sprite name=diamond>{}", c.price));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceCheck,
    ::testing::Values(BalanceCase{"DollarsExactlyEnough", CurrencyType::DOLLAR, 1000, 0, 1000, true},
                      BalanceCase{"DollarsShortByACent", CurrencyType::DOLLAR, 999.99f, 50, 1000, false},
                      // Diamonds never stand in for dollars, nor dollars for diamonds.
                      BalanceCase{"DiamondsExactlyEnough", CurrencyType::DIAMOND, 0, 15, 15, true},
                      BalanceCase{"DiamondsShortByOne", CurrencyType::DIAMOND, 1e6f, 14, 15, false},
                      BalanceCase{"FreeWithNothing", CurrencyType::DOLLAR, 0, 0, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PromptsFixture, ABalanceCheckWithItsOwnDollarPromptOpensThatInstead) {
    company().Money = 10;
    std::optional<float> asked;
    EXPECT_FALSE(CanPay(CurrencyType::DOLLAR, 60, [&](float price) { asked = price; }));
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(*asked, 60.f);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughMoney));
}

} // namespace
