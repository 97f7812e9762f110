#pragma once
// The parts-sales popup: one window with two views. The list view shows the building's level,
// its upgrade button and the stripped vehicles it holds; choosing one swaps to the parts view,
// where each unsold part has an offer, drawn between a fifth of the part's catalogue maximum
// and the maximum, and drawn anew every SecondsForSaleVehicleParts of the company's level, so
// the player can wait for a better price. A sale pays at once; the sixth sold part sends the
// vehicle out of the building for good.
//
// Offers are not stored in the save. The popup keeps each vehicle's offers until their
// countdown runs out, so going back to the list and choosing the vehicle again shows the same
// prices and the same countdown: only the timer draws new ones. The draws come from the game state's
// randomSource, so a seeded run offers the same prices.
#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "ui/localisation/LanguageSubscription.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rm::ui {
class Button;
class Label;
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class Row_SellParts_VehicleList;

class PopupController_SellVehicleParts : public Component {
  public:
    using Action = SellVehiclePartsController::SellVehiclePartsAction;
    using ActionCallback = std::function<void(Action)>;

    static constexpr const char* kProfitColour = "#65ED65";
    static constexpr const char* kLossColour = "#E4334B";
    // The share of the catalogue maximum below which no offer goes.
    static constexpr float kLowestOfferShare = 0.2f;
    static constexpr int kPartCount = 6;

    // The template (PopupType::SellVehicleParts) in the house frame; `close` hides it.
    static PopupController_SellVehicleParts* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // ---- Widgets ---------------------------------------------------------------------------
    ui::Label* PopupTitle = nullptr;
    GameObject* UpgradeHeader = nullptr;
    ui::Label* LabelLevel = nullptr;
    ui::Label* LabelUpgradeButton = nullptr;
    ui::Button* UpgradeButton = nullptr;
    ui::Label* LabelStock = nullptr;
    GameObject* VehiclesPanel = nullptr;
    GameObject* VehiclesListContainer = nullptr;
    ui::ScrollRect* VehiclesScrollView = nullptr;
    ui::Label* LabelEmpty = nullptr; // shown while the building holds no vehicle
    GameObject* PartsPanel = nullptr;
    ui::Label *EngineMaxPrice = nullptr, *EngineCurrentPrice = nullptr;
    ui::Label *BatteryMaxPrice = nullptr, *BatteryCurrentPrice = nullptr;
    ui::Label *RimsMaxPrice = nullptr, *RimsCurrentPrice = nullptr;
    ui::Label *BrakesMaxPrice = nullptr, *BrakesCurrentPrice = nullptr;
    ui::Label *WindowsMaxPrice = nullptr, *WindowsCurrentPrice = nullptr;
    ui::Label *FluidMaxPrice = nullptr, *FluidCurrentPrice = nullptr;
    ui::Button *EngineSellButton = nullptr, *BatterySellButton = nullptr, *RimsSellButton = nullptr,
               *BrakesSellButton = nullptr, *WindowsSellButton = nullptr, *FluidSellButton = nullptr;
    ui::Label* LabelTimer = nullptr;
    ui::Label* LabelBuyPrice = nullptr;
    ui::Label* LabelProfit = nullptr;

    // ---- State -----------------------------------------------------------------------------
    std::vector<std::shared_ptr<VehicleModel>> vehicleModels;
    std::shared_ptr<VehicleModel> selectedVehicleModel;
    float enginePrice = 0, batteryPrice = 0, rimsPrice = 0, brakesPrice = 0, windowsPrice = 0, fluidPrice = 0;
    // Game-clock seconds of the next draw of offers. Kept in double: a float stops counting
    // whole seconds correctly after a few hours of play.
    double nextUpdate = 0;
    int stepPriceChange = 5;

    // ---- Operations ------------------------------------------------------------------------
    void Open(std::vector<std::shared_ptr<VehicleModel>> vehicles, ActionCallback action,
              std::shared_ptr<SellVehiclePartsBuildingModel> model);
    void OnClickUpgrade();
    void OnUpgradeComplete(std::shared_ptr<SellVehiclePartsBuildingModel> model);
    void OnClickSelectVehicle(const std::shared_ptr<VehicleModel>& vm);
    void OnClickSellEngine() { SellPart(0); }
    void OnClickSellBattery() { SellPart(1); }
    void OnClickSellRims() { SellPart(2); }
    void OnClickSellBrakes() { SellPart(3); }
    void OnClickSellWindows() { SellPart(4); }
    void OnClickSellFluid() { SellPart(5); }
    // From the parts view back to the list; from the list the popup closes.
    void OnClickClose();

    void SetLabels(const SellVehiclePartsBuildingModel& model);
    void PopulateList();
    void OnVehicleSelected(const std::shared_ptr<VehicleModel>& v);
    // Draws new offers for the unsold parts, restarts the countdown and keeps both for the vehicle.
    void SetPrice();
    void SetTimer();
    void DisplayProfit();

    // The offer of part `index` (0 engine .. 5 fluid).
    float& Offer(int index);
    // The most part `index` of the vehicle sells for: its catalogue maximum, or, for a vehicle
    // the catalogue no longer has, the part's own value, so the vehicle can still leave.
    static float MaxPrice(const VehicleModel& vm, int index);
    // The rows in list order.
    std::vector<Row_SellParts_VehicleList*> rows() const;
    bool InPartsView() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct PartView {
        ui::Label* maxPrice = nullptr;
        ui::Label* currentPrice = nullptr;
        ui::Button* sellButton = nullptr;
    };
    std::array<PartView, kPartCount> PartViews() const;
    void SellPart(int index);
    // The offers in the labels and the sell buttons, for the unsold parts.
    void ShowOffers();
    // The vehicle's kept offers while their countdown runs; new ones once it has run out.
    void ShowOrDrawOffers();
    struct KeptOffers {
        std::array<float, kPartCount> offers{};
        double nextUpdate = 0;
    };
    // By vehicle record id.
    std::map<int, KeptOffers> keptOffers_;
    // The list view with the building's header and a fresh list.
    void ShowListView();
    // The panels and the title of the list view, with no vehicle chosen.
    void SwitchToListView();
    // The translated words of whichever view is showing, after a change of language.
    void RefreshWords();
    void ShowMaxPrices();
    void ClearRows();
    double Now() const;
    bool AllSold() const;

    ActionCallback action_;
    std::shared_ptr<SellVehiclePartsBuildingModel> model_;
    std::vector<WeakRef<Row_SellParts_VehicleList>> rows_;
    std::function<void()> close_;
    LanguageSubscription language_;
};

// Opens the popup with the building's vehicles, its upgrade callback and its record; returns
// its root, or null.
GameObject* OpenSellVehicleParts(std::vector<std::shared_ptr<VehicleModel>> vehicles,
                                 PopupController_SellVehicleParts::ActionCallback action,
                                 std::shared_ptr<SellVehiclePartsBuildingModel> model);

// The texts the popup writes, apart so that their formats are checked on their own.
namespace sellparts_text {
std::string Dollars(float amount); // <sprite name="dollar">12.50
std::string Timer(double remaining, const std::string& caption);
std::string Profit(float profit);
} // namespace sellparts_text

} // namespace rm
