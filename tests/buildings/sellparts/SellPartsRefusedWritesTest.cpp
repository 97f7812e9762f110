// The parts-sales building's actions when the save refuses their last write: a part sold (its
// money), the sixth part sold (the vehicle leaving the building) and the upgrade. Nothing is
// stored, nothing paid or charged, no points given, the popup keeps the part for sale, and the
// same press goes through once the save takes writes again.
#include "buildings/sellparts/SellPartsYardFixture.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "engine/io/DurableWrite.h"
#include "support/SaveRefusal.h"

#include <fmt/format.h>
#include <functional>
#include <ostream>
#include <string>

using namespace rm;
using namespace rm::test;

namespace {

// Every case takes the same path: bring the popup to a button, press it while the save refuses one
// kind of write on one table, compare money, rows and popup with what they were, then press again
// once writes go through and check the result. The cases are tables of functions that work on the
// fixture they are handed, so the fixture is declared here, ahead of the struct that names it.
class SellPartsRefusedWrites;

struct SellPartsRefusedCase {
    const char* name;
    const char* table;
    const char* event;
    // Brings the popup to the button; `press` presses it; `done` checks what the press left
    // once the save took it.
    std::function<void(SellPartsRefusedWrites&)> setUp;
    // Called twice per test, first refused and then accepted, so it should do nothing beyond the
    // press and its checks.
    std::function<void(SellPartsRefusedWrites&)> press;
    std::function<void(SellPartsRefusedWrites&)> done;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const SellPartsRefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SellPartsRefusedWrites : public SellPartsYardFixture,
                               public ::testing::WithParamInterface<SellPartsRefusedCase> {
  public:
    // For the table's steps.
    using SellPartsYardFixture::building;
    using SellPartsYardFixture::dir;
    using SellPartsYardFixture::hub;
    using SellPartsYardFixture::Popup;
    using SellPartsYardFixture::Press;
    using SellPartsYardFixture::StoredPartsRemoved;
    using SellPartsYardFixture::StoredSellPrice;

    // Opens the popup on the one stripped vehicle with every offer at half its maximum.
    void OpenOnAVehicle() {
        vehicle = Stripped(*hub);
        building->OnClick();
        popup = Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->rows().size(), 1u);
        // Queued before the row is chosen, since that click draws the six offers; the engine's is
        // 0.5 of 400, so 200.
        QueueOffers({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
        popup->rows()[0]->SelectButton->onClick.invoke();
    }
    // Puts what must not move into one string, so a failure prints the whole state. Level and
    // points are each taken twice, from the save and from memory, so a change left in memory after
    // a refusal shows up too. COALESCE gives 0 where the sum of no rows would be null.
    std::string SaveState() {
        SQLite::Database db((dir.path() / "db.sqlite").string(), SQLite::OPEN_READONLY);
        const auto company = hub->dbManager->GetCompany(hub->company->CID);
        return fmt::format(
            "prices {} | removed {} | level {}/{} | points {}/{} | listed {}",
            db.execAndGet("SELECT COALESCE(SUM(UnitPartSellPrice), 0) FROM UnitParts").getDouble(),
            db.execAndGet("SELECT COALESCE(SUM(PartsRemoved), 0) FROM Vehicles").getInt(),
            hub->GetSellVehiclePartsBuilding()->Level, building->sellVehiclePartsBuildingModel->Level,
            company->Points, hub->company->Points, popup ? popup->vehicleModels.size() : 0);
    }
    // Engine to fluid, the same order as the queued offers; the sixth-sale case relies on fluid
    // being last.
    std::vector<ui::Button*> SellButtons() const {
        return {popup->EngineSellButton, popup->BatterySellButton, popup->RimsSellButton,
                popup->BrakesSellButton, popup->WindowsSellButton, popup->FluidSellButton};
    }

    std::shared_ptr<VehicleModel> vehicle;
    PopupController_SellVehicleParts* popup = nullptr;
};

TEST_P(SellPartsRefusedWrites, NothingIsStoredOrPaidAndThePopupStillWorks) {
    const SellPartsRefusedCase& c = GetParam();
    c.setUp(*this);
    // A failed ASSERT inside setUp leaves only that step, so the popup is checked again before it
    // is used.
    ASSERT_NE(popup, nullptr);
    const Balances before = Balances::Of(*hub, dir.path());
    const std::string state = SaveState();
    {
        // The refusal lasts to the end of this block; the second press needs it gone.
        SaveRefusal refusal(*hub->dbManager, c.table, c.event);
        c.press(*this);
        EXPECT_EQ(Balances::Of(*hub, dir.path()), before);
        EXPECT_EQ(SaveState(), state);
        // A refused save must not be told to the player as a lack of money or diamonds.
        for (PopupType prompt : {PopupType::NotEnoughMoney, PopupType::NotEnoughDiamonds})
            EXPECT_FALSE(popups->IsPopupActive(prompt)) << popupTypeName(prompt);
    }
    // Counted from here, so the refused press is left out and the difference covers the accepted
    // one alone.
    const long writesBefore = durable::WriteCount();
    c.press(*this);
    EXPECT_EQ(durable::WriteCount() - writesBefore, 1) << "one commit of the save, nothing else";
    // Only a difference is asked for, because the sales raise the balance and the upgrade lowers
    // it.
    EXPECT_NE(Balances::Of(*hub, dir.path()).storedMoney, before.storedMoney)
        << "nothing was paid or charged";
    c.done(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SellPartsRefusedWrites,
    ::testing::Values(
        // A sale's last write is its money (after the price and the points).
        SellPartsRefusedCase{
            "SellAPart", "Companies", "UPDATE", [](SellPartsRefusedWrites& f) { f.OpenOnAVehicle(); },
            [](SellPartsRefusedWrites& f) {
                // On the second press this also proves that the refused sale left the button in
                // place.
                ASSERT_TRUE(f.popup->EngineSellButton->gameObject().activeSelf()) << "the part left the sale";
                f.Press(f.popup->EngineSellButton);
            },
            [](SellPartsRefusedWrites& f) {
                EXPECT_GT(f.StoredSellPrice(f.vehicle->engine->UnitPartId), 0);
                EXPECT_FALSE(f.popup->EngineSellButton->gameObject().activeSelf());
            }},
        // The sixth sale's last write sends the vehicle out of the building.
        SellPartsRefusedCase{"SellTheLastPart", "Vehicles", "UPDATE",
                             [](SellPartsRefusedWrites& f) {
                                 f.OpenOnAVehicle();
                                 const auto buttons = f.SellButtons();
                                 // Stops one short of the six buttons: engine to windows are sold
                                 // while the save still takes writes, and the fluid is left for
                                 // the press.
                                 for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
                                     f.Press(buttons[i]);
                             },
                             [](SellPartsRefusedWrites& f) {
                                 ASSERT_TRUE(f.popup->FluidSellButton->gameObject().activeSelf())
                                     << "the part left the sale";
                                 f.Press(f.popup->FluidSellButton);
                             },
                             [](SellPartsRefusedWrites& f) {
                                 EXPECT_EQ(f.StoredPartsRemoved(f.vehicle->_id), 1);
                                 EXPECT_GT(f.StoredSellPrice(f.vehicle->fluid->UnitPartId), 0);
                                 EXPECT_TRUE(f.popup->vehicleModels.empty());
                             }},
        SellPartsRefusedCase{"UpgradeTheBuilding", "SellUnitPartsBuilding", "UPDATE",
                             [](SellPartsRefusedWrites& f) {
                                 // Brings the balance to exactly 1000, the price of leaving level
                                 // 1, so the accepted upgrade must end at 0 in the save and in
                                 // memory.
                                 f.hub->SetMoney(1000 - f.hub->company->Money);
                                 f.building->OnClick();
                                 f.popup = f.Popup();
                             },
                             [](SellPartsRefusedWrites& f) { f.Press(f.popup->UpgradeButton); },
                             [](SellPartsRefusedWrites& f) {
                                 EXPECT_EQ(f.hub->GetSellVehiclePartsBuilding()->Level, 2);
                                 EXPECT_EQ(f.building->sellVehiclePartsBuildingModel->Level, 2);
                                 EXPECT_FLOAT_EQ(Balances::Of(*f.hub, f.dir.path()).storedMoney, 0);
                                 EXPECT_FLOAT_EQ(f.hub->company->Money, 0);
                             }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
