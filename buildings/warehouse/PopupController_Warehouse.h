#pragma once
// The warehouse popup: level, stock against capacity, the upgrade button with its next cost,
// and one row per item kind held, each of which sells through the market. The framework keeps
// the popup after its first opening; each opening refills the list and hiding empties it.
#include "buildings/warehouse/WarehouseAction.h"
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/localisation/LanguageSubscription.h"

#include <functional>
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
class Row_WarehouseItem;

class PopupController_Warehouse : public Component {
  public:
    // The template (PopupType::Warehouse) in the house frame; `close` hides it.
    static PopupController_Warehouse* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // The three label texts for a warehouse of `model` holding `stock` units.
    static std::string LevelText(const WarehouseModel& model, int stock);
    static std::string StockText(const WarehouseModel& model, int stock);
    static std::string UpgradeButtonText(const WarehouseModel& model);

    std::vector<std::shared_ptr<WarehouseItemModel>> warehouseItemModels;
    std::function<void(WarehouseAction)> action;
    GameObject* ListContainer = nullptr;
    ui::ScrollRect* ListScrollRect = nullptr;
    ui::Label* LabelLevel = nullptr;
    ui::Label* LabelUpgradeButton = nullptr;
    ui::Label* LabelStock = nullptr;
    ui::Button* ButtonUpgrade = nullptr;

    void Open(std::vector<std::shared_ptr<WarehouseItemModel>> list,
              std::function<void(WarehouseAction)> callback, const WarehouseModel& model);
    void OnClickUpgrade();
    // Redraws the three labels after an upgrade.
    void OnUpgradeComplete(const WarehouseModel& model);
    void OnClickClose();
    // The row's sell button: the market for that item, with the row kept in step afterwards.
    void OnClickSell(Row_WarehouseItem& row);

    // The rows on show, in list order (rows being destroyed are not counted).
    const std::vector<Row_WarehouseItem*>& Rows() const { return rows_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetLabels(const WarehouseModel& model);
    void PopulateList();
    void ClearList();
    void RemoveRow(Row_WarehouseItem& row);
    // After a sale: the count on the row (or the row gone) and the level and stock labels.
    void OnSold(Row_WarehouseItem& row, const WarehouseItemModel& changed);

    std::vector<Row_WarehouseItem*> rows_;
    std::function<void()> close_;
    // The record the labels show, to redraw them in another language.
    std::shared_ptr<WarehouseModel> shown_;
    LanguageSubscription language_;
};

// Opens the warehouse popup with that stock and record; returns its controller, or null.
PopupController_Warehouse* OpenWarehouse(std::vector<std::shared_ptr<WarehouseItemModel>> list,
                                         std::function<void(WarehouseAction)> callback,
                                         const std::shared_ptr<WarehouseModel>& model);

} // namespace rm
