// The hub's press operations on a real save: the storage count and the space check at the
// capacity's edge, the shared press record, the upgrades and their charges, starting a job
// with its notification, finishing it and collecting its scrap.
#include "PressFixture.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "core/press/PressJobNotification.h"
#include "support/CaseName.h"

#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class DataManagerPress : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(kPressStart);
        hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(PressCatalogue::Make());
        scene.start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        save.file = dir.path() / "db.sqlite";
        hub->schedulePressJobNotification = [this](const std::string& key, const std::string& title,
                                                   const std::string& body, int seconds) {
            scheduled.push_back({key, title, body, seconds});
        };
        hub->cancelPressJobNotification = [this](const std::string& key) { cancelled.push_back(key); };
    }
    void TearDown() override {
        PlayerData::Release();
        WallClock::useRealClock();
    }

    std::shared_ptr<VehiclePress_Vehicle> FirstWaiting() {
        auto waiting = hub->GetVehiclesForPress();
        return waiting.empty() ? nullptr : waiting.front();
    }

    struct Scheduled {
        std::string key;
        std::string title, body;
        int seconds;
    };

    TempDir dir;
    Scene scene;
    DataManager* hub = nullptr;
    SaveFile save;
    std::vector<Scheduled> scheduled;
    std::vector<std::string> cancelled;
};

TEST_F(DataManagerPress, SpaceEndsExactlyAtTheCapacityOfTheCurrentLevel) {
    // Level 1 holds 6 bodies.
    for (int i = 0; i < 5; ++i)
        AddWaitingBody(*hub->dbManager);
    EXPECT_EQ(hub->CountTotalVehiclesForVehiclePress(), 5);
    EXPECT_TRUE(hub->HasVehiclePressBuilding_AvailableSpace());
    AddWaitingBody(*hub->dbManager);
    EXPECT_EQ(hub->CountTotalVehiclesForVehiclePress(), 6);
    EXPECT_FALSE(hub->HasVehiclePressBuilding_AvailableSpace());

    // An upgrade made on the shared record is seen by the check at once.
    auto press = hub->GetVehiclePress();
    press->StorageLevel += 1;
    hub->UpgradeVehiclePressStorageLevel(0, CurrencyType::DOLLAR);
    EXPECT_TRUE(hub->HasVehiclePressBuilding_AvailableSpace());
    EXPECT_EQ(save.Int("SELECT StorageLevel FROM VehiclePress"), 2);
}

TEST_F(DataManagerPress, OnlyCollectedBodiesNotYetPressedCount) {
    const WaitingBody body = AddWaitingBody(*hub->dbManager);
    // A body still on the ramp (not collected) and another vehicle's engine do not wait here.
    auto onRamp = hub->dbManager->BuyVehicle(PressCatalogue::kCarId, 1, 1000, 1);
    hub->dbManager->AddPartToDetach(1, onRamp->_id, 10, 0.5f, Vehicle::BODY_ID, 0);
    const WaitingBody engine = AddWaitingBody(*hub->dbManager);
    save.Exec(fmt::format("UPDATE UnitParts SET UnitPartTypeId=1 WHERE UnitPartId={}", engine.unitPartId));
    ASSERT_EQ(hub->CountTotalVehiclesForVehiclePress(), 1);
    auto waiting = FirstWaiting();
    ASSERT_TRUE(waiting && waiting->vehicleModel && waiting->unitPartModel);
    EXPECT_EQ(waiting->vehicleModel->_id, body.vehicleId);
    EXPECT_EQ(waiting->unitPartModel->UnitPartId, body.unitPartId);

    // The count and the list agree on a body whose vehicle row is gone: neither has it.
    const WaitingBody orphan = AddWaitingBody(*hub->dbManager);
    EXPECT_EQ(hub->CountTotalVehiclesForVehiclePress(), 2);
    save.Exec(fmt::format("DELETE FROM Vehicles WHERE _id={}", orphan.vehicleId));
    EXPECT_EQ(hub->CountTotalVehiclesForVehiclePress(), 1);
    EXPECT_EQ(hub->GetVehiclesForPress().size(), 1u);
}

TEST_F(DataManagerPress, ThePressRecordIsSharedAndRefreshedInPlace) {
    auto first = hub->GetVehiclePress();
    save.Exec("UPDATE VehiclePress SET StorageLevel=5, PressSpeed=7");
    auto second = hub->GetVehiclePress();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(hub->VehiclePress.get(), first.get());
    EXPECT_EQ(first->StorageLevel, 5);
    EXPECT_EQ(first->PressSpeed, 7);
}

struct UpgradeCase {
    bool storage;
    CurrencyType currency;
};

class DataManagerPressUpgrade : public DataManagerPress, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(DataManagerPressUpgrade, ChargesThatCurrencyAndRaisesOnlyItsTrack) {
    const UpgradeCase c = GetParam();
    hub->SetMoney(10000 - hub->company->Money);
    const int diamonds = PlayerData::instance()->GetDiamonds();
    if (c.storage)
        hub->UpgradeVehiclePressStorageLevel(40, c.currency);
    else
        hub->UpgradeVehiclePressSpeed(40, c.currency);
    const bool dollars = c.currency == CurrencyType::DOLLAR;
    EXPECT_FLOAT_EQ(hub->company->Money, dollars ? 9960.f : 10000.f);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), dollars ? diamonds : diamonds - 40);
    EXPECT_EQ(save.Int("SELECT StorageLevel FROM VehiclePress"), c.storage ? 2 : 1);
    EXPECT_EQ(save.Int("SELECT PressSpeed FROM VehiclePress"), c.storage ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, DataManagerPressUpgrade,
    ::testing::Values(UpgradeCase{true, CurrencyType::DOLLAR}, UpgradeCase{true, CurrencyType::DIAMOND},
                      UpgradeCase{false, CurrencyType::DOLLAR}, UpgradeCase{false, CurrencyType::DIAMOND}),
    [](const auto& i) {
        return test::CaseName(i.param.storage ? "Storage" : "Speed", "Currency", i.param.currency);
    });

TEST_F(DataManagerPress, StartingAJobTakesTheBodyOutOfStorageAtTheCurrentSpeed) {
    const WaitingBody body = AddWaitingBody(*hub->dbManager);
    save.Exec(fmt::format("UPDATE Vehicles SET Modified='2000/01/01 00:00:00' WHERE _id={}", body.vehicleId));
    auto press = hub->GetVehiclePress();
    press->PressSpeed = 2; // 10 %
    hub->UpgradeVehiclePressSpeed(0, CurrencyType::DOLLAR);

    const int jobId = hub->AddVehicleToPressJob(*FirstWaiting());
    ASSERT_GT(jobId, 0);
    EXPECT_EQ(hub->CountTotalVehiclesForVehiclePress(), 0);
    EXPECT_EQ(save.PressStatus(body.unitPartId), 1);
    EXPECT_EQ(save.Text(fmt::format("SELECT Modified FROM Vehicles WHERE _id={}", body.vehicleId)),
              "2024/05/06 07:08:09");

    auto jobs = hub->GetVehiclePressJobs(press->_id);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]->_id, jobId);
    EXPECT_EQ(jobs[0]->VehiclePartID, body.unitPartId);
    EXPECT_EQ(jobs[0]->PressDuration, 540);
    EXPECT_EQ(jobs[0]->PressTimeLeft, 540);
    EXPECT_EQ(jobs[0]->OutputCount, PressCatalogue::kPressOutput);

    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].key, "pressjob_" + std::to_string(jobId));
    EXPECT_EQ(scheduled[0].title, std::string(PressJobNotification::kTitleKey));
    EXPECT_EQ(scheduled[0].body, "Press finished pressing");
    EXPECT_EQ(scheduled[0].seconds, 540);
}

TEST_F(DataManagerPress, AJobThatCannotBeStoredLeavesTheBodyInStorage) {
    const WaitingBody body = AddWaitingBody(*hub->dbManager);
    save.Exec("DROP TABLE VehiclePressJobs");
    EXPECT_EQ(hub->AddVehicleToPressJob(*FirstWaiting()), -1);
    EXPECT_EQ(save.PressStatus(body.unitPartId), 0);
    EXPECT_EQ(hub->CountTotalVehiclesForVehiclePress(), 1);
    EXPECT_TRUE(scheduled.empty());
}

TEST_F(DataManagerPress, TwoBodiesOfOneModelPressForTheSameTime) {
    AddWaitingBody(*hub->dbManager);
    AddWaitingBody(*hub->dbManager);
    hub->AddVehicleToPressJob(*FirstWaiting());
    hub->AddVehicleToPressJob(*FirstWaiting());
    auto jobs = hub->GetVehiclePressJobs(hub->GetVehiclePress()->_id);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0]->PressDuration, jobs[1]->PressDuration);
    EXPECT_EQ(jobs[0]->PressDuration, PressCatalogue::kPressSeconds);
}

TEST_F(DataManagerPress, FinishingCancelsTheSameNotificationAndMarksTheBodyPressed) {
    const WaitingBody body = AddWaitingBody(*hub->dbManager);
    const int jobId = hub->AddVehicleToPressJob(*FirstWaiting());
    auto job = hub->GetVehiclePressJobs(hub->GetVehiclePress()->_id).at(0);
    WallClock::advance(90);
    job->PressTimeLeft = 0;
    hub->FinishPressJob(*job);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0], scheduled.at(0).key);
    EXPECT_EQ(cancelled[0], PressJobNotification::Key(jobId));
    EXPECT_EQ(save.PressStatus(body.unitPartId), 2);
    EXPECT_EQ(save.Int(fmt::format("SELECT PressTimeLeft FROM VehiclePressJobs WHERE _id={}", jobId)), 0);
    EXPECT_EQ(save.Text(fmt::format("SELECT Modified FROM Vehicles WHERE _id={}", body.vehicleId)),
              "2024/05/06 07:09:39");
}

TEST_F(DataManagerPress, CollectingMovesTheOutputIntoScrapStockAndDeletesTheJob) {
    AddWaitingBody(*hub->dbManager);
    hub->AddVehicleToPressJob(*FirstWaiting());
    auto job = hub->GetVehiclePressJobs(hub->GetVehiclePress()->_id).at(0);
    save.Exec("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (1, 1, 4)");
    EXPECT_TRUE(hub->CollectFromPressJob(*job));
    EXPECT_EQ(save.Stock(PressCatalogue::kScrapItemId), 4 + PressCatalogue::kPressOutput);
    EXPECT_EQ(save.Jobs(), 0);
}

TEST_F(DataManagerPress, WithoutAScrapItemInTheCatalogueTheJobStays) {
    AddWaitingBody(*hub->dbManager);
    hub->AddVehicleToPressJob(*FirstWaiting());
    auto job = hub->GetVehiclePressJobs(hub->GetVehiclePress()->_id).at(0);
    hub->WarehouseItem_SOs.erase(hub->WarehouseItem_SOs.begin() + PressCatalogue::kScrapItemId);
    EXPECT_FALSE(hub->CollectFromPressJob(*job));
    EXPECT_EQ(save.Jobs(), 1);
    EXPECT_EQ(save.Stock(PressCatalogue::kScrapItemId), 0);
}

TEST_F(DataManagerPress, AJobWhoseVehicleRowIsGoneIsNotRead) {
    const WaitingBody body = AddWaitingBody(*hub->dbManager);
    hub->AddVehicleToPressJob(*FirstWaiting());
    save.Exec(fmt::format("DELETE FROM Vehicles WHERE _id={}", body.vehicleId));
    EXPECT_TRUE(hub->GetVehiclePressJobs(hub->GetVehiclePress()->_id).empty());
}

} // namespace
