// The records' derived rules at the levels where their tables end or change.
#include "core/model/CementFactoryModel.h"
#include "core/model/Company.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/ShowroomModel.h"
#include "core/model/SolarPanelsModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/WarehouseModel.h"
#include "core/model/WaterTowerModel.h"

#include <functional>
#include <gtest/gtest.h>

using namespace rm;

namespace {

struct RuleCase {
    const char* rule;
    int level;
    int expected;
};

template <class Record> std::function<int(int)> Rule(int Record::*field, int (Record::*rule)() const) {
    return [=](int level) {
        Record r;
        r.*field = level;
        return (r.*rule)();
    };
}

int CompanyEnergyLimit(int level) {
    Company c;
    c.Level = level;
    return c.GetEnergyLimit();
}

int PressJobSeconds(int speedLevel, int pressSeconds) {
    VehiclePressModel p;
    p.PressSpeed = speedLevel;
    return p.GetJobSeconds(pressSeconds);
}

TEST(RecordRulesTest, CapacityAndPriceRulesAtTheirBoundaries) {
    const std::map<std::string, std::function<int(int)>> rules = {
        {"energy limit", CompanyEnergyLimit},
        {"solar max energy", Rule(&SolarPanelsModel::Level, &SolarPanelsModel::GetMaxEnergyForLevel)},
        {"warehouse", Rule(&WarehouseModel::Level, &WarehouseModel::GetStorageLimit)},
        {"parts sales",
         Rule(&SellVehiclePartsBuildingModel::Level, &SellVehiclePartsBuildingModel::GetStockLimit)},
        {"showroom", Rule(&ShowroomModel::Level, &ShowroomModel::GetStockLimit)},
        {"press storage", Rule(&VehiclePressModel::StorageLevel, &VehiclePressModel::GetStorageLimit)},
        {"press speed", Rule(&VehiclePressModel::PressSpeed, &VehiclePressModel::GetCurrentPressSpeed)},
        {"water stock", Rule(&WaterTowerModel::Level, &WaterTowerModel::GetStockLimit)},
        {"water price", Rule(&WaterTowerModel::Level, &WaterTowerModel::GetPriceForLevel)},
        {"cement stock", Rule(&CementFactoryModel::Level, &CementFactoryModel::GetStockLimit)},
        {"cement price", Rule(&CementFactoryModel::Level, &CementFactoryModel::GetPriceForLevel)},
    };
    const RuleCase cases[] = {
        {"energy limit", 1, 500},     {"energy limit", 2, 750},      {"energy limit", 6, 3000},
        {"energy limit", 7, 500},     {"energy limit", 40, 500},     {"solar max energy", 1, 280},
        {"solar max energy", 2, 320}, {"solar max energy", 10, 720}, {"solar max energy", 11, 280},
        {"warehouse", 1, 150},        {"warehouse", 13, 2500},       {"warehouse", 14, 2500},
        {"warehouse", 15, 2750},      {"warehouse", 16, 3000},       {"parts sales", 1, 6},
        {"parts sales", 13, 78},      {"parts sales", 14, 78},       {"parts sales", 15, 84},
        {"parts sales", 16, 90},      {"showroom", 13, 78},          {"showroom", 14, 78},
        {"showroom", 15, 84},         {"press storage", 1, 6},       {"press storage", 14, 84},
        {"press storage", 15, 84},    {"press storage", 17, 96},     {"press storage", 18, 102},
        {"press speed", 1, 0},        {"press speed", 2, 10},        {"press speed", 15, 60},
        {"press speed", 16, 60},      {"press speed", 40, 60},       {"water stock", 0, 0},
        {"water stock", 1, 100},      {"water stock", 12, 1000},     {"water stock", 13, 0},
        {"water price", 11, 90},      {"water price", 12, 100},      {"water price", 0, 100},
        {"cement stock", 13, 0},      {"cement stock", 11, 700},     {"cement price", 12, 100},
        {"cement price", 1, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules.at(c.rule)(c.level), c.expected) << c.rule << " at level " << c.level;
}

TEST(RecordRulesTest, PressJobLengthTakesTheSpeedBonusOff) {
    EXPECT_EQ(PressJobSeconds(2, 600), 540);
    EXPECT_EQ(PressJobSeconds(15, 600), 240);
    EXPECT_EQ(PressJobSeconds(3, 7), 6); // 15 % of 7 is 1.05, floored
    EXPECT_EQ(PressJobSeconds(1, 85), 85);
}

TEST(RecordRulesTest, DetachFinishedNeedsAllSevenPartsAtZero) {
    VehicleModel v;
    EXPECT_FALSE(v.DetachFinished()); // no parts read yet
    for (int type = 1; type <= 7; ++type) {
        auto part = std::make_shared<UnitPartModel>();
        part->UnitPartTypeId = type;
        part->SecondsToDetach = type == 5 ? 3 : 0;
        v.AttachPart(part);
    }
    EXPECT_FALSE(v.DetachFinished());
    v.windows->SecondsToDetach = 0;
    EXPECT_TRUE(v.DetachFinished());
    v.fluid.reset();
    EXPECT_FALSE(v.DetachFinished());
}

TEST(RecordRulesTest, PartsGoToTheFieldOfTheirType) {
    VehicleModel v;
    const std::pair<int, std::shared_ptr<UnitPartModel> VehicleModel::*> fields[] = {
        {1, &VehicleModel::engine}, {2, &VehicleModel::battery}, {3, &VehicleModel::rims},
        {4, &VehicleModel::brakes}, {5, &VehicleModel::windows}, {6, &VehicleModel::fluid},
        {7, &VehicleModel::body}};
    for (auto [type, field] : fields) {
        auto part = std::make_shared<UnitPartModel>();
        part->UnitPartTypeId = type;
        v.AttachPart(part);
        EXPECT_EQ(v.*field, part) << type;
    }
    auto stray = std::make_shared<UnitPartModel>();
    stray->UnitPartTypeId = 8;
    v.AttachPart(stray);
    for (auto [type, field] : fields)
        EXPECT_NE(v.*field, stray) << type;
}

TEST(RecordRulesTest, LastLoginParsesOnlyRealTimeStamps) {
    Company c(9, 1, "Orvel Garage", 12, 3, 40, 5, 99.f, "2024/02/29 23:59:59", "2024/01/01 00:00:00");
    EXPECT_EQ(std::tuple(c._id, c.CID, c.Points, c.Level, c.Energy, c.SecondsToNextUnit, c.Money),
              std::tuple(9, 1, std::int64_t{12}, 3, 40, 5, 99.f));
    ASSERT_TRUE(c.GetLastLogin());
    EXPECT_EQ(*c.GetLastLogin(), (LocalDateTime{2024, 2, 29, 23, 59, 59}));
    c.LastLogin = "yesterday";
    EXPECT_FALSE(c.GetLastLogin());
}

} // namespace
