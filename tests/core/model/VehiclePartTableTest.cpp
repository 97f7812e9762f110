// The part table: each part reaches its own catalogue fields and its own record field, in the
// detach order, with the points and shares the rules fixed.
#include "core/model/VehiclePartTable.h"

#include "core/model/UnitPartModel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace rm;

namespace {

// A catalogue vehicle whose per-part fields all differ, so a part pointing at another's shows.
Vehicle Distinct() {
    Vehicle v;
    v.SecondsToDetach = 1000;
    v.costFinishEngine = 11, v.costFinishBattery = 12, v.costFinishRims = 13, v.costFinishBrakes = 14;
    v.costFinishWindows = 15, v.costFinishOil = 16, v.costFinishBody = 17;
    v.damaged = "d_engine", v.damaged_battery = "d_battery", v.damaged_rims = "d_rims";
    v.damaged_brakes = "d_brakes", v.damaged_windows = "d_windows", v.damaged_oil = "d_fluid";
    v.damaged_body = "d_body";
    v.EngineMaxPrice = 101, v.BatteryMaxPrice = 102, v.RimsMaxPrice = 103, v.BrakesMaxPrice = 104;
    v.WindowsMaxPrice = 105, v.FluidMaxPrice = 106;
    return v;
}

TEST(VehiclePartTable, EachPartReachesItsOwnFields) {
    struct Row {
        int id;
        const char* name;
        const char* key;
        int finishCost;
        const char* picture;
        float maxSalePrice; // 0: not sold as a part
        int seconds;        // of a 1000-second vehicle
        int points, seniorPoints;
        bool heavy;
    };
    const Row rows[] = {
        {Vehicle::ENGINE_ID, "Engine", "engine", 11, "d_engine", 101, 480, 5, 9, true},
        {Vehicle::BATTERY_ID, "Battery", "battery", 12, "d_battery", 102, 115, 1, 5, false},
        {Vehicle::RIMS_ID, "Rims", "rims", 13, "d_rims", 103, 54, 1, 5, false},
        {Vehicle::BRAKES_ID, "Brakes", "brakes", 14, "d_brakes", 104, 115, 1, 5, false},
        {Vehicle::WINDOWS_ID, "Windows", "windows", 15, "d_windows", 105, 125, 1, 5, false},
        {Vehicle::FLUID_ID, "Fluid", "fluid", 16, "d_fluid", 106, 106, 1, 5, false},
        {Vehicle::BODY_ID, "Body", "body", 17, "d_body", 0, 218, 3, 9, true},
    };
    const Vehicle v = Distinct();
    ASSERT_EQ(VehiclePartTable::All().size(), std::size(rows));
    VehicleModel vm;
    for (const Row& r : rows) {
        auto made = std::make_shared<UnitPartModel>();
        made->UnitPartTypeId = r.id;
        vm.AttachPart(made);
    }
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        const VehiclePart& part = VehiclePartTable::All()[i];
        EXPECT_EQ(VehiclePartTable::Find(r.id), &part);
        EXPECT_EQ(part.id, r.id);
        EXPECT_STREQ(part.name, r.name);
        EXPECT_STREQ(part.key, r.key);
        EXPECT_EQ(part.FinishCost(v), r.finishCost);
        EXPECT_EQ(part.DamagedPicture(v), r.picture);
        EXPECT_EQ(part.SoldAsPart(), r.maxSalePrice > 0);
        EXPECT_FLOAT_EQ(part.MaxSalePrice(v), r.maxSalePrice);
        EXPECT_EQ(part.SecondsToDetach(v), r.seconds);
        EXPECT_EQ(part.LevelPoints(VehiclePart::kSeniorLevel - 1), r.points);
        EXPECT_EQ(part.LevelPoints(VehiclePart::kSeniorLevel), r.seniorPoints);
        EXPECT_EQ(part.heavy, r.heavy);
        // The record field of the part is the one the part of that type was put into.
        ASSERT_NE(part.Of(vm), nullptr);
        EXPECT_EQ(part.Of(vm)->UnitPartTypeId, r.id);
        EXPECT_EQ(vm.PartField(r.id), &part.Of(vm));
    }
    EXPECT_EQ(VehiclePartTable::DetachOrder(), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(VehiclePartTable, AnIdThatIsNoPartFindsNothing) {
    for (int id : {0, -1, 8, 100}) {
        EXPECT_EQ(VehiclePartTable::Find(id), nullptr) << id;
        VehicleModel vm;
        EXPECT_EQ(vm.PartField(id), nullptr) << id;
    }
}

} // namespace
