// The not-enough-money and not-enough-diamonds prompts through the hub and their real templates:
// the numbers they write, the shortfall colours, what each button does, and the rewarded video
// that closes the gap while the prompt is open.
#include "core/actions/CurrencyCost.h"
#include "core/actions/GameAction.h"
#include "engine/ui/Label.h"
#include "support/Require.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/prompts/PromptsFixture.h"
#include "ui/skin/Palette.h"
#include "ui/world/BaseController.h"

#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class ShortfallPrompts : public PromptsFixture {};

// A building that counts the taps the prompt makes for the player.
class CountingBuilding : public ui::BaseController {
  public:
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

TEST(PromptFormat, MoneyHasTwoDecimalsWithHalvesAwayFromZero) {
    const std::vector<std::tuple<double, const char*>> cases{
        {12.5, "12.50"}, {20, "20.00"},
        {7.5, "7.50"},   {-7.5, "-7.50"},
        {0.125, "0.13"}, {-0.125, "-0.13"},
        {1.005, "1.01"}, {99.995, "100.00"},
        {0.004, "0.00"}, {-0.001, "0.00"},
        {0.005, "0.01"}, {1234567.891, "1234567.89"},
        {0, "0.00"},     {1e20, "100000000000000000000.00"},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(prompts::TwoDecimals(value), expected) << value;
}

TEST(PromptFormat, NumbersInTheirPlainShortestForm) {
    EXPECT_EQ(prompts::PlainNumber(12.0), "12");
    EXPECT_EQ(prompts::PlainNumber(2.5f), "2.5");
    EXPECT_EQ(prompts::PlainNumber(0.1f), "0.1");
    EXPECT_EQ(prompts::PlainNumber(-3.0), "-3");
}

TEST(PromptFormat, ATranslationThatIsNoFormatIsShownAsWritten) {
    LogCapture log;
    EXPECT_EQ(prompts::FormatText("Step {0}", 3), "Step 3");
    EXPECT_EQ(prompts::FormatText("{{braces}}"), "{braces}");
    EXPECT_EQ(prompts::FormatText("Step {1}", 3), "Step {1}");
    EXPECT_EQ(prompts::FormatText("broken {"), "broken {");
    EXPECT_EQ(log.count("not a usable format"), 2u);
}

TEST_F(ShortfallPrompts, NotEnoughMoneyShowsBalanceCostAndShortfallInTwoDecimals) {
    GameObject* root = OpenNotEnoughMoney(12.5, 20);
    ASSERT_NE(root, nullptr);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughMoney>(),
                                "PopupController_NotEnoughMoney");
    EXPECT_EQ(c->YourMoney->text(), "You have $12.50");
    EXPECT_EQ(c->CostMoney->text(), "Cost $20.00");
    EXPECT_EQ(c->MissingMoney->text(), "Missing $7.50");
    EXPECT_EQ(c->YourMoney->color, skin::kShort);
    EXPECT_EQ(c->MissingMoney->color, skin::kShort);

    // Cached: a second open refreshes the same popup.
    EXPECT_EQ(OpenNotEnoughMoney(1234.5, 1234.5f), root);
    EXPECT_EQ(c->YourMoney->text(), "You have $1234.50");
    EXPECT_EQ(c->MissingMoney->text(), "Missing $0.00");
    EXPECT_EQ(c->YourMoney->color, skin::kEnough);
    EXPECT_EQ(c->MissingMoney->color, skin::kEnough);
}

TEST_F(ShortfallPrompts, NotEnoughMoneyGoesToTheExchangeOrCloses) {
    GameObject* root = OpenNotEnoughMoney(10, 60);
    Frame();
    Press(root, "ButtonConvertDiamonds");
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughMoney));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::ConvertDiamonds));

    OpenNotEnoughMoney(10, 60);
    Press(root, "ButtonCancel");
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughMoney));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::ConvertDiamonds));
}

TEST_F(ShortfallPrompts, SellPartsClosesEveryPopupButTheTutorialAndTapsThePartsSales) {
    GameObject* building =
        scene->createObject(std::string(PopupController_NotEnoughMoney::kSellVehiclePartsObject));
    auto* sales = building->addComponent<CountingBuilding>();
    popups->OpenTutorial(3);
    OpenConvertDiamonds();
    GameObject* root = OpenNotEnoughMoney(10, 60);
    Frame();

    Press(root, "SellVehiclesParts");
    EXPECT_EQ(sales->clicks, 1);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_TRUE(popups->IsTutorialShown());
}

TEST_F(ShortfallPrompts, SellPartsWithoutABuildingOnlyClosesThePopups) {
    LogCapture log;
    GameObject* root = OpenNotEnoughMoney(10, 60);
    Frame();
    Press(root, "SellVehiclesParts");
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_TRUE(log.contains("no parts-sales building"));
}

TEST_F(ShortfallPrompts, NotEnoughDiamondsShowsPlainNumbers) {
    SetDiamonds(12);
    GameObject* root = OpenNotEnoughDiamonds(20);
    ASSERT_NE(root, nullptr);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughDiamonds>(),
                                "the PopupController_NotEnoughDiamonds");
    EXPECT_EQ(c->YourDiamonds->text(), "You have <sprite name=diamond>12");
    EXPECT_EQ(c->CostDiamonds->text(), "Cost <sprite name=diamond>20");
    EXPECT_EQ(c->MissingDiamonds->text(), "Missing <sprite name=diamond>8");
    EXPECT_EQ(c->MissingDiamonds->color, skin::kShort);

    OpenNotEnoughDiamonds(14.5f);
    EXPECT_EQ(c->CostDiamonds->text(), "Cost <sprite name=diamond>14.5");
    EXPECT_EQ(c->MissingDiamonds->text(), "Missing <sprite name=diamond>2.5");
}

TEST_F(ShortfallPrompts, AVideoWatchedWhileOpenClosesTheGapByOneDiamond) {
    SetDiamonds(12);
    GameObject* root = OpenNotEnoughDiamonds(13);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughDiamonds>(),
                                "the PopupController_NotEnoughDiamonds");
    Frame();
    EXPECT_FALSE(c->WatchRewardButton->interactable());
    EXPECT_EQ(ads.refetches, 1); // none was ready when it opened

    ads.BecomeReady();
    Press(root, "WatchRewardButton");
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(ads.lastItem, 1);
    EXPECT_FALSE(c->WatchRewardButton->interactable());

    ads.Grant(*hub);
    EXPECT_EQ(player().diamonds, 13); // credited once, by the advertising component
    EXPECT_EQ(c->YourDiamonds->text(), "You have <sprite name=diamond>13");
    EXPECT_EQ(c->MissingDiamonds->text(), "Missing <sprite name=diamond>0");
    EXPECT_EQ(c->MissingDiamonds->color, skin::kEnough);
    EXPECT_EQ(ads.refetches, 2); // the next one is asked for
}

TEST_F(ShortfallPrompts, ARefusedOrFailedVideoGrantsNothing) {
    SetDiamonds(2);
    GameObject* root = OpenNotEnoughDiamonds(5);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughDiamonds>(),
                                "the PopupController_NotEnoughDiamonds");
    Frame();
    ads.BecomeReady();
    Press(root, "WatchRewardButton");
    ads.Refuse();
    EXPECT_EQ(player().diamonds, 2);
    EXPECT_EQ(c->YourDiamonds->text(), "You have <sprite name=diamond>2");
    EXPECT_EQ(c->MissingDiamonds->text(), "Missing <sprite name=diamond>3");
}

TEST_F(ShortfallPrompts, AHiddenPromptStopsListeningToTheAdvertising) {
    GameObject* root = OpenNotEnoughDiamonds(5);
    Frame();
    EXPECT_EQ(ads.status.count(), 1u);
    EXPECT_EQ(ads.granted.count(), 1u);
    Press(root, "ButtonCancel");
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(ads.status.count(), 0u);
    EXPECT_EQ(ads.granted.count(), 0u);

    // Shown again with an advertisement ready: usable at once, nothing asked for.
    ads.ready = true;
    const int refetches = ads.refetches;
    OpenNotEnoughDiamonds(5);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughDiamonds>(),
                                "the PopupController_NotEnoughDiamonds");
    EXPECT_TRUE(c->WatchRewardButton->interactable());
    EXPECT_EQ(ads.refetches, refetches);
}

TEST_F(ShortfallPrompts, WithoutAdvertisingTheWatchButtonStaysUnusable) {
    scene->setService<RewardedAds>(nullptr);
    GameObject* root = OpenNotEnoughDiamonds(5);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughDiamonds>(),
                                "the PopupController_NotEnoughDiamonds");
    Frame();
    EXPECT_FALSE(c->WatchRewardButton->interactable());
    c->OnClickWatchPromoVideo(); // pressed anyway (a script): nothing happens
    EXPECT_EQ(ads.shown, 0);
}

// A price held against the balances by the action runner's test pass, with the prompts the
// interface installs for its shortfalls: enough takes nothing in the test and opens nothing;
// short opens the prompt of that currency with the right numbers, and the run takes nothing.
struct PriceCase {
    const char* name;
    CurrencyType currency;
    float money;
    int diamonds;
    int price;
    bool allowed;
};

class RunnerPricePrompts : public PromptsFixture, public ::testing::WithParamInterface<PriceCase> {
  protected:
    static GameAction Priced(CurrencyType currency, int price) {
        GameAction a("a priced test action");
        a.test = [currency, price] { return ActionCheck::Costs(CostIn(currency, price)); };
        return a;
    }
};

TEST_P(RunnerPricePrompts, TestsWithoutTakingAndPromptsOnlyWhenShort) {
    const PriceCase c = GetParam();
    company().Money = c.money;
    SetDiamonds(c.diamonds);

    EXPECT_EQ(hub->Test(Priced(c.currency, c.price)).Allowed(), c.allowed);
    EXPECT_EQ(company().Money, c.money);
    EXPECT_EQ(player().GetDiamonds(), c.diamonds);
    EXPECT_FALSE(popups->IsAnyPopupActive()) << "the test pass opens nothing";
    if (c.allowed)
        return;

    EXPECT_EQ(hub->Run(Priced(c.currency, c.price)), ActionOutcome::Short);
    EXPECT_EQ(company().Money, c.money);
    EXPECT_EQ(player().GetDiamonds(), c.diamonds);
    const bool dollars = c.currency == CurrencyType::DOLLAR;
    EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughMoney), dollars);
    EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughDiamonds), !dollars);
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
    Cases, RunnerPricePrompts,
    ::testing::Values(PriceCase{"DollarsExactlyEnough", CurrencyType::DOLLAR, 1000, 0, 1000, true},
                      PriceCase{"DollarsShortByACent", CurrencyType::DOLLAR, 999.99f, 50, 1000, false},
                      // Diamonds never stand in for dollars, nor dollars for diamonds.
                      PriceCase{"DiamondsExactlyEnough", CurrencyType::DIAMOND, 0, 15, 15, true},
                      PriceCase{"DiamondsShortByOne", CurrencyType::DIAMOND, 1e6f, 14, 15, false},
                      PriceCase{"FreeWithNothing", CurrencyType::DOLLAR, 0, 0, 0, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShortfallPrompts, AnActionWithItsOwnDollarPromptOpensThatInstead) {
    company().Money = 10;
    std::optional<float> asked;
    GameAction a("an upgrade with a prompt of its own");
    a.test = [] { return ActionCheck::Costs(CostIn(CurrencyType::DOLLAR, 60)); };
    a.onShortfall = [&](const ActionCheck& check) { asked = check.cost.money; };
    EXPECT_EQ(hub->Run(a), ActionOutcome::Short);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(*asked, 60.f);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughMoney));
}

} // namespace
