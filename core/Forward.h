#pragma once
// Forward declarations of the game state's classes and records, so that a header names them
// without including their definitions, and every header declares each one the same way.
namespace rm {

// The game-state hub, the save database, the preferences and the shared helpers.
class DataManager;
class DbManager;
class UnitOfWork;
class PlayerData;
class Utils;
// What the yard's objects and buildings answer to the hub.
class IParkingSpotObject;
class IRampObject;
class IWarehouseBuilding;
class IYardBuilding;
struct ParkingNotices;
struct EnergyAwayCredit;
struct DetachAwayCredit;

// What the player does that costs and changes the game state, as one unit.
struct GameAction;
struct ActionCost;
struct ActionCheck;

// Failures that end what asked for them.
class PlayerDataError;
class DbError;
class CatalogueError;

// The catalogue: levels, vehicles, items and upgrades as the game ships them.
struct Catalogue;
class CatalogueLoader;
class CatalogueValidator;
class ItemIndex;
struct DbCatalogue;
struct Level;
struct InstituteUpgradeSO;
struct WarehouseItem_SO;
class Vehicle;
class Car;
struct Engine;
struct VehicleParts;
struct VehiclePart;
class VehiclePartTable;

// The save's records.
struct Company;
struct VehicleModel;
struct UnitPartModel;
struct ParkingSpot;
struct ParkingSlotModel;
struct Ramp;
struct RampModel;
struct VehiclePressModel;
struct VehiclePressJob;
struct VehiclePress_Vehicle;
struct WarehouseModel;
struct WarehouseItemModel;
struct Vehicle_Warehouse_Item;
struct SellVehiclePartsBuildingModel;
struct SolarPanelsModel;
struct WaterTowerModel;
struct CementFactoryModel;
struct RepairInstituteModel;
struct InstituteUpgrade;
struct RepairScannerModel;
struct RunningRepairScannerModel;
struct ScannerResult;
struct ShowroomModel;
struct ShowroomVehicle;
struct ManufactureFactoryModel;

// Dismantling and the press.
class RandomSource;
class DefaultRandomSource;
class DismantlingRules;
struct PartPlan;
class FoundItemDraw;
struct PressJobNotification;
struct PressUpgradeCost;

// Enumerations stored as integers in the save.
enum class CurrencyType : int;
enum class ParkingSpotActions : int;
enum class VehicleDeliveryAction : int;
enum class WarehouseItemCategoryEnum : int;
enum class WarehouseItemsEnum : int;

} // namespace rm
