#pragma once
// The item market: sells a warehouse item for money or buys more of it. The price per unit is
// drawn within a band from the item's catalogue prices and drawn again every few seconds while
// the popup is shown, so the player can wait for a better offer. Each item's price in each mode
// is kept until its redraw: switching sell and buy, or opening the market again, shows the same
// price until then, so clicking does not beat waiting. What the company makes itself
// (cement, scrap, water) is not bought here: asking to buy it leads to the building that makes
// it.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/localisation/LanguageSubscription.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_BuySell_Item : public Component {
  public:
    enum class TransactionType : int {
        Sell = 0,
        Buy = 1,
    };
    struct PriceBand {
        float lowest = 0;
        float highest = 0;
    };
    // Sell: 0.2 to 0.9 x MaxPrice; buy: MinPrice to 1.8 x MinPrice.
    static PriceBand BandFor(const WarehouseItem_SO& item, TransactionType type);
    // A price drawn within the band and kept to whole cents inside it, so that the price the
    // player sees is the price the trade uses.
    static float DrawPrice(const PriceBand& band, RandomSource& source);

    // The template (PopupType::BuySellItem) in the house frame; `close` hides it.
    static PopupController_BuySell_Item* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // The world objects of the buildings that make what the market does not sell.
    static constexpr const char* kCementFactoryObject = "CementFactory";
    static constexpr const char* kVehiclePressObject = "VehiclePress";
    static constexpr const char* kWaterTowerObject = "WaterTower";

    std::shared_ptr<WarehouseItemModel> warehouseItemModel;
    int selectedQty = 1;
    float currentPricePerUnit = 0;
    int nextUpdate = 0;
    int stepPriceChange = 5;
    TransactionType selectedTransactionType = TransactionType::Sell;
    std::function<void(std::shared_ptr<WarehouseItemModel>)> newQuantityCallback;
    std::array<std::string, 2> leftButtonSprites = {"ui_button_primary", "ui_button_secondary"};
    std::array<std::string, 2> rightButtonSprites = {"ui_button_primary", "ui_button_secondary"};
    ui::Image* leftButtonImage = nullptr;
    ui::Image* rightButtonImage = nullptr;

    ui::Label* Qty = nullptr;
    ui::Label* TotalPrice = nullptr;
    ui::Label* PricePerUnit = nullptr;
    ui::Label* MaxPrice = nullptr;
    ui::Label* TransactionButtonLabel = nullptr;
    ui::Image* ItemImage = nullptr;
    ui::Label* ItemTitle = nullptr;
    ui::Label* ItemStock = nullptr;
    ui::Label* LabelButtonAll = nullptr;
    ui::Button* ButtonTransaction = nullptr;

    void Open(std::shared_ptr<WarehouseItemModel> row, TransactionType transactionType,
              std::function<void(std::shared_ptr<WarehouseItemModel>)> callback);

    void OnClickSwtichToSell();
    void OnClickSwitchToBuy();
    void OnClick_mAll();
    void OnClick_m1();
    void OnClick_p1();
    void OnClick_pAll();
    void OnClickSellItem();
    void OnClickBuyItem();
    void OnClickTransaction();
    void OnClickCancel();
    void OnClickClose() { OnClickCancel(); }

    void SetQuantity(int q);
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetupTransactionTypeUI();
    // The mode's words: the price bound, the trade button, the all button.
    void ShowModeTexts();
    void SetPriceLabels();
    void DrawNewPrice();
    // The kept price of this item and mode while its redraw is not due; a new one otherwise.
    void ShowOrDrawPrice();
    // Draws a new price, sets the next redraw and keeps both for this item and mode.
    void Redraw(double now);
    struct KeptPrice {
        float price = 0;
        int nextUpdate = 0;
    };
    // By item id and mode.
    std::map<std::pair<int, int>, KeptPrice> keptPrices_;
    void ShowStock();
    // Taps the building's world object when it has its own controller; false when the yard
    // has no such building yet.
    bool TapBuilding(const char* objectName);

    std::function<void()> close_;
    LanguageSubscription language_;
};

// Opens the market for that stock row in that mode; returns its root, or null. The callback
// gets the row after each trade that went through.
GameObject* OpenBuySellItem(std::shared_ptr<WarehouseItemModel> row,
                            PopupController_BuySell_Item::TransactionType transactionType,
                            std::function<void(std::shared_ptr<WarehouseItemModel>)> callback);

} // namespace rm
