// The parking operations of the game-state hub against stand-in spots and ramps: the
// two-entry choice, both moves with their energy and messages, the tutorial step, and the
// purchase and upgrade charges.
#include "core/DataManagerParking.h"

#include "core/economy/EconomyFixture.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Ramp.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "support/SaveRefusal.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class FakeSpot : public Component, public IParkingSpotObject {
  public:
    std::shared_ptr<ParkingSpot> entry = std::make_shared<ParkingSpot>();
    std::shared_ptr<ParkingSlotModel> record = std::make_shared<ParkingSlotModel>();
    std::shared_ptr<VehicleModel> vm;
    GameObject* picture = nullptr;
    bool owned = true;

    ParkingSpot* GetParkingSpot() const override { return entry.get(); }
    bool IsOwned() const override { return owned; }
    ParkingSlotModel* GetParkingSlotModel() const override { return owned ? record.get() : nullptr; }
    std::shared_ptr<VehicleModel> GetVehicleModel() const override { return vm; }
    void AddVehicle(std::shared_ptr<VehicleModel> v) override { vm = std::move(v); }
    void RemoveVehicle() override {
        vm.reset();
        picture = nullptr;
    }
    void SetVehicleObject(GameObject* p) override { picture = p; }
    Vec3 VehiclePictureLocalPosition() const override { return {0.1f, 0.27f, 0.0054f}; }
    GameObject& SpotObject() override { return gameObject(); }
    int SpotSortingOrder() const override { return 4; }
};

class FakeRamp : public Component, public IRampObject {
  public:
    std::shared_ptr<RampModel> record = std::make_shared<RampModel>();
    std::shared_ptr<VehicleModel> vm;
    GameObject* picture = nullptr;
    bool owned = true;
    int removed = 0;

    bool IsOwned() const override { return owned; }
    RampModel* GetRampModel() const override { return owned ? record.get() : nullptr; }
    std::shared_ptr<VehicleModel> GetVehicleModel() const override { return vm; }
    void AddVehicleFromParkingSpot(std::shared_ptr<VehicleModel> v, GameObject* p) override {
        vm = std::move(v);
        picture = p;
    }
    void RemoveVehicle() override {
        vm.reset();
        picture = nullptr;
        ++removed;
    }
    GameObject& RampObject() override { return gameObject(); }
    int RampSortingOrder() const override { return 10; }
};

class DataManagerParkingTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        hub = MakeHub(scene);
        scene.start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        hub->parkingNotices.showMessage = [this](const std::string& m, const std::string& t) {
            messages.push_back(m + "|" + t);
        };
        hub->parkingNotices.closeAllPopups = [this] { ++closeAlls; };
        hub->parkingNotices.openTutorial = [this](int step) { tutorials.push_back(step); };
    }

    FakeSpot* AddSpot(int id, int level, bool owned = true) {
        auto* s = scene.createObject("ParkingSpot" + std::to_string(id))->addComponent<FakeSpot>();
        s->entry->id = id;
        s->record->ParkingSlotId = id;
        s->record->Level = level;
        s->owned = owned;
        return s;
    }
    FakeRamp* AddRamp(int id, int level, bool owned = true) {
        auto* r = scene.createObject("Ramp" + std::to_string(id))->addComponent<FakeRamp>();
        r->record->RampId = id;
        r->record->Level = level;
        r->owned = owned;
        return r;
    }
    std::shared_ptr<VehicleModel> Vehicle_(int spotLevel, int rampLevel, int recordId = 7) {
        auto v = std::make_shared<Vehicle>();
        v->id = 3;
        v->minParkingSpotLevel = spotLevel;
        v->minRampLevel = rampLevel;
        auto vm = std::make_shared<VehicleModel>();
        vm->_id = recordId;
        vm->CompanyId = 1;
        vm->vehicle = v;
        return vm;
    }
    void SetEnergy(int energy) { hub->company->Energy = energy; }
    // Gone before the next case walks the scene.
    void Drop(GameObject* object) {
        scene.destroy(object);
        scene.tick(1.f / 60);
    }

    Scene scene;
    DataManager* hub = nullptr;
    std::vector<std::string> messages;
    std::vector<int> tutorials;
    int closeAlls = 0;
};

// -1 for "none".
template <class T> int IndexOf(const std::vector<T*>& all, T* one) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == one)
            return static_cast<int>(i);
    return -1;
}

TEST_F(DataManagerParkingTest, TheSpotChoiceTakesTheLowestSufficientAndRemembersTheHighestTooLow) {
    struct Spot {
        int level;
        bool owned = true;
        bool occupied = false;
    };
    struct Case {
        const char* name;
        std::vector<Spot> spots;
        int needed;
        int use;
        int tooLow;
    };
    const Case cases[] = {
        {"levels 3, 1, 2 for a vehicle needing 1", {{3}, {1}, {2}}, 1, 1, -1},
        {"two level-1 spots: the first in scene order", {{2}, {1}, {1}}, 1, 1, -1},
        {"a freshly bought spot is too low for level 1", {{0}}, 1, -1, 0},
        {"occupied and unowned spots are skipped", {{0}, {3, true, true}, {3, false}, {0}}, 1, -1, 0},
        {"the highest too-low one explains the failure", {{0}, {1}, {1}}, 2, -1, 1},
        {"level 0 suffices for a vehicle needing 0", {{2}, {0}}, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FakeSpot*> spots;
        for (std::size_t i = 0; i < c.spots.size(); ++i) {
            FakeSpot* s = AddSpot(static_cast<int>(i) + 1, c.spots[i].level, c.spots[i].owned);
            if (c.spots[i].occupied)
                s->vm = Vehicle_(0, 0, 99);
            spots.push_back(s);
        }
        const YardChoice<IParkingSpotObject> choice = hub->GetParkingSpotsForVehicle(*Vehicle_(c.needed, 0));
        std::vector<IParkingSpotObject*> faces(spots.begin(), spots.end());
        EXPECT_EQ(IndexOf(faces, choice.use), c.use);
        EXPECT_EQ(IndexOf(faces, choice.tooLow), c.tooLow);
        for (FakeSpot* s : spots)
            Drop(&s->gameObject());
    }
}

TEST_F(DataManagerParkingTest, AMoveToARampCostsExactlyFiveEnergyAndStoresBothRows) {
    struct Case {
        int energy;
        bool moves;
    };
    for (const Case c : {Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.energy);
        messages.clear();
        FakeSpot* spot = AddSpot(1, 0);
        FakeRamp* ramp = AddRamp(1, 0);
        auto vm = Vehicle_(0, 0);
        spot->vm = vm;
        hub->dbManager->MoveVehicleToParkingSlot(3, vm->_id, 1, 1);
        GameObject* picture = scene.createObject("Vehicle", &spot->gameObject());
        picture->addComponent<SpriteRenderer>("vehicle_moped");
        SetEnergy(c.energy);

        EXPECT_EQ(hub->MoveVehicleFromParkingSpotToRamp(vm, picture, *spot), c.moves);
        if (c.moves) {
            EXPECT_EQ(hub->company->Energy, 0);
            EXPECT_EQ(ramp->vm, vm);
            EXPECT_EQ(ramp->picture, picture);
            EXPECT_EQ(spot->vm, nullptr);
            EXPECT_EQ(picture->parent(), &ramp->gameObject());
            EXPECT_EQ(picture->transform().localPosition, Vec3(0.21f, -0.61f, 0.0054f));
            EXPECT_EQ(picture->transform().localEulerAngles, Vec3(33.5f, 0, -9.34f));
            EXPECT_EQ(picture->getComponent<SpriteRenderer>()->sortingOrder, 11);
            EXPECT_EQ(closeAlls, 1);
            EXPECT_EQ(hub->dbManager->GetParkingSlot(1, 1)->Vehicles_id, 0);
            EXPECT_EQ(hub->dbManager->GetRampById(1, 1)->Vehicles_id, vm->_id);
            EXPECT_EQ(hub->dbManager->GetRampById(1, 1)->VehicleId, 3);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(hub->company->Energy, 4);
            EXPECT_EQ(ramp->vm, nullptr);
            EXPECT_EQ(spot->vm, vm);
            EXPECT_EQ(picture->parent(), &spot->gameObject());
            EXPECT_EQ(hub->dbManager->GetParkingSlot(1, 1)->Vehicles_id, vm->_id);
            EXPECT_EQ(messages, std::vector<std::string>{"no_energy_move_to_ramp|warning"});
        }
        hub->dbManager->RemoveVehicleFromRamp(1, 1);
        Drop(&spot->gameObject());
        Drop(&ramp->gameObject());
    }
}

TEST_F(DataManagerParkingTest, WithoutASuitableFreeRampTheVehicleStaysAndThePlayerIsToldWhy) {
    struct Case {
        const char* name;
        bool owned;
        int level;
        bool occupied;
        const char* message;
    };
    const Case cases[] = {
        {"only a ramp too low", true, 0, false, "upgrade_ramp_message|warning"},
        {"no ramp owned", false, 3, false, "empty_ramp_needed|warning"},
        {"the only ramp is busy", true, 3, true, "empty_ramp_needed|warning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        FakeSpot* spot = AddSpot(1, 1);
        FakeRamp* ramp = AddRamp(1, c.level, c.owned);
        if (c.occupied)
            ramp->vm = Vehicle_(0, 0, 55);
        auto vm = Vehicle_(0, 1);
        spot->vm = vm;
        SetEnergy(50);
        EXPECT_FALSE(hub->MoveVehicleFromParkingSpotToRamp(vm, nullptr, *spot));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(spot->vm, vm);
        EXPECT_EQ(hub->company->Energy, 50);
        Drop(&spot->gameObject());
        Drop(&ramp->gameObject());
    }
}

TEST_F(DataManagerParkingTest, TheFirstMoveToARampMovesTheTutorialOnToItsThirdPage) {
    for (const int step : {2, 5}) {
        SCOPED_TRACE(step);
        tutorials.clear();
        PlayerData::instance()->SetTutorialStep(step);
        FakeSpot* spot = AddSpot(1, 0);
        FakeRamp* ramp = AddRamp(1, 0);
        auto vm = Vehicle_(0, 0);
        spot->vm = vm;
        SetEnergy(20);
        ASSERT_TRUE(hub->MoveVehicleFromParkingSpotToRamp(vm, nullptr, *spot));
        EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), step == 2 ? 3 : step);
        EXPECT_EQ(tutorials, step == 2 ? std::vector<int>{3} : std::vector<int>{});
        Drop(&spot->gameObject());
        Drop(&ramp->gameObject());
    }
}

TEST_F(DataManagerParkingTest, AVehicleComingOffARampTakesTheLowestSufficientSpot) {
    FakeRamp* ramp = AddRamp(1, 0);
    FakeSpot* fresh = AddSpot(1, 0);
    auto vm = Vehicle_(1, 0);
    ramp->vm = vm;
    SetEnergy(30);

    // A freshly bought spot (level 0) cannot take a vehicle that needs level 1.
    EXPECT_FALSE(hub->MoveVehicleFromRampToParkingSpot(vm, nullptr, *ramp));
    EXPECT_EQ(messages, std::vector<std::string>{"upgrade_parking_spot_message|warning"});
    EXPECT_EQ(ramp->removed, 0);

    fresh->vm = Vehicle_(0, 0, 40); // now nothing is free at all
    messages.clear();
    EXPECT_FALSE(hub->MoveVehicleFromRampToParkingSpot(vm, nullptr, *ramp));
    EXPECT_EQ(messages, std::vector<std::string>{"empty_parking_needed|warning"});

    hub->dbManager->BuyParkingSlot(2, 1);
    FakeSpot* good = AddSpot(2, 2);
    GameObject* picture = scene.createObject("Vehicle", &ramp->gameObject());
    picture->transform().localEulerAngles = {33.5f, 0, -9.34f};
    ASSERT_TRUE(hub->MoveVehicleFromRampToParkingSpot(vm, picture, *ramp));
    EXPECT_EQ(good->vm, vm);
    EXPECT_EQ(good->picture, picture);
    EXPECT_EQ(picture->parent(), &good->gameObject());
    EXPECT_EQ(picture->transform().localPosition, Vec3(0.1f, 0.27f, 0.0054f));
    EXPECT_EQ(picture->transform().localScale, Vec3(0.07f, 0.07f, 0.07f));
    EXPECT_EQ(ramp->removed, 1);
    EXPECT_EQ(hub->company->Energy, 25);
    const auto stored = hub->dbManager->GetParkingSlot(2, 1);
    EXPECT_EQ(stored->Vehicles_id, vm->_id);
    EXPECT_EQ(stored->Vehicle_Catalogue_ID, 3);
}

TEST_F(DataManagerParkingTest, EachPurchaseAndUpgradeIsChargedInTheCurrencyOfItsStep) {
    ParkingSpot spot;
    spot.id = 4;
    spot.prices = {300, 12, 700, 9};
    spot.currencies = {CurrencyType::DOLLAR, CurrencyType::DIAMOND, CurrencyType::DOLLAR,
                       CurrencyType::DIAMOND};
    hub->company->Money = 1000;
    const int diamonds = PlayerData::instance()->GetDiamonds();

    ASSERT_TRUE(hub->BuyParkingSpot(spot));
    EXPECT_FLOAT_EQ(hub->company->Money, 700);
    EXPECT_NE(hub->dbManager->GetParkingSlot(4, 1)->_id, 0);
    EXPECT_EQ(hub->dbManager->GetParkingSlot(4, 1)->Level, 0);
    // Bought once: a second purchase would store a second row and charge again.
    EXPECT_FALSE(hub->BuyParkingSpot(spot));
    EXPECT_FLOAT_EQ(hub->company->Money, 700);

    ASSERT_TRUE(hub->UpgradeParkingSpot(spot, 1));
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds - 12);
    EXPECT_FLOAT_EQ(hub->company->Money, 700);
    ASSERT_TRUE(hub->UpgradeParkingSpot(spot, 2));
    EXPECT_FLOAT_EQ(hub->company->Money, 0);
    EXPECT_EQ(hub->dbManager->GetParkingSlot(4, 1)->Level, 2);

    EXPECT_FALSE(hub->UpgradeParkingSpot(spot, 4));
    EXPECT_FALSE(hub->UpgradeParkingSpot(spot, 0));
    EXPECT_EQ(hub->dbManager->GetParkingSlot(4, 1)->Level, 2);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds - 12);
}

TEST_F(DataManagerParkingTest, APurchaseOrUpgradeTheSaveRefusesChargesNothing) {
    ParkingSpot spot;
    spot.id = 4;
    spot.prices = {300, 12, 700, 9};
    spot.currencies = {CurrencyType::DOLLAR, CurrencyType::DIAMOND, CurrencyType::DOLLAR,
                       CurrencyType::DIAMOND};
    hub->company->Money = 1000;
    const int diamonds = PlayerData::instance()->GetDiamonds();
    // The save reads as usual but takes no new row and no change of one.
    const auto refuse = [this](const char* event) {
        ASSERT_EQ(hub->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " +
                                                event +
                                                " ON ParkingSlots BEGIN SELECT RAISE(ABORT, 'full'); END"),
                  0);
    };

    refuse("INSERT");
    EXPECT_FALSE(hub->BuyParkingSpot(spot));
    EXPECT_FLOAT_EQ(hub->company->Money, 1000);
    EXPECT_EQ(hub->dbManager->GetParkingSlot(4, 1)->_id, 0);

    ASSERT_EQ(hub->dbManager->CreateCommand("DROP TRIGGER refuse_INSERT"), 0);
    ASSERT_TRUE(hub->BuyParkingSpot(spot));
    refuse("UPDATE");
    EXPECT_FALSE(hub->UpgradeParkingSpot(spot, 1));
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds);
    EXPECT_EQ(hub->dbManager->GetParkingSlot(4, 1)->Level, 0);
}

// A move the save does not take must not change the screen, take energy, or leave the vehicle
// on neither row: the table of the row that would receive it is gone.
struct RefusedMove {
    const char* name;
    bool toRamp;
    const char* droppedTable;
};

class MoveRefusedBySave : public DataManagerParkingTest, public ::testing::WithParamInterface<RefusedMove> {};

TEST_P(MoveRefusedBySave, LeavesTheVehicleWhereItWas) {
    const RefusedMove& c = GetParam();
    FakeSpot* spot = AddSpot(1, 0);
    FakeRamp* ramp = AddRamp(1, 0);
    auto vm = Vehicle_(0, 0);
    GameObject* home = c.toRamp ? &spot->gameObject() : &ramp->gameObject();
    GameObject* picture = scene.createObject("Vehicle", home);
    if (c.toRamp) {
        spot->vm = vm;
        hub->dbManager->MoveVehicleToParkingSlot(3, vm->_id, 1, 1);
    } else {
        ramp->vm = vm;
    }
    SetEnergy(20);
    ASSERT_EQ(hub->dbManager->CreateCommand(std::string("DROP TABLE ") + c.droppedTable), 0);

    const bool moved = c.toRamp ? hub->MoveVehicleFromParkingSpotToRamp(vm, picture, *spot)
                                : hub->MoveVehicleFromRampToParkingSpot(vm, picture, *ramp);
    EXPECT_FALSE(moved);
    EXPECT_EQ(spot->vm, c.toRamp ? vm : nullptr);
    EXPECT_EQ(ramp->vm, c.toRamp ? nullptr : vm);
    EXPECT_EQ(ramp->removed, 0);
    EXPECT_EQ(picture->parent(), home);
    EXPECT_EQ(hub->company->Energy, 20);
    EXPECT_EQ(closeAlls, 0);
    if (c.toRamp) {
        EXPECT_EQ(hub->dbManager->GetParkingSlot(1, 1)->Vehicles_id, vm->_id) << "still on the spot's row";
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveRefusedBySave,
                         ::testing::Values(RefusedMove{"ToARamp", true, "Ramps"},
                                           RefusedMove{"ToASpot", false, "ParkingSlots"}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace

// Every purchase, upgrade and move of the yard with the save refusing its last statement: the
// charge made before it in the same unit goes too, in the save and in memory, diamonds in the
// preferences file as well; the rows stay as they were; and once the save takes writes again
// the same action goes through.
class RefusedYardAction : public DataManagerParkingTest {
  protected:
    void SetUp() override {
        DataManagerParkingTest::SetUp();
        spot.id = 4;
        spot.prices = {300, 12, 700, 9};
        spot.currencies = {CurrencyType::DOLLAR, CurrencyType::DIAMOND, CurrencyType::DOLLAR,
                           CurrencyType::DIAMOND};
        ramp.id = 2;
        ramp.prices = {250, 7, 900, 11};
        ramp.currencies = {CurrencyType::DIAMOND, CurrencyType::DOLLAR, CurrencyType::DIAMOND,
                           CurrencyType::DOLLAR};
        hub->SetMoney(2000 - hub->company->Money);
        hub->SetEnergy(30 - hub->company->Energy);
        PlayerData::instance()->SetDiamonds(400);
    }
    int FileDiamonds() { return test::Balances::Of(*hub, dir.path()).fileDiamonds; }
    void Exec(const std::string& sql) { ASSERT_GE(hub->dbManager->CreateCommand(sql), 0) << sql; }

    ParkingSpot spot;
    Ramp ramp;
};

TEST_F(RefusedYardAction, TakesNothingAndGoesThroughOnceTheSaveTakesWritesAgain) {
    struct Case {
        const char* name;
        const char* refusedStatement; // BEFORE ... ON <table>
        std::function<void()> setUp;
        std::function<bool()> act;
        // What the save holds of the action: false before, true once done.
        std::function<bool()> stored;
    };
    FakeSpot* onSpot = nullptr;
    FakeRamp* onRamp = nullptr;
    std::shared_ptr<VehicleModel> vm;
    const auto movingPair = [&](bool onTheSpot) {
        onSpot = AddSpot(1, 0);
        onRamp = AddRamp(1, 0);
        vm = Vehicle_(0, 0);
        // Spot 1 and ramp 1 come with a new company.
        if (onTheSpot) {
            onSpot->vm = vm;
            hub->dbManager->MoveVehicleToParkingSlot(3, vm->_id, 1, 1);
        } else {
            onRamp->vm = vm;
            Exec("UPDATE Ramps SET BID = 3, Vehicles_id = " + std::to_string(vm->_id) + " WHERE RID = 1");
        }
    };
    // Whether the vehicle is on the row it was moving to; it is on exactly one of the two, and
    // the screen shows the row that holds it.
    const auto arrived = [&](bool toRamp) {
        const bool onRampRow = hub->dbManager->GetRampById(1, 1)->Vehicles_id == vm->_id;
        const bool onSpotRow = hub->dbManager->GetParkingSlot(1, 1)->Vehicles_id == vm->_id;
        EXPECT_NE(onRampRow, onSpotRow) << "the vehicle is on exactly one row";
        EXPECT_EQ(onRamp->vm != nullptr, onRampRow) << "the ramp shows what the save holds";
        EXPECT_EQ(onSpot->vm != nullptr, onSpotRow) << "the spot shows what the save holds";
        return toRamp ? onRampRow : onSpotRow;
    };
    const Case cases[] = {
        {"buy a spot for dollars",
         "INSERT ON ParkingSlots",
         {},
         [this] { return hub->BuyParkingSpot(spot); },
         [this] { return hub->dbManager->GetParkingSlot(4, 1)->_id != 0; }},
        {"upgrade a spot for diamonds", "UPDATE ON ParkingSlots",
         [this] { hub->dbManager->BuyParkingSlot(4, 1); },
         [this] { return hub->UpgradeParkingSpot(spot, 1); },
         [this] { return hub->dbManager->GetParkingSlot(4, 1)->Level == 1; }},
        {"buy a ramp for diamonds",
         "INSERT ON Ramps",
         {},
         [this] { return hub->BuyRamp(ramp); },
         [this] { return hub->dbManager->GetRampById(2, 1)->_id != 0; }},
        {"upgrade a ramp for dollars", "UPDATE ON Ramps", [this] { hub->dbManager->BuyRamp(2, 1); },
         [this] { return hub->UpgradeRamp(ramp, 1); },
         [this] { return hub->dbManager->GetRampById(2, 1)->Level == 1; }},
        {"move a vehicle onto a ramp", "UPDATE ON Ramps", [&] { movingPair(true); },
         [&] { return hub->MoveVehicleFromParkingSpotToRamp(vm, nullptr, *onSpot); },
         [&] { return arrived(true); }},
        {"move a vehicle off a ramp", "UPDATE ON Ramps", [&] { movingPair(false); },
         [&] { return hub->MoveVehicleFromRampToParkingSpot(vm, nullptr, *onRamp); },
         [&] { return arrived(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setUp)
            c.setUp();
        const float money = hub->company->Money;
        const int energy = hub->company->Energy;
        const int diamonds = PlayerData::instance()->GetDiamonds();
        Exec(std::string("CREATE TRIGGER refuse BEFORE ") + c.refusedStatement +
             " BEGIN SELECT RAISE(ABORT, 'disk full'); END");

        EXPECT_FALSE(c.act());
        EXPECT_FALSE(c.stored());
        EXPECT_FLOAT_EQ(hub->company->Money, money);
        EXPECT_FLOAT_EQ(Stored(*hub)->Money, money);
        EXPECT_EQ(hub->company->Energy, energy);
        EXPECT_EQ(Stored(*hub)->Energy, energy);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds);
        EXPECT_EQ(FileDiamonds(), diamonds);

        Exec("DROP TRIGGER refuse");
        const long writes = durable::WriteCount();
        EXPECT_TRUE(c.act());
        // One commit of the save, and the preferences file when diamonds were taken.
        EXPECT_EQ(durable::WriteCount() - writes, PlayerData::instance()->GetDiamonds() < diamonds ? 2 : 1);
        EXPECT_TRUE(c.stored());
        EXPECT_TRUE(hub->company->Money < money || hub->company->Energy < energy ||
                    PlayerData::instance()->GetDiamonds() < diamonds)
            << "charged once it went through";
        EXPECT_EQ(FileDiamonds(), PlayerData::instance()->GetDiamonds());
        if (onSpot)
            Drop(&onSpot->gameObject());
        if (onRamp)
            Drop(&onRamp->gameObject());
        onSpot = nullptr;
        onRamp = nullptr;
        Exec("DELETE FROM ParkingSlots WHERE PSI = 4");
        Exec("DELETE FROM Ramps WHERE RID = 2");
        Exec("UPDATE ParkingSlots SET BID = 0, Vehicles_id = 0 WHERE PSI = 1");
        Exec("UPDATE Ramps SET BID = 0, Vehicles_id = 0 WHERE RID = 1");
    }
}
