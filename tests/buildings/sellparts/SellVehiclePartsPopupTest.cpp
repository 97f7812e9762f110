// The parts-sales building in the real yard: which vehicles the popup lists, its header by
// level, the upgrade with its costs and prompts, the offers and their redraw, the sale of each
// part with its money and points, the vehicle leaving with its sixth part, the tutorial steps,
// the building-full popup and a vehicle the catalogue no longer has.
#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"
#include "buildings/sellparts/SellPartsYardFixture.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"

#include <algorithm>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

using Cost = SellVehiclePartsController::UpgradeCost;

class SellVehiclePartsPopup : public SellPartsYardFixture {
  protected:
    // Opens the popup and chooses the listed vehicle at `row`, drawing the offers queued.
    PopupController_SellVehicleParts* OpenAndSelect(std::size_t row, std::initializer_list<float> shares) {
        building->OnClick();
        PopupController_SellVehicleParts* p = Popup();
        EXPECT_NE(p, nullptr);
        if (!p || p->rows().size() <= row)
            return nullptr;
        QueueOffers(shares);
        p->rows()[row]->SelectButton->onClick.invoke();
        return p;
    }
    static std::vector<ui::Button*> SellButtons(const PopupController_SellVehicleParts& p) {
        return {p.EngineSellButton, p.BatterySellButton, p.RimsSellButton,
                p.BrakesSellButton, p.WindowsSellButton, p.FluidSellButton};
    }
    static std::vector<ui::Label*> CurrentPrices(const PopupController_SellVehicleParts& p) {
        return {p.EngineCurrentPrice, p.BatteryCurrentPrice, p.RimsCurrentPrice,
                p.BrakesCurrentPrice, p.WindowsCurrentPrice, p.FluidCurrentPrice};
    }
};

TEST_F(SellVehiclePartsPopup, ListsTheStrippedVehiclesWithTheHeaderOfTheBuilding) {
    // Empty, the list says how vehicles get here instead of showing an empty box.
    building->OnClick();
    frame();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->LabelEmpty->gameObject().activeInHierarchy());
    EXPECT_EQ(Popup()->LabelEmpty->text(), Loc("sellparts_empty"));
    popups->CloseAll();

    const auto a = Stripped(*hub, kSellableTypes, kAllSevenTypes, 500);
    Stripped(*hub, {1, 2, 3, 4, 5, 7}); // fluid still on the ramp
    const auto b = Stripped(*hub);
    hub->SellVehiclePart(b->engine->UnitPartId, 10);
    hub->SellVehiclePart(b->rims->UnitPartId, 10);
    hub->SellVehiclePart(b->body->UnitPartId, 10); // the body does not count among the six

    building->OnClick();
    PopupController_SellVehicleParts* p = Popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PopupTitle->text(), "Sell parts");
    EXPECT_TRUE(p->VehiclesPanel->activeSelf());
    EXPECT_FALSE(p->PartsPanel->activeSelf());
    EXPECT_EQ(p->LabelLevel->text(), "<sprite name=level>Level 1");
    EXPECT_EQ(p->LabelUpgradeButton->text(), "<sprite name=rocket>Upgrade for 1000  <sprite name=dollar>");
    EXPECT_EQ(p->LabelStock->text(), "<sprite name=warehouse> 2/6");
    EXPECT_FALSE(p->LabelEmpty->gameObject().activeSelf());
    const auto rows = p->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->vehicleModel->_id, a->_id);
    EXPECT_EQ(rows[1]->vehicleModel->_id, b->_id);
    EXPECT_EQ(rows[0]->VehicleTitle->text(), "Rusty Sedan");
    EXPECT_EQ(rows[0]->VehicleImage->sprite, "vehicle_sedan@damaged");
    EXPECT_EQ(rows[0]->PartsCounter->text(), "0/6");
    EXPECT_EQ(rows[1]->PartsCounter->text(), "2/6");
}

TEST(SellVehiclePartsUpgradeCost, ByLevelAndCurrency) {
    struct Case {
        int level;
        Cost cost;
    };
    const Case cases[] = {
        {1, {1000, CurrencyType::DOLLAR}},   {2, {5000, CurrencyType::DOLLAR}},
        {9, {100000, CurrencyType::DOLLAR}}, {10, {5, CurrencyType::DIAMOND}},
        {13, {15, CurrencyType::DIAMOND}},   {14, {15, CurrencyType::DIAMOND}},
        {40, {15, CurrencyType::DIAMOND}},   {0, {0, CurrencyType::DOLLAR}},
    };
    for (const Case& c : cases) {
        const Cost got = SellVehiclePartsController::UpgradeCostForLevel(c.level);
        EXPECT_EQ(got.price, c.cost.price) << "level " << c.level;
        EXPECT_EQ(got.currency, c.cost.currency) << "level " << c.level;
    }
}

TEST_F(SellVehiclePartsPopup, UpgradeChecksTheBalanceInItsCurrency) {
    struct Case {
        int level;
        float money;
        int diamonds;
        bool upgrades;
        PopupType prompt; // when it does not
    };
    const Case cases[] = {
        {1, 999, 0, false, PopupType::NotEnoughMoney},    {1, 1000, 0, true, PopupType::NotEnoughMoney},
        {9, 99999, 50, false, PopupType::NotEnoughMoney}, {10, 1e6f, 4, false, PopupType::NotEnoughDiamonds},
        {10, 0, 5, true, PopupType::NotEnoughDiamonds},   {14, 0, 15, true, PopupType::NotEnoughDiamonds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetBuildingLevel(c.level);
        building->sellVehiclePartsBuildingModel = hub->GetSellVehiclePartsBuilding();
        hub->company->Money = c.money;
        PlayerData::instance()->diamonds = c.diamonds;
        const Cost cost = SellVehiclePartsController::UpgradeCostForLevel(c.level);

        building->OnClick();
        PopupController_SellVehicleParts* p = Popup();
        ASSERT_NE(p, nullptr);
        Press(p->UpgradeButton);

        const int level = c.upgrades ? c.level + 1 : c.level;
        EXPECT_EQ(popups->IsPopupActive(c.prompt), !c.upgrades);
        EXPECT_EQ(building->sellVehiclePartsBuildingModel->Level, level);
        EXPECT_EQ(hub->GetSellVehiclePartsBuilding()->Level, level);
        const bool dollars = cost.currency == CurrencyType::DOLLAR;
        EXPECT_FLOAT_EQ(hub->company->Money, c.money - (c.upgrades && dollars ? cost.price : 0));
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(),
                  c.diamonds - (c.upgrades && !dollars ? cost.price : 0));
        // The header follows the new level at once, capacity included.
        EXPECT_EQ(p->LabelLevel->text(), "<sprite name=level>Level " + std::to_string(level));
        SellVehiclePartsBuildingModel stored;
        stored.Level = level;
        EXPECT_EQ(p->LabelStock->text(),
                  "<sprite name=warehouse> 0/" + std::to_string(stored.GetStockLimit()));
        popups->CloseAll();
    }
}

TEST_F(SellVehiclePartsPopup, ASaveWithoutTheBuildingsRowChargesNothingForAnUpgrade) {
    Exec("DELETE FROM SellUnitPartsBuilding");
    building->sellVehiclePartsBuildingModel = hub->GetSellVehiclePartsBuilding();
    hub->company->Money = 50000;
    building->OnClick();
    PopupController_SellVehicleParts* p = Popup();
    ASSERT_NE(p, nullptr);
    LogCapture log;
    Press(p->UpgradeButton);
    EXPECT_TRUE(log.contains("holds no parts-sales building"));
    EXPECT_FLOAT_EQ(hub->company->Money, 50000);
    EXPECT_EQ(building->sellVehiclePartsBuildingModel->Level, 0);
}

TEST_F(SellVehiclePartsPopup, ChoosingAVehicleShowsItsPartsAndDrawsAnOfferForEachUnsoldOne) {
    const auto vm = Stripped(*hub, kAllSevenTypes, kAllSevenTypes, 500);
    hub->SellVehiclePart(vm->battery->UnitPartId, 42.5f); // stored as 42, and read back so
    building->OnClick();
    PopupController_SellVehicleParts* p = Popup();
    ASSERT_NE(p, nullptr);
    // Battery is sold: five draws, each within a fifth of the maximum and the maximum.
    for (float v : {400.f, 24.f, 12.f, 16.f, 6.f})
        random->pushFloat(v);
    p->rows()[0]->SelectButtonInner->onClick.invoke();

    EXPECT_TRUE(p->PartsPanel->activeSelf());
    EXPECT_FALSE(p->VehiclesPanel->activeSelf());
    EXPECT_FALSE(p->UpgradeHeader->activeSelf());
    EXPECT_EQ(p->PopupTitle->text(), "Rusty Sedan");
    ASSERT_EQ(random->floatRanges.size(), 5u);
    const int drawn[] = {0, 2, 3, 4, 5};
    for (std::size_t k = 0; k < 5; ++k) {
        const float max = kMaxPrices[drawn[k]];
        EXPECT_FLOAT_EQ(random->floatRanges[k].first, 0.2f * max) << drawn[k];
        EXPECT_FLOAT_EQ(random->floatRanges[k].second, max) << drawn[k];
    }
    EXPECT_EQ(p->EngineMaxPrice->text(), "Max 400$");
    EXPECT_EQ(p->FluidMaxPrice->text(), "Max 30$");
    EXPECT_EQ(p->EngineCurrentPrice->text(), "<sprite name=\"dollar\">400.00");
    EXPECT_EQ(p->BatteryCurrentPrice->text(), "<sprite name=\"dollar\">42.00");
    EXPECT_EQ(p->FluidCurrentPrice->text(), "<sprite name=\"dollar\">6.00");
    EXPECT_FALSE(p->BatterySellButton->gameObject().activeSelf());
    EXPECT_TRUE(p->EngineSellButton->gameObject().activeSelf());
    EXPECT_EQ(p->LabelBuyPrice->text(), "<sprite name=\"dollar\">500.00");
    EXPECT_EQ(p->LabelProfit->text(), "<sprite name=\"dollar\"><color=#E4334B>-458.00");
    EXPECT_EQ(p->stepPriceChange, kSecondsForSale[1]);
}

TEST_F(SellVehiclePartsPopup, OffersAreDrawnAgainAtTheLevelsIntervalAndSoldPartsKeepTheirPrice) {
    hub->company->Level = 2; // 45 s between draws
    Stripped(*hub);
    PopupController_SellVehicleParts* p = OpenAndSelect(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->stepPriceChange, 45);
    Press(p->EngineSellButton); // sold at 200
    EXPECT_EQ(p->LabelTimer->text(), "New prices in  <sprite name=\"clock\"><color=white>00:45");

    run(44.5);
    EXPECT_EQ(random->floatRanges.size(), 6u) << "drawn again too early";
    EXPECT_EQ(p->LabelTimer->text(), "New prices in  <sprite name=\"clock\"><color=red>00:00");
    // The engine is sold: only battery to fluid are drawn again.
    for (int k = 1; k < 6; ++k)
        random->pushFloat(0.9f * kMaxPrices[k]);
    run(1);
    EXPECT_EQ(random->floatRanges.size(), 11u);
    EXPECT_EQ(p->EngineCurrentPrice->text(), "<sprite name=\"dollar\">200.00");
    EXPECT_FLOAT_EQ(p->enginePrice, 200);
    EXPECT_FLOAT_EQ(p->batteryPrice, 0.9f * kMaxPrices[1]);
    EXPECT_EQ(p->BatteryCurrentPrice->text(), "<sprite name=\"dollar\">81.00");
    EXPECT_EQ(p->LabelTimer->text().substr(p->LabelTimer->text().size() - 5), "00:44");
}

// Going back to the list and choosing the vehicle again must not beat the countdown: the
// vehicle's offers and their countdown stay until it runs out.
TEST_F(SellVehiclePartsPopup, ChoosingTheVehicleAgainKeepsItsOffersUntilTheirCountdown) {
    hub->company->Level = 2; // 45 s between draws
    Stripped(*hub);
    PopupController_SellVehicleParts* p = OpenAndSelect(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_NE(p, nullptr);
    const std::string engine = p->EngineCurrentPrice->text();
    const std::string fluid = p->FluidCurrentPrice->text();
    run(10);
    const std::string timer = p->LabelTimer->text();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        p->OnClickClose(); // back to the list
        ASSERT_FALSE(p->PartsPanel->activeSelf());
        ASSERT_EQ(p->rows().size(), 1u);
        p->rows()[0]->SelectButton->onClick.invoke();
        EXPECT_EQ(random->floatRanges.size(), 6u) << "drawn again on choosing the vehicle again";
        EXPECT_EQ(p->EngineCurrentPrice->text(), engine);
        EXPECT_EQ(p->FluidCurrentPrice->text(), fluid);
        EXPECT_FLOAT_EQ(p->enginePrice, 0.5f * kMaxPrices[0]);
        EXPECT_EQ(p->LabelTimer->text(), timer) << "the countdown started again";
    }
    // Its countdown over while the list was shown, choosing it draws new offers.
    p->OnClickClose();
    run(40);
    QueueOffers({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f});
    p->rows()[0]->SelectButton->onClick.invoke();
    EXPECT_EQ(random->floatRanges.size(), 12u);
    EXPECT_FLOAT_EQ(p->enginePrice, 0.9f * kMaxPrices[0]);
    EXPECT_EQ(p->LabelTimer->text().substr(p->LabelTimer->text().size() - 5), "00:45");
}

} // namespace

namespace {

TEST_F(SellVehiclePartsPopup, EachSalePaysTheOfferAndLevelPointsAndStoresWholeDollars) {
    struct Case {
        int companyLevel;
        int points;
    };
    for (const Case c : {Case{3, 5}, Case{4, 11}}) {
        SCOPED_TRACE(c.companyLevel);
        hub->company->Level = c.companyLevel;
        const auto vm = Stripped(*hub);
        PopupController_SellVehicleParts* p =
            OpenAndSelect(0, {0.3f, 0.5f, 0.25f, 0.5f, 0.5f, 0.5f}); // engine 120, rims 30
        ASSERT_NE(p, nullptr);
        p->enginePrice = 120.5f; // an offer with a half, as a draw may give
        const float money = hub->company->Money;
        const auto points = hub->company->Points;
        Press(p->EngineSellButton);
        EXPECT_FLOAT_EQ(hub->company->Money, money + 120.5f);
        EXPECT_EQ(hub->company->Points, points + c.points);
        EXPECT_DOUBLE_EQ(StoredSellPrice(vm->engine->UnitPartId), 120); // halves to even
        EXPECT_FLOAT_EQ(p->selectedVehicleModel->engine->UnitPartSellPrice, 120.5f);
        EXPECT_FALSE(p->EngineSellButton->gameObject().activeSelf());
        // 120.5 of 500 back so far: still a loss, shown in red.
        EXPECT_EQ(p->LabelProfit->text(), "<sprite name=\"dollar\"><color=#E4334B>-379.50");
        Press(p->RimsSellButton);
        EXPECT_FLOAT_EQ(hub->company->Money, money + 150.5f);
        EXPECT_EQ(hub->company->Points, points + 2 * c.points);
        hub->SetVehiclePartsRemoved(*vm); // out of the next case's list
        popups->CloseAll();
    }
}

TEST_F(SellVehiclePartsPopup, TheSixthSaleSendsTheVehicleOutOfTheBuilding) {
    const auto leaving = Stripped(*hub, kAllSevenTypes, kAllSevenTypes, 300);
    const auto staying = Stripped(*hub);
    PopupController_SellVehicleParts* p = OpenAndSelect(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->LabelStock->text(), "<sprite name=warehouse> 2/6");
    const auto buttons = SellButtons(*p);
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
        Press(buttons[i]);
    EXPECT_EQ(StoredPartsRemoved(leaving->_id), 0) << "five of six sold";
    EXPECT_EQ(p->vehicleModels.size(), 2u);
    Press(buttons.back());
    EXPECT_EQ(StoredPartsRemoved(leaving->_id), 1);
    EXPECT_EQ(p->vehicleModels.size(), 1u);
    // Half of each maximum (390 in all) against 300 paid: a profit, in green.
    EXPECT_EQ(p->LabelProfit->text(), "<sprite name=\"dollar\"><color=#65ED65>90.00");

    p->OnClickClose(); // back to the list
    EXPECT_TRUE(popups->IsPopupActive(PopupType::SellVehicleParts));
    EXPECT_TRUE(p->VehiclesPanel->activeSelf());
    EXPECT_EQ(p->PopupTitle->text(), "Sell parts");
    EXPECT_EQ(p->selectedVehicleModel, nullptr);
    EXPECT_EQ(p->LabelStock->text(), "<sprite name=warehouse> 1/6");
    ASSERT_EQ(p->rows().size(), 1u);
    EXPECT_EQ(p->rows()[0]->vehicleModel->_id, staying->_id);
    EXPECT_EQ(hub->CountTotalVehiclesForSellParts(), 1);

    p->OnClickClose(); // from the list the popup closes
    EXPECT_FALSE(popups->IsPopupActive(PopupType::SellVehicleParts));
}

TEST_F(SellVehiclePartsPopup, ProfitIsGreenAtExactlyZero) {
    Stripped(*hub, kAllSevenTypes, kAllSevenTypes, 390);
    PopupController_SellVehicleParts* p = OpenAndSelect(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_NE(p, nullptr);
    for (ui::Button* b : SellButtons(*p))
        Press(b);
    EXPECT_EQ(p->LabelProfit->text(), "<sprite name=\"dollar\"><color=#65ED65>0.00");
}

TEST_F(SellVehiclePartsPopup, TheTutorialMovesOnFromTenToThirteen) {
    struct Case {
        int startStep;
        std::vector<int> stepsAfter; // opened, chosen, all sold
    };
    const Case cases[] = {
        {10, {11, 12, 13}},
        {9, {9, 9, 9}},     // not there yet
        {14, {14, 14, 14}}, // over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startStep);
        PlayerData::instance()->SetTutorialStep(c.startStep);
        const auto vm = Stripped(*hub);
        building->OnClick();
        EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), c.stepsAfter[0]);
        EXPECT_EQ(popups->IsTutorialShown(), c.stepsAfter[0] != c.startStep);
        PopupController_SellVehicleParts* p = Popup();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->rows().size(), 1u);
        QueueOffers({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
        p->rows()[0]->SelectButton->onClick.invoke();
        EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), c.stepsAfter[1]);
        for (ui::Button* b : SellButtons(*p))
            Press(b);
        EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), c.stepsAfter[2]);
        popups->CloseTutorial();
        popups->CloseAll();
    }
}

TEST_F(SellVehiclePartsPopup, HidingThePopupInThePartsViewReopensInTheList) {
    Stripped(*hub);
    PopupController_SellVehicleParts* p = OpenAndSelect(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_NE(p, nullptr);
    popups->CloseAll();
    frame();
    EXPECT_EQ(p->selectedVehicleModel, nullptr);
    EXPECT_TRUE(p->rows().empty());
    // No draws while hidden: the scripted source has none queued.
    run(40);
    building->OnClick();
    ASSERT_EQ(Popup(), p);
    EXPECT_FALSE(p->PartsPanel->activeSelf());
    EXPECT_TRUE(p->VehiclesPanel->activeSelf());
    EXPECT_EQ(p->PopupTitle->text(), "Sell parts");
    EXPECT_EQ(p->rows().size(), 1u);
}

TEST_F(SellVehiclePartsPopup, ALanguageChangedWhileOpenRewritesTheWordsOfTheViewShown) {
    Stripped(*hub);
    PopupController_SellVehicleParts* p = OpenAndSelect(0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ASSERT_NE(p, nullptr);
    const std::string engineOffer = p->EngineCurrentPrice->text();
    ASSERT_TRUE(LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::Romana));
    EXPECT_EQ(p->EngineMaxPrice->text(), "Max. 400$");
    EXPECT_EQ(p->LabelTimer->text().rfind("Prețuri noi în", 0), 0u) << p->LabelTimer->text();
    EXPECT_EQ(p->EngineCurrentPrice->text(), engineOffer) << "no new draw for a new language";
    EXPECT_EQ(p->PopupTitle->text(), "Rusty Sedan");

    p->OnClickClose();
    ASSERT_TRUE(LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::German));
    EXPECT_EQ(p->PopupTitle->text(), "Teile verkaufen");
    EXPECT_EQ(p->LabelLevel->text(), "<sprite name=level>Stufe 1");
    EXPECT_EQ(p->LabelUpgradeButton->text(), "<sprite name=rocket>Verbessern für 1000  <sprite name=dollar>");
    LocalisationSystem::ChangeLanguage(LocalisationSystem::Language::English);
}

TEST_F(SellVehiclePartsPopup, AVehicleTheCatalogueLostIsListedAndCanStillBeSoldOff) {
    const auto lost = Stripped(*hub, kAllSevenTypes, kAllSevenTypes, 200, /*catalogueId=*/99);
    building->OnClick();
    PopupController_SellVehicleParts* p = Popup();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->rows().size(), 1u);
    EXPECT_EQ(p->rows()[0]->VehicleTitle->text(), "");
    EXPECT_FALSE(p->rows()[0]->VehicleImage->gameObject().activeSelf());
    // Without a catalogue maximum each part sells for up to its own value (10 x its type).
    for (int k = 1; k <= 6; ++k)
        random->pushFloat(10.f * k);
    p->rows()[0]->SelectButton->onClick.invoke();
    EXPECT_EQ(p->PopupTitle->text(), "");
    EXPECT_EQ(p->EngineMaxPrice->text(), "Max 10$");
    EXPECT_FLOAT_EQ(random->floatRanges.back().second, 60);
    for (ui::Button* b : SellButtons(*p))
        Press(b);
    EXPECT_EQ(StoredPartsRemoved(lost->_id), 1);
}

TEST_F(SellVehiclePartsPopup, TheBuildingFullPopupTakesThePlayerToTheBuilding) {
    for (int i = 0; i < 6; ++i)
        Stripped(*hub);
    ASSERT_FALSE(hub->HasSellVehiclePartsBuilding_AvailableSpace());
    ASSERT_EQ(hub->SellVehiclePartsBuilding, building);
    ASSERT_NE(OpenNotEnoughSpaceInSellVehiclePartsBuilding(), nullptr);
    auto* full = popups->GetPopupController<PopupController_NotEnoughSpaceInSellVehiclePartsBuilding>(
        PopupType::NotEnoughSpaceInSellVehiclePartsBuilding);
    ASSERT_NE(full, nullptr);
    frame(); // the fixed texts are put in when the popup first starts
    EXPECT_EQ(full->LabelTitle->text(), "Not enough space");
    EXPECT_EQ(full->LabelMessage->text(), "The vehicle parts shop is full. Sell parts there to make room.");
    Press(full->ButtonViewBuilding);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughSpaceInSellVehiclePartsBuilding));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->LabelStock->text(), "<sprite name=warehouse> 6/6");

    // Closing it without going there changes nothing.
    popups->CloseAll();
    OpenNotEnoughSpaceInSellVehiclePartsBuilding();
    full->OnClickClose();
    EXPECT_FALSE(popups->IsPopupActive());
}

} // namespace

TEST(SellPartsTexts, TimerMinutesAndSecondsAndTheLastSecondInRed) {
    struct Case {
        double remaining;
        const char* clock;
    };
    const Case cases[] = {
        {125.4, "<color=white>02:05"}, {60, "<color=white>01:00"}, {59.99, "<color=white>00:59"},
        {0.7, "<color=red>00:00"},     {0, "<color=red>00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sellparts_text::Timer(c.remaining, "T"),
                  std::string("T  <sprite name=\"clock\">") + c.clock)
            << c.remaining;
}
