#pragma once
// The production popup of the water tower (WaterTower) and of the cement factory
// (CementFactory): the level and its upgrade, a manager, the amount stepper (a click steps
// once, a press held steps on), the run's time and price, the materials it takes, and over
// them the clock of a run and its time cut, or the collection of a finished one. It works on
// the building's own record, and the building does every action.
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rm::ui {
class Button;
class HoldClickableButton;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class ProductionController;
struct ProductionRun;
struct WarehouseItemModel;

class PopupController_Production : public Component {
  public:
    static constexpr float kHoldSeconds = 0.4f;
    static constexpr float kRepeatSeconds = 0.08f;

    static PopupController_Production* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LevelLabel = nullptr;
    ui::Label* StockLabel = nullptr;
    ui::Button* UpgradeBuildingButton = nullptr;
    ui::Label* UpgradeStockPriceLabel = nullptr;
    ui::Button* ButtonAddManager = nullptr;
    ui::Image* ManagerImage = nullptr;
    GameObject* ManagerHint = nullptr;
    GameObject* AmountContainer = nullptr;
    ui::Label* Amount = nullptr;
    ui::HoldClickableButton* MinusAmount = nullptr;
    ui::HoldClickableButton* PlusAmount = nullptr;
    GameObject* TimeContainer = nullptr;
    ui::Label* TimeLabel = nullptr;
    ui::Label* PriceLabel = nullptr;
    ui::Button* ButtonProduce = nullptr;
    // Material1 .. Material3 (the water tower has two).
    std::vector<ui::Button*> MaterialButtons;
    std::vector<ui::Label*> Materials;
    std::vector<ui::Image*> MaterialIcons;
    GameObject* TimerOverlay = nullptr;
    ui::Label* ProductionTimerLabel = nullptr;
    ui::Button* ButtonReduceTime = nullptr;
    GameObject* CollectOverylay = nullptr;
    ui::Label* CollectAmountLabel = nullptr;
    ui::Button* CollectButton = nullptr;

    int amount = 1;
    int selectedManager = 0;
    int selectedPrice = 0;

    void Open(ProductionController& building);

    void OnClickUpgrade();
    void OnClickMinus();
    void OnClickPlus();
    void OnClickMaterial(int m);
    void OnClickCollect();
    void OnClickAddManager();
    void OnSelectManager(int manager, const std::string& sprite, int price);
    void OnClickProduce();
    void OnClickReduceTime();
    void OnClickClose();

    const std::shared_ptr<ProductionRun>& record() const { return record_; }

    void OnDisable() override;

  private:
    void Build(GameObject* content);
    void ReadRows();
    void DrawAll();
    void DrawLabels();
    void DrawMaterials();
    void DrawSelection();
    void DrawOverlays();
    void OnTimer(const std::string& text, int secondsLeft);
    ProductionController* Building() const;

    WeakRef<ProductionController> building_;
    std::shared_ptr<ProductionRun> record_;
    std::vector<std::shared_ptr<WarehouseItemModel>> rows_;
    std::shared_ptr<WarehouseItemModel> outputRow_;
    Connection timer_;
    std::function<void()> close_;
    // The stepper held past its first hold step: +1 or -1 until the finger lifts.
    int heldSign_ = 0;
};

// Opens the building's production popup on its record; returns its root, or null.
GameObject* OpenProductionPopup(ProductionController& building);

} // namespace rm
