#pragma once
// The game-state hub: the one component through which every feature reaches the company, the
// save database, the catalogue and the yard. It wakes before anything reads the game state
// and runs the start-up stages in a fixed order:
//
//   1. register as the single instance (and take the catalogue, unless the scene handed one)
//   2. preferences (PlayerData::Create)
//   3. save database (DbManager::CreateDatabase: the file, the schema, the first company)
//   4. item index (Warehouse_Key_Items; the first entry with an id wins)
//   5. localisation                      -> localisationStage hook
//   6. login: company load, LoginTime, LastLogin, then the yard restore -> yardRestoreStage
//      hook, then the version check -> versionCheckStage hook
//
// The hooked stages belong to features that sit above the game state (localisation and the
// settings in ui/, the yard in yard/, the version check in services/); each feature sets its
// hook when it is wired into the scene. An unset hook is a stage whose feature is not in this
// scene: it is skipped with a debug line, nothing is pretended.
//
// A stage that throws (a save file that cannot be used, a broken catalogue, a failing read)
// ends the start-up there with one error line; the stages after it do not run, StartupError()
// says why, and the game runs on with what was set up.
//
// Feature operations that write through to the database are added here by their features.
#include "core/DataManagerParking.h" // ---- parking spots
#include "core/Forward.h"
#include "core/actions/GameAction.h"
#include "core/catalogue/ItemIndex.h"
#include "core/model/CurrencyType.h" // ---- parts sales (an enumeration only)
#include "core/model/VehiclePaidWith.h"
#include "core/model/VehicleParts.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/WallClock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rm {

class DataManager : public Component, public SingleInstance<DataManager> {
  public:
    DataManager();
    ~DataManager() override;

    // ---- What the scene hands over before it starts ----------------------------------------

    // The folder of the save and the preferences; Paths::current().dataDir() unless set.
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    // The empty database copied on the first start; <assets>/db.sqlite unless set.
    void SetPackagedDatabase(std::filesystem::path file) { packagedDatabase_ = std::move(file); }
    // The authored catalogue. Without one, stage 1 loads <assets>/catalogue.
    void SetCatalogue(Catalogue catalogue);

    // ---- Fields ----------------------------------------------------------------------------

    std::unique_ptr<DbManager> dbManager;
    // Raised with the new language code when the player picks another language.
    Event<const std::string&> OnLanguageChanged;
    // Ascending; the company's entry is the first whose id equals its level.
    std::vector<std::shared_ptr<const Level>> levels;
    std::shared_ptr<Company> company;
    VehicleParts defaultVehicleParts;
    // Local time at which this start restored the state; every time-away credit of this start
    // measures up to it, however long the start-up takes.
    LocalDateTime LoginTime;
    // The company's stored last login, read at this start.
    LocalDateTime LastLogin;
    // The press record read by the yard restore.
    std::shared_ptr<VehiclePressModel> VehiclePress;
    // The vehicle catalogue in authored order (the delivery draw relies on it).
    std::vector<std::shared_ptr<const Vehicle>> Vehicles;
    std::vector<std::shared_ptr<const WarehouseItem_SO>> WarehouseItem_SOs;
    // The item catalogue by ID, built at start.
    WarehouseItemIndex Warehouse_Key_Items;
    // The scanner catalogue in learning order.
    std::vector<std::shared_ptr<const InstituteUpgradeSO>> InstituteUpgrades;
    // Catalogue entries of the yard's spots and ramps, for their world objects.
    std::vector<std::shared_ptr<ParkingSpot>> ParkingSpotEntries;
    std::vector<std::shared_ptr<Ramp>> RampEntries;

    // ---- Stage hooks (see the top of this file) ----------------------------------------------

    std::function<void()> localisationStage;
    std::function<void()> yardRestoreStage;
    std::function<void()> versionCheckStage;
    // First frame: the two mixer volumes from the preferences.
    std::function<void()> mixerLevelsStage;

    // ---- Own operations --------------------------------------------------------------------

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // InitCompany, then the version check.
    void OnLogin();
    // The company load (company 1, LoginTime, LastLogin), then the yard restore. Throws
    // DbError when the save has no company 1.
    void InitCompany();
    // The status bar's settings button opens the settings itself.
    void OnClickOpenSettings() {}
    void OnInterstitialReady(bool /*ready*/) {}

    // The first catalogue vehicle with this id, or empty.
    std::shared_ptr<const Vehicle> GetVehicleById(int id) const;
    std::shared_ptr<Company> GetCompany() const { return company; }

    // LoginTime - LastLogin in seconds, never below 0: a clock set back since the last run
    // credits nothing rather than a negative amount.
    double SecondsAway() const;

    // ==== The action runner (core/DataManagerActions.cpp) ====================================
    // Every player action, timer save and start-up stage that writes goes through Run:
    //   1. the test pass (Test): the action's own test, then its cost held against the money,
    //      the diamonds, the energy, the warehouse stock and room and the level. No side
    //      effects; popups ask it whether a button may be pressed.
    //   2. refused: the shortfall's prompt opens (core/actions/ShortfallPrompts.h) and nothing
    //      changes. Allowed: one unit of work of the save takes the charge (money, energy and
    //      stock used) and the action's writes, and commits.
    //   3. committed: the preferences file follows (diamonds, tutorial step), then the events
    //      of the changed balances, then the action's apply. Not committed: the company and
    //      the preferences are taken back to what they were and nothing is announced.
    // A Run inside a Run joins it: one unit, one commit, and a failure of either undoes both.
    ActionCheck Test(const GameAction& action) const;
    // The same balance test for a cost alone, for an action's own test that must hold a balance
    // it does not take (a vehicle ordered with diamonds still needs the money of its price), or
    // that must tell a shortfall before a refusal of its own (a move's energy before its place).
    ActionCheck TestCost(const ActionCost& cost) const;
    ActionOutcome Run(const GameAction& action);
    // A write with no cost and nothing to test (a timer's save, a start-up stage) as one unit.
    bool Store(const std::string& name, const std::function<bool()>& write);
    // The same for a body that reads as it writes (a start-up stage): a read that throws ends
    // the unit, rolled back, and the exception then reaches the caller, as it would have
    // without the unit. False when the save did not take the writes.
    bool StoreOrThrow(const std::string& name, const std::function<void()>& body);
    // True while an action's unit of work is open.
    bool InAction() const { return actionDepth_ > 0; }
    // Runs `f` now, or, inside an action, once the action has been committed (dropped when it
    // is rolled back). The balance events go through here, so nothing on screen ever shows a
    // change the save did not keep.
    void AfterCommit(std::function<void()> f);

    // ==== Money, diamonds, energy and levels (core/DataManagerEconomy.cpp) ==================
    // Each operation acts on the company and writes through at once; none checks that a
    // balance suffices, which the action runner does beforehand. Without a company (a start-up that
    // stopped early) each logs one error and changes nothing.
    //
    // The game state does not draw: the status bar and the yard listen to these events, so
    // core never reaches up into the user interface.
    Event<float> OnMoneyChanged;  // the new balance
    Event<int> OnDiamondsChanged; // the new balance
    Event<int> OnEnergyChanged;   // the new energy
    Event<int> OnLevelChanged;    // after every award of points, with the (possibly new) level
    // The new level, right after it is stored and before its bonus is paid: the parking spots
    // and ramps that are not owned and that this level unlocks show their buy buttons.
    Event<int> OnLevelRaised;
    // The level just reached, after its bonus was paid: the level-up popup opens with it.
    Event<const Level&> OnLevelUp;

    // Money += amount (may go below 0); stored rounded to whole dollars. A non-finite amount
    // is refused with an error line: it would poison the balance for good.
    void SetMoney(float amount);
    // Diamonds += amount in the preferences, saved at once; no lower bound. A save that fails
    // is logged and the new balance stays in memory for the next save.
    void SetDiamonds(int amount);
    // Energy += amount within 0 .. MaxEnergy of the current level (energy the solar panels put
    // above that cap is kept, never cut down to it). Without a level entry no cap
    // is known and only the lower bound applies.
    void SetEnergy(int amount);
    // Adds points; at the next level's MinPoints rises exactly one level (never more per
    // call), pays its bonus and raises OnLevelRaised, then OnLevelUp.
    void SetLevelPoints(int amount);
    // The first level entry whose id is the company's level, or null.
    std::shared_ptr<const Level> GetLevel() const;
    // The first entry whose id is the company's level + 1, or null at the top of the table.
    std::shared_ptr<const Level> GetNextLevel() const;
    // Stores Energy and LastLogin.
    void SaveCompany();

    // The status bar's refill step: Energy += increment within 0 .. MaxEnergy, LastLogin =
    // now, stored as one save of the runner (a step the save refuses changes nothing, in memory
    // either). It runs at the cap too, which keeps the stamp no more than a minute old. Without
    // a level entry nothing is added (there is no cap to stop at) but the stamp still moves.
    void RefillEnergy(int increment);
    // The energy earned while the game was closed, credited once at the status bar's first
    // frame: EnergyIncrement per whole minute since LastLogin, up to MaxEnergy; the stamp moves
    // back by the seconds of the unfinished minute so they count towards the next step. One
    // save of the runner; refused by the save, nothing is credited and the first step is a
    // whole minute.
    EnergyAwayCredit CreditEnergyForTimeAway();
    // ==== end of money, diamonds, energy and levels ========================================

    // ==== Parking spots and the moves between spots and ramps (core/DataManagerParking.cpp) =
    // The spots and ramps are the scene's world objects that implement IParkingSpotObject and
    // IRampObject (core/DataManagerParking.h), in the order of the scene's tree. Purchases,
    // upgrades and moves are actions of the runner: tested, then stored whole with their
    // charge. A move tells the player through parkingNotices why it did not happen.
    ParkingNotices parkingNotices;
    std::vector<IParkingSpotObject*> GetParkingSpots() const;
    std::vector<IRampObject*> GetRamps() const;
    // The catalogue entry of the first spot whose entry has this id, or null.
    ParkingSpot* GetParkingSpotById(int id) const;
    // The company's record of that spot: every field 0 when it is not owned. Throws DbError.
    std::shared_ptr<ParkingSlotModel> GetParkingSlotModelById(int parkingSlotId);
    // Stores the spot at level 0 for prices[0] in currencies[0]. Refused (Invalid) when the
    // company already owns that spot or the save is not open. The entry must outlive the run.
    GameAction BuyParkingSpotAction(const ParkingSpot& parkingSpot);
    // Stores `level` (1..3) for prices[level] in currencies[level]; refused for a level outside
    // 1..3 or without a save.
    GameAction UpgradeParkingSpotAction(const ParkingSpot& parkingSpot, int level);
    // Run with the shortfall prompts of the runner; true when stored and charged.
    bool BuyParkingSpot(const ParkingSpot& parkingSpot);
    bool UpgradeParkingSpot(const ParkingSpot& parkingSpot, int level);
    // Free owned spots against the vehicle's minParkingSpotLevel (see YardChoice).
    YardChoice<IParkingSpotObject> GetParkingSpotsForVehicle(const VehicleModel& vm) const;
    // Free owned ramps against the vehicle's minRampLevel.
    YardChoice<IRampObject> GetRampsForVehicle(const VehicleModel& vm) const;
    // 5 energy each way, both rows of the move in one unit; true when the vehicle moved. The
    // vehicle stays where it was when the energy or a suitable free place is missing (the
    // player is told why, the energy first) or the save does not take the move.
    static constexpr int kMoveEnergy = 5;
    bool MoveVehicleFromParkingSpotToRamp(const std::shared_ptr<VehicleModel>& vm, GameObject* picture,
                                          IParkingSpotObject& spot);
    bool MoveVehicleFromRampToParkingSpot(const std::shared_ptr<VehicleModel>& vm, GameObject* picture,
                                          IRampObject& ramp);
    // ==== end of parking spots ==============================================================

    // ==== Dismantling (core/DataManagerDismantling.cpp) ====================================
    // Starting to take a vehicle apart, its seven parts with their values, damage and
    // durations, finishing and collecting parts, the credit for time away and the items found
    // when the body comes off. Each that stores more than one statement stores them as one
    // unit through the action runner (inside a running action it joins that action's unit).
    // The start's energy is the runner's to test and take; collecting charges nothing here
    // (the ramp's collection adds its energy and the buildings' room). Without a company each
    // logs one error and changes nothing.
    //
    // The draws (damage, found items) come from randomSource, which the app sets to its seeded
    // generator (RandomSourceOver<Random>, core/dismantling/RandomSourceOver.h); unset, an
    // unseeded source is used with one warning, so a run is then not repeatable.
    std::shared_ptr<RandomSource> randomSource;

    // Reads the parts and creates the ones it lacks (all seven for a vehicle never
    // diagnosed; a diagnosed one keeps its own), then DetachStarted = 1 and Modified = now
    // (stored) and takes the catalogue vehicle's EnergyToDetach, all in one unit. False, with
    // nothing stored or charged, for a null record, one whose catalogue entry no longer
    // exists, one being dismantled already, too little energy (the energy prompt), or when
    // the save does not take the parts or the start.
    GameAction StartVehicleDetachAction(const std::shared_ptr<VehicleModel>& vehicleModel);
    bool StartVehicleDetach(const std::shared_ptr<VehicleModel>& vehicleModel);
    // Stores one part row for each of the seven types the record has no part for, with a
    // drawn damage, its value and its duration. Read the parts first (GetVehicleParts): the
    // record's empty fields are what gets created. Nothing for a record without a catalogue
    // entry (logged).
    void AddVehicleParts(const std::shared_ptr<VehicleModel>& vehicleModel);
    // Reads the part rows into the record's seven fields and returns the same record. Throws
    // DbError when the read fails.
    std::shared_ptr<VehicleModel> GetVehicleParts(const std::shared_ptr<VehicleModel>& vehicleModel);
    // A copy of the record with its parts as the save holds them, the missing ones made and
    // stored first. Inside an action's write: the record itself keeps its fields until the
    // action's apply hands the copy's parts over, so a write the save refuses leaves it as it
    // was. Throws DbError when a read fails.
    std::shared_ptr<VehicleModel> ReadOrMakeVehicleParts(const VehicleModel& vehicleModel);
    // SecondsToDetach = 0, in memory and stored.
    void VehiclePartDetachFinished(UnitPartModel& part);
    // Collected = 1, in memory and stored, then the level points for that part at the
    // company's level, in one unit. False, with nothing changed, when the save does not take
    // it or the part is collected already.
    GameAction CollectVehiclePartAction(UnitPartModel& part);
    bool CollectVehiclePart(UnitPartModel& part);
    // Stores the part's current DamagePercent (the repair writes 0).
    void UpdateVehiclePartDamagePercent(const UnitPartModel& part);
    // The items found in that vehicle and not yet collected or thrown away; possibly empty.
    // Throws DbError when the read fails.
    std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> GetFoundVehicleWarehouseItems(int vehicleId);
    // Draws 1 to 5 items from the catalogue (from its third entry on) and stores them as found
    // in the vehicle. Does not look at what is stored already; see the next operation.
    void AddFoundVehicleWarehouseItems(const std::shared_ptr<VehicleModel>& vehicleModel);
    // The ramp's rule when a body comes off: draws the found items only when none are stored
    // for the vehicle. True when it drew. Throws DbError when the read fails.
    bool AddFoundVehicleWarehouseItemsIfNone(const std::shared_ptr<VehicleModel>& vehicleModel);
    // One catalogue item not in `drawn` and not the scrap material, at a uniform index from
    // the third entry on, with (5 - tries) attempts; null when none was found.
    std::shared_ptr<const WarehouseItem_SO>
    GetRandomWarehouseItem_SO(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& drawn, int tries);
    // The restore's credit for the time since dismantling started (the vehicle's Modified,
    // or Created when that is empty) up to LoginTime: every part whose stored seconds, added
    // to those of the parts before it, are strictly below that time, and that is neither
    // finished nor collected, is finished and stored. A body finished here draws the found
    // items when none are stored. A record missing parts has them created first (logged);
    // an unreadable stamp credits nothing (logged). The tutorial is the caller's.
    DetachAwayCredit CreditDetachTimeAway(const std::shared_ptr<VehicleModel>& vehicleModel);
    // ==== end of dismantling ===============================================================

    // ==== Warehouse stock (core/DataManagerWarehouse.cpp) ===================================
    // The company's warehouse level and its stock rows. Each operation writes through at once.
    // Reads throw DbError. Without a company each logs one error and changes nothing (a read
    // then returns an empty result). The plain additions below do not check the capacity; the
    // actions (a trade, a collection) declare the room they fill and the runner tests it.
    //
    // The building in the yard (IWarehouseBuilding, core/DataManagerWarehouse.h), or null when
    // the scene has none.
    IWarehouseBuilding* WarehouseBuilding() const;
    // The company's warehouse row; a record with every field 0 when there is no company.
    std::shared_ptr<WarehouseModel> GetWarehouse();
    // The upgrade as an action: costs price (money for DOLLAR, diamonds otherwise) and raises
    // the stored level by one in the same unit. The caller adds what changes on screen.
    GameAction UpgradeWarehouseAction(int price, CurrencyType currencyType);
    // Runs the action above; a shortfall opens its prompt and changes nothing.
    void UpgradeWarehouse(int price, CurrencyType currencyType);
    // Every stock row in table order, each with its catalogue entry.
    std::vector<std::shared_ptr<WarehouseItemModel>> GetWarehouseItems();
    // The row of that item, or null when the company holds none.
    std::shared_ptr<WarehouseItemModel> GetItemFromWarehouse(int ItemId);
    // Inserts a row with the item's ItemID and ItemCount.
    void AddWarehouseItem(const WarehouseItemModel& item);
    // Stores m.ItemCount (already changed by the caller) on the company's row of m.ItemID,
    // found anew so a record made before its row existed still reaches it: 0 or less deletes
    // the row, no row and a count above 0 inserts one, no row and 0 or less does nothing.
    void UpdateWarehouseItemQuantity(const WarehouseItemModel& m);
    // Adds qty to the held count of itemId (the row is created when there is none). Never
    // deletes, even at 0.
    void UpdateWarehouseItemQuantity(int itemId, int qty);
    // Inside a purchase's write, after the runner's charge: the rows of `items` that the charge
    // left at 0 are deleted, as the warehouse's own count-only write does, so a building's
    // material or an ingredient used up leaves no empty row behind. Every building purchase and
    // the manufacture factory's make go this one way; the runner itself keeps such rows for the
    // actions that spend stock without it (the production buildings' runs read their rows at 0
    // afterwards).
    void DropEmptiedWarehouseRows(const std::vector<std::pair<int, int>>& items);
    // Stores m.ItemCount and settles price with the company: above 0 a sale (0 left deletes
    // the row, then the money is paid), below 0 a purchase (false, with nothing written, when
    // the money is short; otherwise stored, then charged), 0 a free change that keeps the row
    // even at 0. A sale of an item not held, one leaving a count below 0 or a non-finite price
    // is refused with false and an error line: it would pay for stock that does not exist.
    bool UpdateWarehouseItemQuantity(const WarehouseItemModel& m, float price);
    // The trade above as an action: a purchase costs -price and the room it adds (the money
    // and the warehouse prompts open when short); a sale pays price in the same unit.
    GameAction TradeWarehouseItemAction(const WarehouseItemModel& m, float price);
    // The sum of every row's count (0 with none), read from the save each time.
    int CountTotalItemsInWarehouse();
    // True when stock + qty fits the capacity of the building's record (equal fits). Without
    // a building in the scene the stored record is read instead.
    bool HasWarehouse_AvailableSpace(int qty);
    // Found items into the stock: when the warehouse has room for item.ItemCount, adds them
    // to the company's row (made when missing) and deletes the found row, true; otherwise, or
    // when the write fails, false with the item still found.
    bool CollectFromDetachReceivedItems(const Vehicle_Warehouse_Item& item);
    // The collection above as an action: it needs item.ItemCount of room (the warehouse's
    // full prompt opens when there is none), then stores the stock and drops the found row.
    GameAction CollectFromDetachReceivedItemsAction(const Vehicle_Warehouse_Item& item);
    // Deletes every found item of that vehicle.
    void SkipAllDetachReceivedItems(const VehicleModel& vehicleModel);
    // ==== end of warehouse stock ============================================================

    // ==== Parts sales (core/DataManagerSellParts.cpp) ======================================
    // The building where the six sellable parts of stripped vehicles are sold. Reads throw
    // DbError (the callback boundary logs it and the action stops); without a company each
    // operation logs one error and answers as for an empty building.
    //
    // The building's world object (its face to the hub, core/IYardBuilding.h); it sets this
    // itself while it is in the scene, so the ramp's not-enough-space popup can take the
    // player there.
    IYardBuilding* SellVehiclePartsBuilding = nullptr;
    // The company's building row (every field 0 when the save has none).
    std::shared_ptr<SellVehiclePartsBuildingModel> GetSellVehiclePartsBuilding();
    // The upgrade as an action: costs price in that currency and stores the level one higher
    // in the same unit. The building adds what changes on screen.
    GameAction UpgradeSellVehiclePartsBuildingAction(int price, CurrencyType currencyType);
    // Runs the action above; a shortfall opens its prompt and changes nothing.
    void UpgradeSellVehiclePartsBuilding(int price, CurrencyType currencyType);
    // The company's vehicles still in the building (PartsRemoved 0) whose engine, battery,
    // rims, brakes, windows and fluid all exist and are collected, with their seven parts, in
    // table order.
    std::vector<std::shared_ptr<VehicleModel>> GetVehiclesForSellParts();
    int CountTotalVehiclesForSellParts();
    // True while the building holds fewer vehicles than its level allows; the ramp asks before
    // it collects a sellable part.
    bool HasSellVehiclePartsBuilding_AvailableSpace();
    // Stores the part's price (whole dollars), then the level points (5 below level 4, else
    // 11), then the money. False, with nothing changed, when the price is not sellable (below)
    // or the save refused it: paying for a sale the save does not hold would let the part be
    // sold again after the next start.
    bool SellVehiclePart(int UnitPartId, float price);
    // The sale above as an action (the price, the points and the money in one unit).
    GameAction SellVehiclePartAction(int UnitPartId, float price);
    // A finite price that is stored as at least one dollar: one stored as 0 reads back unsold.
    static bool IsSellablePartPrice(float price);
    // PartsRemoved = 1 on the vehicle's row: it has left the building for good.
    void SetVehiclePartsRemoved(const VehicleModel& v);
    // ==== end of parts sales ================================================================

    // ==== Vehicle press (core/DataManagerPress.cpp) ==========================================
    // The press storage (collected bodies waiting to be pressed), its two upgrade tracks and
    // the press jobs. Every write goes through the action runner, which alone holds a price
    // against the balance and opens the prompt. Reads throw DbError. Without a company each logs one
    // error and changes nothing.
    //
    // Everyone shares one press record: GetVehiclePress() refreshes VehiclePress in place, so
    // the space check, the world object and every label see an upgrade at once.
    IYardBuilding* VehiclePressBuilding = nullptr; // the press's world object, if any
    std::shared_ptr<VehiclePressModel> GetVehiclePress();
    // All jobs of that press with their vehicles, in table order. A job whose vehicle row is
    // gone is not read (the join drops it).
    std::vector<std::shared_ptr<VehiclePressJob>> GetVehiclePressJobs(int vehiclePressId);
    // The two upgrades as actions: each costs price in that currency and raises its stored
    // level by one in the same unit. The press adds what changes on screen.
    GameAction UpgradeVehiclePressStorageLevelAction(int price, CurrencyType currencyType);
    GameAction UpgradeVehiclePressSpeedAction(int price, CurrencyType currencyType);
    // Run the actions above; a shortfall opens its prompt and changes nothing.
    void UpgradeVehiclePressStorageLevel(int price, CurrencyType currencyType);
    void UpgradeVehiclePressSpeed(int price, CurrencyType currencyType);
    // The collected bodies not yet in a job, each with its vehicle.
    std::vector<std::shared_ptr<VehiclePress_Vehicle>> GetVehiclesForPress();
    int CountTotalVehiclesForVehiclePress();
    // True while the waiting bodies are strictly fewer than the current storage capacity.
    bool HasVehiclePressBuilding_AvailableSpace();
    // Starts pressing that body at the current speed and schedules the job's notification.
    // Returns the new job id, or -1 with nothing started (no press, no body, a failed write).
    int AddVehicleToPressJob(const VehiclePress_Vehicle& v);
    // The start above as an action costing `diamonds` (a second job while one runs): the body
    // leaves storage and the job row is made in one unit; `jobId` gets the new id once it is
    // committed, and the notification is scheduled then.
    GameAction AddVehicleToPressJobAction(const VehiclePress_Vehicle& v, int diamonds, int& jobId);
    // Finishing a running job early for `diamonds`: the body marked pressed with no time left,
    // in one unit with the charge; the notification is cancelled once it is committed.
    GameAction FinishPressJobAction(const VehiclePressJob& j, int diamonds);
    // Stores PressTimeLeft together with a fresh Modified on the vehicle.
    void UpdatePressJobTimeLeft(const VehiclePressJob& j);
    // Cancels the job's notification, marks the body pressed, then stores as above.
    void FinishPressJob(const VehiclePressJob& j);
    // Moves the job's output into the stock of its bonus item and deletes the job. False with
    // nothing changed when the catalogue has no such item or a write failed; collected, the
    // job's notification is cancelled too. Without room for the output the warehouse's full
    // prompt opens and nothing changes.
    bool CollectFromPressJob(const VehiclePressJob& j);
    // The collection above as an action: it needs the job's output of warehouse room (the
    // warehouse's full prompt opens when there is none), then the stock and the job's delete
    // are one unit, so a delete the save refuses stores no scrap either.
    GameAction CollectFromPressJobAction(const VehiclePressJob& j);
    // How a press job reaches the device's notifications, by the job's key ("pressjob_{id}",
    // from which the notification id is made); set by the press when it wakes. Unset, jobs run
    // without notifications (one debug line each). The title comes as a localisation key.
    std::function<void(const std::string& key, const std::string& titleKey, const std::string& body,
                       int secondsFromNow)>
        schedulePressJobNotification;
    std::function<void(const std::string& key)> cancelPressJobNotification;
    // ==== end of vehicle press ==============================================================

    // ==== Ramps (core/DataManagerRamps.cpp) ==================================================
    // The ramps are the scene's world objects that implement IRampObject, in tree order
    // (GetRamps above). Purchases and upgrades are actions of the runner: tested, then stored
    // whole with their charge. Without a company each other operation logs one error and
    // changes nothing (a read returns an empty result).
    //
    // The catalogue entry of the first ramp in the scene whose entry has this id, or null.
    Ramp* GetRampById(int id) const;
    // The company's record of that ramp: every field 0 when it is not owned. Throws DbError.
    std::shared_ptr<RampModel> GetRampModelById(int rampId);
    // Stores the ramp at level 0 for prices[0] in currencies[0]. Refused (Invalid) when the
    // company already owns that ramp or the save is not open. The entry must outlive the run.
    GameAction BuyRampAction(const Ramp& ramp);
    // Stores `level` (1..3) for prices[level] in currencies[level]; refused outside 1..3.
    GameAction UpgradeRampAction(const Ramp& ramp, int level);
    // Run with the shortfall prompts of the runner; true when stored and charged.
    bool BuyRamp(const Ramp& ramp);
    bool UpgradeRamp(const Ramp& ramp, int level);
    // The company's row of that ramp holds no vehicle any more (BID = 0, Vehicles_id = 0).
    void RemoveVehicleFromRamp(const Ramp& ramp);
    // The scan running on the ramp whose record _id this is, or null. Throws DbError.
    std::shared_ptr<RunningRepairScannerModel> GetRunningRepairScanner(int rampRecordId);
    void RemoveRunningRepairScanner(int id);
    // The first catalogue item of that kind, in catalogue order, or null.
    std::shared_ptr<const WarehouseItem_SO> GetWarehouseItem_SO_ByItemType(WarehouseItemsEnum t) const;
    // ==== end of ramps =========================================================================

    // ==== Vehicle delivery (core/DataManagerDelivery.cpp) ===================================
    // The offers the delivery trucks bring and their purchase. Every draw comes from
    // randomSource (the dismantling block's), so a seeded run offers the same vehicles at the
    // same prices. Without a company or a catalogue the offers are null (logged).
    static constexpr float kDeliveryPriceFactor = 0.8f;  // offers cost up to maxPrice x this
    static constexpr float kOrderedPriceFactor = 0.7f;   // a vehicle ordered with diamonds
    static constexpr float kBigTruckMoneyFactor = 0.4f;  // the big truck's second offer
    static constexpr float kFirstDeliveryPriceCap = 500; // above this the first offer costs
    static constexpr float kFirstDeliveryPrice = 385;    // this instead
    static constexpr int kDeliveryChoiceBound = 5;
    // The small truck's offer: the first catalogue vehicle for a company that never bought
    // one, else a draw among the vehicles its level and money allow. Throws DbError when the
    // count of bought vehicles cannot be read.
    std::shared_ptr<VehicleModel> GetVehicleToBuy();
    // The big truck's three offers: two for money, the third for diamonds.
    std::vector<std::shared_ptr<VehicleModel>> GetVehiclesForBigTruck();
    // The offer of a vehicle ordered with diamonds, at its lower price.
    std::shared_ptr<VehicleModel> GetOrderedVehicle(const std::shared_ptr<const Vehicle>& vehicle);
    // Stores the vehicle on the spot (DbManager::BuyVehicle) with its charge and the level
    // points, in one unit. Refused (Invalid) without a company or when the offer has no
    // catalogue vehicle. Once done, `bought` holds the stored record; it is left alone
    // otherwise, and must outlive the run, as must the offer.
    GameAction BuyVehicleAction(const VehicleModel& offer, int parkingSlotId, VehiclePaidWith paidWith,
                                int diamonds, std::shared_ptr<VehicleModel>& bought);
    // The purchase run with the runner's prompts, paid in money or (boughtWithDiamonds) by a
    // diamond order placed before. The stored record, or null with nothing stored or charged.
    std::shared_ptr<VehicleModel> BuyVehicle(const VehicleModel& vehicleModel, int parkingSlotId,
                                             bool boughtWithDiamonds);
    // Level points for a vehicle bought at `level`.
    static int PointsForVehicle(int level) { return level < 4 ? 5 : 11; }
    // Stores the company's SecondsToNextUnit (a save of its own, or part of the action that
    // runs). False when the save did not take it.
    bool SaveDeliveryTime();
    // Stores `seconds` as the countdown, leaving the record in memory as it is (the clock keeps
    // its running value there and stores one measured from the last-login stamp).
    bool SaveDeliveryTime(int seconds);
    const VehicleParts& GetDefaultVehicleParts() const { return defaultVehicleParts; }
    // ==== end of vehicle delivery ===========================================================

    // ==== Showroom (core/DataManagerShowroom.cpp) ===========================================
    // The building where repaired vehicles are sold whole: its record, its upgrades, the
    // vehicles on display and their sales. The purchase, the upgrades, a sale's start, its
    // collection and the move from a ramp are actions of the runner, each stored whole with its
    // charge. Reads throw DbError; without a company each logs one error and answers as for a
    // showroom not bought.
    // A vehicle sells for its catalogue maxPrice times this, truncated to whole dollars.
    static constexpr double kShowroomPriceFactor = 3.5;
    static int ShowroomSalePrice(float maxPrice);
    // The company's record; every field 0 when it has none.
    std::shared_ptr<ShowroomModel> GetShowroomModel();
    // The purchase for `price` (the dollars and the building materials, which the runner takes
    // in the same unit): the record stored at level 1, owned. Refused when it is owned already.
    // `bought` gets the record as the save holds it once committed; it must outlive the run.
    GameAction BuyShowroomAction(ActionCost price, std::shared_ptr<ShowroomModel>& bought);
    // One level up from the record's level for the level table's price in its currency; the
    // record rises in memory once the save holds it. Refused for a showroom not owned.
    GameAction UpgradeShowroomLevelAction(std::shared_ptr<ShowroomModel> model);
    bool UpgradeShowroomLevel(std::shared_ptr<ShowroomModel> model);
    // The rows of the company's showroom, each with its vehicle (read without parts), in table
    // order. A row whose vehicle row is gone is left out with one log line.
    std::vector<std::shared_ptr<ShowroomVehicle>> GetShowroomVehicles();
    // True while an owned showroom holds fewer vehicles than its level allows.
    bool HasShowroomBuilding_AvailableSpace();
    // The vehicle on that ramp into the showroom: its row (no sale yet) and the ramp emptied in
    // one unit. Refused (Invalid) without an owned showroom; ShowroomSpace when it is full.
    GameAction MoveVehicleToShowroomAction(const VehicleModel& vm, const Ramp& ramp);
    // The sale of a row not yet on sale: its full time from the catalogue vehicle and its price
    // stored; the row in memory follows once committed. A row already on sale is refused.
    GameAction StartSellShowroomVehicleAction(std::shared_ptr<ShowroomVehicle> sv);
    // A finished sale's money paid and its row deleted in one unit. Refused for a row whose sale
    // has not started or is still counting, and for one no longer stored (collected already).
    GameAction CollectVehicleFromShowroomAction(std::shared_ptr<ShowroomVehicle> sv);
    // Stores each row's SecondsToSellLeft, all in one save; false when the save did not take it.
    bool UpdateShowroomVehicleTimes(const std::vector<std::shared_ptr<ShowroomVehicle>>& rows);
    // ==== end of showroom ====================================================================

    // ==== Repair institute (core/DataManagerInstitute.cpp) ==================================
    // The building bought once, the scanner kinds learned in it one at a time in catalogue
    // order on a real-time countdown, and the scanners bought of the kinds learned. The
    // purchase, a learning's start and its paid cut, and a scanner bought are actions of the
    // runner: tested (the order, the state, the price), then stored whole with their charge.
    // Reads throw DbError; without a company each logs one error and answers as for no
    // institute (the actions are refused).
    static constexpr int kInstituteOwned = 100;
    // The catalogue entry of the scanner kind with that id, or null.
    std::shared_ptr<const InstituteUpgradeSO> GetInstituteUpgradeSO(int scannerId) const;
    // The company's record; an empty one (Status 0) when it has none.
    std::shared_ptr<RepairInstituteModel> GetRepairInstitute();
    // The purchase for `price` (the dollars and the building materials by item id): the
    // materials used up leave no empty stock rows, and the record is stored in the same unit.
    // Refused (Invalid) once owned. `bought` gets the record as the save holds it, once
    // committed; it must outlive the run.
    GameAction BuyRepairInstituteAction(const ActionCost& price,
                                        std::shared_ptr<RepairInstituteModel>& bought);
    // Runs the purchase with the runner's prompts: the stored record, or null with nothing
    // stored or charged.
    std::shared_ptr<RepairInstituteModel> BuyRepairInstitute(const ActionCost& price);
    // Every learning row of the company in stored order, as the save holds them (a kind the
    // catalogue lacks included: the caller decides what to do with it).
    std::vector<std::shared_ptr<InstituteUpgrade>> GetInstituteUpgrades();
    // The learned kinds in stored order, each with its catalogue entry attached when the
    // catalogue has one.
    std::vector<std::shared_ptr<RepairScannerModel>> GetRepairScanners();
    // The catalogue's kinds as the company holds them: those learned (its stored rows in stored
    // order, each with its catalogue entry, none when the catalogue lacks it) and, in catalogue
    // order, an unstored record for every other kind with its entry and, as runningUpgrade, its
    // learning among `learnings`.
    struct ScannerKinds {
        std::vector<std::shared_ptr<RepairScannerModel>> learned;
        std::vector<std::shared_ptr<RepairScannerModel>> notLearned;
    };
    ScannerKinds GetScannerKinds(const std::vector<std::shared_ptr<InstituteUpgrade>>& learnings);
    // The first catalogue kind the company has not learned; null once it has learned them all.
    // It is the only kind a learning may start on, and only while no learning of a catalogue
    // kind runs.
    std::shared_ptr<const InstituteUpgradeSO> NextScannerToLearn();
    // A learning of `kind` for its LearnSeconds, charged its LearnPrice in its
    // LearnPriceCurrency (the rows show that price). Refused (Invalid) without the institute,
    // for a kind the catalogue lacks, one not next in order or while a learning runs.
    GameAction LearnRepairScannerAction(const RepairScannerModel& kind);
    bool LearnRepairScanner(const RepairScannerModel& kind);
    // Stores the seconds left of a learning; at 0 or below the learning goes and its kind is
    // learned with none in stock, both in one unit. False when the save did not take it.
    bool SetRepairInstituteUpgradeTime(const InstituteUpgrade& learning);
    // The paid cut of a learning: a tenth of its seconds left (rounded down) for 5 diamonds,
    // the production buildings' cut. Refused (Invalid) for a finished learning and at 300
    // seconds or less. The record takes the new time once committed.
    GameAction ReduceLearningTimeAction(const std::shared_ptr<InstituteUpgrade>& learning);
    // One more scanner of a learned kind for BuyPrices[0] in BuyPriceCurrencies[0]: its
    // stored stock + 1, which the record takes once committed (the stock as stored, so a
    // record made before another purchase adds to it rather than over it). Refused (Invalid)
    // for a kind not learned or without a price.
    GameAction BuyRepairScannerAction(const std::shared_ptr<RepairScannerModel>& kind);
    bool BuyRepairScanner(const std::shared_ptr<RepairScannerModel>& kind);
    // ==== end of repair institute ===========================================================

    // True once every stage ran.
    bool StartupComplete() const { return startupComplete_; }
    // Why the start-up stopped; empty while it has not.
    const std::string& StartupError() const { return startupError_; }
    // How long each stage took, in milliseconds, in stage order.
    const std::vector<std::pair<std::string, double>>& StageTimes() const { return stageTimes_; }

    // ==== Diagnosis and repair (core/DataManagerRepair.cpp) =================================
    // A scan on a ramp records what the vehicle needs (RepairNeedTable: nine needs, whatever
    // the scanner); each of six parts is then repaired with its materials and energy. Both are
    // actions of the runner, stored whole with their charge. Reads throw DbError. Without a
    // company each logs one error and changes nothing (a read returns an empty result).
    //
    // The company level from which a vehicle can be diagnosed and repaired.
    static constexpr int kRepairMinLevel = 6;
    // Inserts the scan with Created = now; its new row id, or -1 when the save did not take it.
    int AddRunningRepairScanner(const RunningRepairScannerModel& m);
    // Inserts one need with Submited 0 and Created = now; false when the save did not take it.
    bool AddScannerResult(const ScannerResult& r);
    bool AddScannerResult(int vehicleId, int partId, int scannerId, int materialId, int needed);
    // The needs of that vehicle in stored order.
    std::vector<std::shared_ptr<ScannerResult>> GetScannerResults(int vehicleId);
    // Submited = Needed on every need of that vehicle and part (its UnitPartId).
    bool RepairVehiclePart(int vehicleId, int partId);
    // Stores the nine needs against the vehicle's stored parts, in table order; a vehicle
    // without parts has them made first. The record in memory is left as it is (read its parts
    // once the unit is committed). False when a part is missing or the save refused a row.
    bool RecordScanNeeds(const std::shared_ptr<VehicleModel>& vehicle, int scannerId);
    // Starting a scan of `vehicle` on the ramp whose record _id is rampRecordId with one
    // scanner of `kind` (its catalogue entry attached): costs the kind's EnergyToUse; one
    // scanner leaves the stock, the scan row is stored with Duration = DurationLeft =
    // SecondsToUse, the vehicle's parts are created when it has none, and the nine needs are
    // recorded, all in one unit. Refused (Invalid) below kRepairMinLevel, with none in stock,
    // for a vehicle being dismantled or diagnosed already, or a scan running on that ramp.
    // Once done, `started` holds the stored scan and `kind->Total` the stock left. `vehicle`
    // and `kind` must outlive the run.
    GameAction StartRepairScanAction(const std::shared_ptr<VehicleModel>& vehicle, int rampRecordId,
                                     const std::shared_ptr<RepairScannerModel>& kind,
                                     std::shared_ptr<RunningRepairScannerModel>& started);
    // Repairing one part (type id 1..5 or 7) of a diagnosed vehicle: costs the part's energy
    // and the materials its unmet needs name (the warehouse's count-only write); the needs are
    // marked met and the part's damage stored as 0 in the same unit. Refused (Items) when any
    // material is short, (Invalid) when the part has no unmet need or no stored row. Once done
    // the needs in `results` and the part in memory follow. `vehicle` and `results` must
    // outlive the run.
    GameAction RepairVehiclePartAction(const std::shared_ptr<VehicleModel>& vehicle, int partType,
                                       const std::vector<std::shared_ptr<ScannerResult>>& results);
    // ==== end of diagnosis and repair =======================================================

  private:
    // The cost of an allowed action, inside its unit: money, energy, diamonds, stock used.
    void ChargeCost(const ActionCost& cost);
    // CreditEnergyForTimeAway's work inside its unit; false when the save did not take it.
    bool CreditEnergyInUnit(Company& credited, EnergyAwayCredit& credit);

    int actionDepth_ = 0;
    std::vector<std::function<void()>> afterCommit_;

    void RunStages();
    void Stage(const char* name, const std::function<void()>& body);
    void Hook(const char* name, const std::function<void()>& hook);

    std::filesystem::path dataFolder_;
    std::filesystem::path packagedDatabase_;
    bool catalogueGiven_ = false;
    bool startupComplete_ = false;
    std::string startupError_;
    std::vector<std::pair<std::string, double>> stageTimes_;
};

} // namespace rm
