#pragma once
// The save database "db.sqlite" in the data folder, the only thing that touches it. Outside a
// unit of work every operation opens its own connection, runs, and closes: each statement is
// committed the moment it runs. Inside a unit of work (UnitOfWork.h: one connection, one
// transaction, opened by the action runner around one player action) every operation joins
// the unit instead, so the action is stored whole or not at all.
//
// Two failure paths, on purpose:
// - writes go through CreateCommand and never throw: a failed statement is logged and its
//   operation returns -1; the in-memory record the caller already changed stays changed.
// - reads throw DbError, which ends the action that asked (the engine's callback boundary
//   logs it) while the game keeps running.
//
// Statement texts are kept exactly as the game has always written them (the column order of
// each table is part of the save format). Values are written into the text: integers as
// decimals, money rounded halves to even, real values with "." as the decimal point, time
// stamps and names between quotes with their quotes doubled. No text a player typed is ever
// written.
//
// Operations of the company, vehicle, part, parking-spot, ramp and found-item tables live in
// DbManager<Group>.cpp beside this file, one file per group of tables; the building tables
// likewise.
#include "core/Forward.h"
#include "core/persistence/DbCatalogue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace rm {

class DbManager {
  public:
    // The company every operation of the game works on.
    static constexpr int LOGGED_IN_COMPANY_ID = 1;

    static constexpr const char* DatabaseName = "db.sqlite";
    static constexpr const char* TABLE_COMPANIES = "Companies";
    static constexpr const char* TABLE_VEHICLES = "Vehicles";
    static constexpr const char* TABLE_UNIT_PARTS = "UnitParts";
    static constexpr const char* TABLE_SELL_UNIT_PARTS_BUILDING = "SellUnitPartsBuilding";
    static constexpr const char* TABLE_PARKING_SLOTS = "ParkingSlots";
    static constexpr const char* TABLE_RAMPS = "Ramps";
    static constexpr const char* TABLE_VEHICLE_PRESS = "VehiclePress";
    static constexpr const char* TABLE_VEHICLE_PRESS_JOBS = "VehiclePressJobs";
    static constexpr const char* TABLE_WAREHOUSE = "Warehouse";
    static constexpr const char* TABLE_WAREHOUSE_ITEMS = "WarehouseItems";
    static constexpr const char* TABLE_VEHICLE_WAREHOUSE_ITEMS = "VehicleWarehouseItems";
    static constexpr const char* TABLE_BIDVEHICLES = "BidVehicles";
    static constexpr const char* TABLE_BIDVEHICLES_VEHICLES = "BidVehicles_Vehicles";
    static constexpr const char* TABLE_SOLARPANELS = "SolarPanels";
    static constexpr const char* TABLE_SHOWROOM = "ShowRoom";
    static constexpr const char* TABLE_SHOWROOM_VEHICLES = "ShowRoom_Vehicles";
    static constexpr const char* TABLE_MANUFACTURE_FACTORY = "ManufactureFactory";
    static constexpr const char* TABLE_REPAIR_INSTITUTE = "RepairInstitute";
    static constexpr const char* TABLE_REPAIR_INSTITUTE_UPGRADES = "RepairInstituteUpgrades";
    static constexpr const char* TABLE_REPAIR_SCANNERS = "RepairScanners";
    static constexpr const char* TABLE_RUNNING_REPAIR_SCANNERS = "RunningRepairScanners";
    static constexpr const char* TABLE_SCANNER_RESULTS = "ScannerResults";
    static constexpr const char* TABLE_CEMENT_FACTORY = "CementFactory";
    static constexpr const char* TABLE_WATER_TOWER = "WaterTower";

    // The name of the company made on the first start.
    static constexpr const char* FIRST_COMPANY_NAME = "Orvel Garage";

    // dataFolder: where the save lives (created when missing). packagedDatabase: the empty
    // database shipped with the game, copied on the first start; when it cannot be read the
    // first start begins from an empty file instead.
    DbManager(std::string dataFolder, std::string packagedDatabase);
    ~DbManager();
    DbManager(const DbManager&) = delete;
    DbManager& operator=(const DbManager&) = delete;

    // Where catalogue ids in the save are resolved to entries.
    void SetCatalogue(const DbCatalogue& catalogue) { catalogue_ = catalogue; }
    const DbCatalogue& Catalogue() const { return catalogue_; }

    // "URI=file:" + the database path, once CreateDb has run.
    const std::string& connectionString() const { return connectionString_; }
    // Full path of the save file ("<data folder>/db.sqlite"), once CreateDb has run.
    const std::string& DatabasePath() const { return path_; }

    // ---- Connection and schema ------------------------------------------------------------

    // Makes sure of the file, the 24 tables and, when "Companies" is empty, the first company
    // with its starting rows. Throws DbError with one line naming the file when the file
    // cannot be used: not an SQLite database, read-only, in a folder that cannot be written,
    // or failing to open. The file is then left exactly as it was.
    void CreateDatabase();
    // Provides the file: copies the packaged database when there is none (through a temporary
    // file, so a crash never leaves half a copy), and sets connectionString. Throws DbError as
    // above; never overwrites an existing file.
    void CreateDb(const std::string& databaseName);
    // Runs one statement that returns no rows, on a connection of its own. Returns the new
    // row id when returnLastInsertId is set, 0 otherwise, and -1 on any failure (logged,
    // never thrown).
    int CreateCommand(const std::string& queryString, bool returnLastInsertId = false);
    // Inserts a company and its starting rows (press, warehouse, parking spot 1, ramp 1,
    // parts-sales building) as one unit: either all of them are stored or none. Throws
    // DbError when that fails.
    void CreateCompany(const std::string& name);

    // ---- Row mappers: the current row of a whole-row read into a new record ----------------

    std::shared_ptr<Company> MapReaderToObject(SQLite::Statement& reader) const;
    std::shared_ptr<VehicleModel> MapReaderToVehicleModel(SQLite::Statement& reader) const;
    std::shared_ptr<UnitPartModel> MapReaderToUnitPart(SQLite::Statement& reader) const;
    std::shared_ptr<ParkingSlotModel> MapReaderToParkingSlot(SQLite::Statement& reader) const;
    std::shared_ptr<RampModel> MapReaderToRamp(SQLite::Statement& reader) const;
    std::shared_ptr<VehiclePressModel> MapReaderToVehiclePress(SQLite::Statement& reader) const;
    std::shared_ptr<VehiclePressJob> MapReaderToVehiclePressJob(SQLite::Statement& reader) const;

    // ---- Companies -------------------------------------------------------------------------

    // nullptr when there is no such company.
    std::shared_ptr<Company> GetCompany(int companyId);
    std::vector<std::shared_ptr<Company>> GetCompanies();
    // Stores Energy and LastLogin only.
    int UpdateCompany(const Company& company);
    // Stored rounded to whole dollars, halves to even. A non-finite amount is refused (-1).
    int UpdateMoney(float money, int companyId);
    int UpdateEnergy(int energy, int companyId);
    int UpdateLevelPoints(std::int64_t points, int companyId);
    int UpdateLevel(int level, int companyId);
    int UpdateSecondsToNextUnit(int seconds, int companyId);

    // ---- Vehicles ---------------------------------------------------------------------------

    // Inserts the vehicle (price rounded, both stamps now) and parks it on the spot. The
    // record has _id (-1 when the id could not be read back), vehicle, CompanyId, the
    // unrounded BuyPrice and Created.
    std::shared_ptr<VehicleModel> BuyVehicle(int productID, int companyId, float buyPrice, int parkingSlotId);
    // Without parts; nullptr when there is no such row.
    std::shared_ptr<VehicleModel> GetVehicle(int BikeId, int Bikes_id, int CompanyId);
    std::shared_ptr<VehicleModel> GetVehicle_By_id(int id, int CompanyId);
    int GetTotalVehiclesBought(int CompanyId);
    // DetachStarted = 1 and Modified = now: the reference time of the catch-up after a restart.
    int StartDetaching(int Vehicle_id);
    int SetVehiclePartsRemoved(const VehicleModel& vehicleModel);
    // Vehicles not yet sold off whose six parts before the body are all collected, with their
    // parts, in table order.
    std::vector<std::shared_ptr<VehicleModel>> GetVehiclesForSellParts(int companyId);

    // ---- Parts ------------------------------------------------------------------------------

    int AddPartToDetach(int companyId, int unitId, float unitPartPrice, float damagePercent,
                        int unitPartTypeId, int secondsToDetach);
    // Reads the vehicle's part rows and attaches each to the field of its type (the later of
    // two rows of one type wins; unknown types are left out); a type with no row keeps what
    // the field held. Returns the same record.
    std::shared_ptr<VehicleModel> GetVehicleParts(const std::shared_ptr<VehicleModel>& vehicleModel);
    int VehiclePartDetachFinished(int companyId, const UnitPartModel& unitPartModel);
    int CollectVehiclePart(int companyId, const UnitPartModel& unitPartModel);
    int SellVehiclePart(int unitPartId, float price, int companyId);
    int UpdateVehiclePartDamagePercent(int companyId, const UnitPartModel& unitPartModel);

    // ---- Parking spots ----------------------------------------------------------------------

    std::vector<std::shared_ptr<ParkingSlotModel>> GetParkingSlots(int companyId);
    // A record with every field 0 when the spot is not owned.
    std::shared_ptr<ParkingSlotModel> GetParkingSlot(int parkingSlotId, int companyId);
    // Stores the spot at level 0 and returns it as read back.
    std::shared_ptr<ParkingSlotModel> BuyParkingSlot(int parkingSpotId, int companyId);
    int UpgradeParkingSpot(int level, int parkingSpotId, int companyId);
    int MoveVehicleToParkingSlot(int Vehicle_SO_ID, int vehicles_id, int parkingSlotId, int companyId);
    // Empties the spot, then fills the ramp: two statements, each committed on its own.
    int MoveVehicleToRamp(const VehicleModel& vehicleModel, int parkingSlotId, int rampId);

    // ---- Ramps ------------------------------------------------------------------------------

    std::vector<std::shared_ptr<RampModel>> GetRamps(int companyId);
    // A record with every field 0 when the ramp is not owned.
    std::shared_ptr<RampModel> GetRampById(int rampId, int companyId);
    int BuyRamp(int rampId, int companyId);
    int UpgradeRamp(int level, int rampId, int companyId);
    int RemoveVehicleFromRamp(int rampId, int companyId);

    // ---- Items found in vehicles -------------------------------------------------------------

    std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> GetFoundVehicleWarehouseItems(int uid);
    int AddFoundVehicleWarehouseItems(const std::vector<std::shared_ptr<WarehouseItemModel>>& items,
                                      int VehicleId);
    // Moves one found item into the warehouse stock. The caller checks the capacity first.
    int CollectFromDetachReceivedItems(const Vehicle_Warehouse_Item& item, int companyId);
    int SkipAllDetachReceivedItems(int uid);

    // ---- Vehicle press ----------------------------------------------------------------------

    int BuyVehiclePressBuilding(int companyId);
    // A record with every field 0 when the company has no press row.
    std::shared_ptr<VehiclePressModel> GetVehiclePress(int companyId);
    int UpgradeVehiclePressStorageLevel(int cid);
    int UpgradeVehiclePressSpeed(int cid);
    std::vector<std::shared_ptr<VehiclePressJob>> GetVehiclePressJobs(int vehiclePressId);
    // The collected bodies not yet pressed, each with its vehicle.
    std::vector<std::shared_ptr<VehiclePress_Vehicle>> GetVehiclePartsForPressJob(int companyId);
    // How many rows GetVehiclePartsForPressJob would give, in one read: the press storage's
    // space check runs on every body the ramp collects and on every press label.
    int CountVehiclePartsForPressJob(int companyId);
    // Starts pressing the body: the job lasts the vehicle's press time at the press's current
    // speed. Returns the job's row id, or -1.
    int AddPressJob(const VehiclePressModel& press, const VehiclePress_Vehicle& vehiclePress_Vehicle);
    int UpdatePressJobTimeLeft(const VehiclePressJob& vehiclePressJob);
    int FinishPressJob(const VehiclePressJob& vehiclePressJob);
    // Removes the job and adds its output to the stock. No capacity check here.
    int CollectFromPressBuilding(int pressJob_id, int ItemID, int companyId, int quantity);

    // ---- Warehouse --------------------------------------------------------------------------

    int BuyWarehouse(int cid);
    std::shared_ptr<WarehouseModel> GetWarehouse(int cid);
    int UpgradeWarehouse(int cid);
    std::vector<std::shared_ptr<WarehouseItemModel>> GetItemsFromWarehouse(int companyId);
    // The last matching row, linked through the item index; nullptr when there is none.
    std::shared_ptr<WarehouseItemModel> GetItemFromWarehouse(int companyId, int ItemID);
    int AddWarehouseItem(const WarehouseItemModel& item, int companyId);
    int DeleteWarehouseItem(const WarehouseItemModel& warehouseItemModel);
    int UpdateWarehouseItemQuantity(const WarehouseItemModel& warehouseItemModel);
    int CountTotalQuantityFromWarehouse(int companyId);

    // ---- Parts-sales building ---------------------------------------------------------------

    int Buy_SellVehiclePartsBuilding(int cid);
    std::shared_ptr<SellVehiclePartsBuildingModel> GetSellVehiclePartsBuilding(int cid);
    int UpgradeSellVehiclePartsBuilding(int cid);

    // ---- Solar panels, water tower, cement factory, manufacture factory ----------------------

    std::shared_ptr<SolarPanelsModel> BuySolarPanels(int cid);
    std::shared_ptr<SolarPanelsModel> GetSolarPanels(int cid);
    int UpdateSolarPanels(const SolarPanelsModel& solarPanelsModel);

    std::shared_ptr<WaterTowerModel> BuyWaterTower(int cid);
    std::shared_ptr<WaterTowerModel> GetWaterTower(int cid);
    // The run state only, not the level.
    int SetWaterTowerProduction(const WaterTowerModel& waterTowerModel, int cid);
    int UpgradeWaterTower(int cid, int level);

    std::shared_ptr<CementFactoryModel> BuyCementFactory(int cid);
    std::shared_ptr<CementFactoryModel> GetCementFactory(int cid);
    int SetCementProduction(const CementFactoryModel& cementFactoryModel, int cid);
    int UpgradeCementFactory(int cid, int level);

    std::shared_ptr<ManufactureFactoryModel> BuyManufactureFactory(int cid);
    std::shared_ptr<ManufactureFactoryModel> GetManufactureFactory(int cid);

    // ---- Repair institute and scanners -------------------------------------------------------

    std::shared_ptr<RepairInstituteModel> BuyRepairInstitute(int cid);
    std::shared_ptr<RepairInstituteModel> GetRepairInstitute(int cid);
    int AddRepairInstituteUpgrade(int cid, const InstituteUpgrade& instituteUpgrade);
    std::vector<std::shared_ptr<InstituteUpgrade>> GetInstituteUpgrades(int cid);
    // Stores the time left; at 0 or below the learning row goes and the scanner kind gets its
    // row with 0 in stock.
    int SetRepairInstituteUpgradeTime(const InstituteUpgrade& instituteUpgrade);
    // Sets the stock of a scanner kind to `total` (not an amount to add), making its row when
    // there is none.
    int AddRepairScanner(int cid, int scannerId, int total);
    std::vector<std::shared_ptr<RepairScannerModel>> GetRepairScanners(int cid);
    int AddRunningRepairScanner(const RunningRepairScannerModel& model);
    int RemoveRunningRepairScanner(int id);
    // The first scan on that ramp row, or nullptr.
    std::shared_ptr<RunningRepairScannerModel> GetRunningRepairScanner(int cid, int rampID);
    int AddScannerResult(const ScannerResult& model);
    int RepairVehiclePart(int cid, int vehicleId, int partId);
    std::vector<std::shared_ptr<ScannerResult>> GetScannerResults(int cid, int vehicleID);

    // ---- Showroom ---------------------------------------------------------------------------

    int BuyShowroom(int cid);
    std::shared_ptr<ShowroomModel> GetShowroom(int cid);
    int UpgradeShowroom(int cid);
    int AddVehicleToShowroom(const ShowroomVehicle& sh);
    int UpdateShowroomVehicleTime(const ShowroomVehicle& sv);
    int StartSellShowroomVehicle(const ShowroomVehicle& sv);
    std::vector<std::shared_ptr<ShowroomVehicle>> GetShowroomVehicles(int ShowRoomID, int cid);
    int CollectVehicleFromShowroom(const ShowroomVehicle& showroomVehicle);

    // True while a unit of work is open on this save.
    bool InUnitOfWork() const { return unit_ != nullptr; }

  private:
    // Throws DbError for a save that is there but has lost its company while other tables hold
    // rows, or is empty while backups of it exist: that is damage, not a first start, and making
    // a new company would take over the old one's rows. Quiet for anything else.
    void RefuseDamagedSave(const std::string& path) const;
    friend class UnitOfWork;
    using RowReader = std::function<void(SQLite::Statement&)>;
    // A connection for one operation: the open unit's when there is one, else one of its own
    // that closes with this object.
    class Connection {
      public:
        explicit Connection(SQLite::Database& unit);
        explicit Connection(std::unique_ptr<SQLite::Database> own);
        Connection(Connection&&) noexcept;
        ~Connection();
        SQLite::Database& operator*() const { return *db_; }

      private:
        std::unique_ptr<SQLite::Database> own_;
        SQLite::Database* db_;
    };
    // The open unit of work: its connection (null when the transaction could not begin) and
    // whether any of its statements failed, which rolls the whole unit back.
    struct Unit {
        Unit();
        ~Unit();
        std::unique_ptr<SQLite::Database> db;
        int depth = 0;
        bool failed = false;
    };
    // Runs a read on a connection of its own and hands each row over as it comes. Throws
    // DbError on any failure.
    void Read(const std::string& query, const RowReader& onRow) const;
    // The same on a connection the operation already holds, for operations that read more
    // than once (each statement is still its own).
    void ReadOn(SQLite::Database& db, const std::string& query, const RowReader& onRow) const;
    // Reads a vehicle's part rows on the given connection and attaches them by type.
    void AttachParts(SQLite::Database& db, VehicleModel& vehicleModel) const;
    // The single integer of a one-value read (0 when no row comes back).
    int ReadInt(const std::string& query) const;
    // Opens a connection on the save file; throws SQLite's exception.
    SQLite::Database Open(bool writable) const;
    // True when the save holds every table and index the game makes.
    bool SchemaComplete(SQLite::Database& db) const;
    // Makes what is missing of the schema in one transaction (one durable write); throws
    // DbError naming the table or index the save refused.
    void CreateSchema(SQLite::Database& db);
    // A connection for the read `query` (the unit's while one is open); throws DbError.
    Connection OpenForRead(const std::string& query) const;
    // Logs and refuses a write whose value cannot be written (a non-finite amount).
    int RefuseWrite(const char* operation, float value) const;
    // Adds to the stock of one item kind: the found-item collection and the press share it.
    int AddToStock(int companyId, int ItemID, int quantity);

    // Statement texts of the starting rows, shared by their operations and the company insert.
    static std::string BuyVehiclePressBuildingText(int companyId);
    static std::string BuyWarehouseText(int cid);
    static std::string BuyParkingSlotText(int parkingSpotId, int companyId);
    static std::string BuyRampText(int rampId, int companyId, const std::string& now);
    static std::string Buy_SellVehiclePartsBuildingText(int cid);

    std::string dataFolder_;
    std::string packagedDatabase_;
    std::string path_;
    std::string connectionString_;
    DbCatalogue catalogue_;
    std::unique_ptr<Unit> unit_;
};

} // namespace rm
