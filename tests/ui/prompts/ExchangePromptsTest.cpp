// The diamond exchanges: diamonds for money on the five offers of the exchange, diamonds for
// energy on the eight offers of the energy prompt, which shows only the offers that fit under
// the level's cap. Each offer is pressed on its own button of the real template.
#include "core/persistence/DbManager.h"
#include "engine/ui/Label.h"
#include "support/CaseName.h"
#include "support/Require.h"
#include "support/SaveRefusal.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughEnergy.h"
#include "ui/prompts/PromptsFixture.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class ExchangePrompts : public PromptsFixture {
  protected:
    // The offer buttons of the energy prompt that are on show, by the energy they give.
    std::vector<int> ShownEnergyOffers(PopupController_NotEnoughEnergy& c) {
        std::vector<int> shown;
        for (size_t i = 0; i < c.Buttons.size(); ++i)
            if (c.Buttons[i]->gameObject().activeSelf())
                shown.push_back(c.energyValues[i]);
        return shown;
    }
    float StoredMoney() { return hub->dbManager->GetCompany(1)->Money; }
    int FileDiamonds() { return test::Balances::Of(*hub, dir.path()).fileDiamonds; }
};

using Offer = PopupController_ConvertDiamonds::Offer;

class MoneyOffers : public ExchangePrompts, public ::testing::WithParamInterface<Offer> {};

TEST_P(MoneyOffers, AnOfferAtExactlyTheBalanceTakesEveryDiamondAndPaysItsMoney) {
    const Offer offer = GetParam();
    SetDiamonds(offer.diamonds);
    const float money = company().Money;
    GameObject* root = OpenConvertDiamonds();
    Frame();
    Press(root, fmt::format("ButtonConvert{}", offer.diamonds).c_str());
    EXPECT_EQ(player().diamonds, 0);
    EXPECT_FLOAT_EQ(company().Money, money + static_cast<float>(offer.money));
    EXPECT_FLOAT_EQ(StoredMoney(), money + static_cast<float>(offer.money));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(TextOf(root, "LabelDiamonds"), "You have <sprite name=diamond>0");
}

TEST_P(MoneyOffers, OneDiamondShortTakesNothingAndShowsTheShortfall) {
    const Offer offer = GetParam();
    SetDiamonds(offer.diamonds - 1);
    const float money = company().Money;
    GameObject* root = OpenConvertDiamonds();
    Frame();
    Press(root, fmt::format("ButtonConvert{}", offer.diamonds).c_str());
    EXPECT_EQ(player().diamonds, offer.diamonds - 1);
    EXPECT_FLOAT_EQ(company().Money, money);
    auto* shortfall = Shown<PopupController_NotEnoughDiamonds>(PopupType::NotEnoughDiamonds);
    ASSERT_NE(shortfall, nullptr);
    EXPECT_FLOAT_EQ(shortfall->_costD, static_cast<float>(offer.diamonds));
    EXPECT_EQ(shortfall->MissingDiamonds->text(), "Missing <sprite name=diamond>1");
    // Above the exchange, which stays open behind it.
    EXPECT_TRUE(popups->IsPopupActive(PopupType::ConvertDiamonds));
    EXPECT_GT(shortfall->gameObject().siblingIndex(), root->siblingIndex());
}

INSTANTIATE_TEST_SUITE_P(Exchange, MoneyOffers, ::testing::ValuesIn(PopupController_ConvertDiamonds::kOffers),
                         [](const auto& tp) { return fmt::format("Diamonds{}", tp.param.diamonds); });

TEST_F(ExchangePrompts, TheFiftyDiamondOfferFromFiftyLeavesNoneAndThreeThousandMore) {
    SetDiamonds(50);
    const float money = company().Money;
    OpenConvertDiamonds()->getComponent<PopupController_ConvertDiamonds>()->OnClickConvert(50);
    EXPECT_EQ(player().diamonds, 0);
    EXPECT_FLOAT_EQ(company().Money, money + 3000);
}

TEST_F(ExchangePrompts, AmountsOffTheTableTakeNothing) {
    SetDiamonds(40);
    const float money = company().Money;
    auto* c = OpenConvertDiamonds()->getComponent<PopupController_ConvertDiamonds>();
    LogCapture log;
    for (int amount : {0, -5, 7})
        c->OnClickConvert(amount);
    EXPECT_EQ(player().diamonds, 40);
    EXPECT_FLOAT_EQ(company().Money, money);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(log.count("is not an offer"), 1u); // zero and below are no request at all
}

constexpr const char* kFull = "Your energy is full.";
constexpr const char* kNearlyFull = "Your energy is nearly full: no offer fits.";

struct FitCase {
    int energy;
    int level; // 1: cap 100, 2: cap 160
    std::vector<int> shown;
    // What the label says when no offer is shown: "full" only at the cap.
    const char* text = nullptr;
};

class EnergyOffersShown : public ExchangePrompts, public ::testing::WithParamInterface<FitCase> {};

TEST_P(EnergyOffersShown, OnlyOffersThatFitUnderTheCapAreShown) {
    company().Level = GetParam().level;
    company().Energy = GetParam().energy;
    GameObject* root = OpenNotEnoughEnergy();
    ASSERT_NE(root, nullptr);
    auto* c = rm::test::Require(root->getComponent<PopupController_NotEnoughEnergy>(),
                                "PopupController_NotEnoughEnergy");
    ASSERT_EQ(c->Buttons.size(), 8u);
    EXPECT_EQ(ShownEnergyOffers(*c), GetParam().shown);
    EXPECT_EQ(c->LabelEnergyFull->gameObject().activeSelf(), GetParam().shown.empty());
    if (GetParam().text) {
        EXPECT_EQ(c->LabelEnergyFull->text(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Exchange, EnergyOffersShown,
                         ::testing::Values(FitCase{95, 1, {}, kNearlyFull}, FitCase{0, 2, {30, 50, 100, 150}},
                                           FitCase{0, 1, {30, 50, 100}}, FitCase{70, 1, {30}},
                                           FitCase{71, 1, {}, kNearlyFull},
                                           FitCase{10, 2, {30, 50, 100, 150}}, FitCase{11, 2, {30, 50, 100}},
                                           FitCase{99, 1, {}, kNearlyFull}, FitCase{100, 1, {}, kFull},
                                           FitCase{131, 2, {}, kNearlyFull}, FitCase{160, 2, {}, kFull}),
                         [](const auto& i) {
                             return test::CaseName("Energy", i.param.energy, "Level", i.param.level);
                         });

TEST_F(ExchangePrompts, EnergyOffersFollowTheEnergyWhileOpen) {
    company().Energy = 0;
    GameObject* root = OpenNotEnoughEnergy();
    auto* c = root->getComponent<PopupController_NotEnoughEnergy>();
    Frame();
    EXPECT_EQ(TextOf(root, "LabelEnergy"), "You have <sprite name=energy>0/100");
    hub->SetEnergy(60); // a refill step, a bonus: the shown offers follow
    EXPECT_EQ(ShownEnergyOffers(*c), (std::vector<int>{30}));
    EXPECT_EQ(TextOf(root, "LabelEnergy"), "You have <sprite name=energy>60/100");
}

TEST_F(ExchangePrompts, ThreeDiamondsForEnergyAtExactlyThreeSucceeds) {
    SetDiamonds(3);
    company().Energy = 10;
    GameObject* root = OpenNotEnoughEnergy();
    Frame();
    Press(root, "ButtonOffer0");
    EXPECT_EQ(player().diamonds, 0);
    EXPECT_EQ(company().Energy, 40);
    EXPECT_EQ(hub->dbManager->GetCompany(1)->Energy, 40);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
}

TEST_F(ExchangePrompts, EveryEnergyButtonCarriesItsOffer) {
    company().Level = 2;
    for (size_t i = 0; i < PopupController_NotEnoughEnergy::kOffers.size(); ++i) {
        const auto offer = PopupController_NotEnoughEnergy::kOffers[i];
        SetDiamonds(offer.diamonds);
        company().Energy = 0;
        auto* c = rm::test::Require(OpenNotEnoughEnergy()->getComponent<PopupController_NotEnoughEnergy>(),
                                    "PopupController_NotEnoughEnergy");
        c->Buttons[i]->onClick.invoke(); // hidden or not: what the button is bound to
        EXPECT_EQ(player().diamonds, 0) << i;
        EXPECT_EQ(company().Energy, std::min(offer.energy, 160)) << i; // SetEnergy caps
    }
}

TEST_F(ExchangePrompts, EnergyWithTooFewDiamondsTakesNothing) {
    SetDiamonds(4);
    company().Energy = 0;
    GameObject* root = OpenNotEnoughEnergy();
    Frame();
    Press(root, "ButtonOffer1"); // 5 diamonds
    EXPECT_EQ(player().diamonds, 4);
    EXPECT_EQ(company().Energy, 0);
    auto* shortfall = Shown<PopupController_NotEnoughDiamonds>(PopupType::NotEnoughDiamonds);
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->CostDiamonds->text(), "Cost <sprite name=diamond>5");
    EXPECT_EQ(shortfall->MissingDiamonds->text(), "Missing <sprite name=diamond>1");
}

TEST_F(ExchangePrompts, BothExchangesOfferTheVideo) {
    for (GameObject* root : {OpenConvertDiamonds(), OpenNotEnoughEnergy()}) {
        Frame();
        ads.BecomeReady();
        Press(root, "WatchRewardButton");
        ads.Grant(*hub);
    }
    EXPECT_EQ(ads.shown, 2);
    EXPECT_EQ(player().diamonds, 52);
    EXPECT_EQ(TextOf(popups->GetPopup(PopupType::ConvertDiamonds), "LabelDiamonds"),
              "You have <sprite name=diamond>52");
}

// The balance line is composed by code, not a fixed-key label: it must still follow a language
// change while the exchange is open.
TEST_F(ExchangePrompts, TheBalanceLineFollowsALanguageChangeWhileOpen) {
    GameObject* root = OpenConvertDiamonds();
    Frame();
    ASSERT_EQ(TextOf(root, "LabelDiamonds"), "You have <sprite name=diamond>50");
    ASSERT_TRUE(LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana));
    EXPECT_EQ(TextOf(root, "LabelDiamonds"), "Ai <sprite name=diamond>50");
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::English);
}

TEST_F(ExchangePrompts, ClosingButtonsHideTheirPopup) {
    GameObject* convert = OpenConvertDiamonds();
    GameObject* energy = OpenNotEnoughEnergy();
    Frame();
    Press(convert, "ButtonClose");
    Press(energy, "ButtonClose");
    EXPECT_FALSE(popups->IsAnyPopupActive());
}

// Both exchanges with the save refusing what they pay out: the diamonds stay, in memory and in
// the preferences file, the save and the memory keep the old money or energy, and the same
// offer goes through once the save takes writes again.
TEST_F(ExchangePrompts, AnExchangeTheSaveRefusesTakesNoDiamondsAndWorksOnceItTakesWrites) {
    struct Case {
        const char* name;
        bool energy;
        const char* button;
        const char* refused; // BEFORE UPDATE OF ... ON Companies
    };
    const Case cases[] = {
        {"ten diamonds for money", false, "ButtonConvert10", "Money"},
        {"three diamonds for energy", true, "ButtonOffer0", "Energy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub->SetEnergy(10 - company().Energy);
        SetDiamonds(20);
        const float money = company().Money;
        GameObject* root = c.energy ? OpenNotEnoughEnergy() : OpenConvertDiamonds();
        Frame();
        ASSERT_GE(hub->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse BEFORE UPDATE OF ") +
                                                c.refused +
                                                " ON Companies BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                  0);
        Press(root, c.button);
        EXPECT_EQ(player().diamonds, 20);
        EXPECT_EQ(FileDiamonds(), 20);
        EXPECT_FLOAT_EQ(company().Money, money);
        EXPECT_FLOAT_EQ(StoredMoney(), money);
        EXPECT_EQ(company().Energy, 10);
        EXPECT_EQ(hub->dbManager->GetCompany(1)->Energy, 10);
        EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));

        ASSERT_GE(hub->dbManager->CreateCommand("DROP TRIGGER refuse"), 0);
        Press(root, c.button);
        EXPECT_EQ(player().diamonds, c.energy ? 17 : 10);
        EXPECT_EQ(FileDiamonds(), player().diamonds);
        EXPECT_FLOAT_EQ(StoredMoney(), c.energy ? money : money + 400);
        EXPECT_EQ(hub->dbManager->GetCompany(1)->Energy, c.energy ? 40 : 10);
        popups->CloseAll();
    }
}

} // namespace
