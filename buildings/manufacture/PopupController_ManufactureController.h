#pragma once
// The manufacture factory's popup. The list shows the catalogue's items (those the factory
// makes) with the company's stock of each; choosing one shows its recipe: the ingredients held
// against what it needs, the money and the energy, and the output. The manufacture button pays,
// uses up the ingredients and adds the output at once.
//
// Opened on a given item (the repair panel, for a part it lacks), the recipe shows at once and
// closing it closes the whole popup; the caller is told of each manufacture and of the close.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class Button;
class Image;
class Label;
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class Row_ManufactureItem;
class Row_NeededItem;
struct WarehouseItemModel;

class PopupController_ManufactureController : public Component {
  public:
    enum class ManufactureAction { OnManufacture = 0, OnClose = 1 };
    using Callback = std::function<void(ManufactureAction)>;

    static PopupController_ManufactureController* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::ScrollRect* ListScrollRect = nullptr;
    GameObject* ListContainer = nullptr;
    GameObject* ItemContainer = nullptr;
    ui::Image* ItemImage = nullptr;
    ui::Label* ItemTitle = nullptr;
    ui::Label* ItemQty = nullptr;
    ui::Label* ItemOutput = nullptr;
    ui::Label* CostMoney = nullptr;
    ui::Label* CostEnergy = nullptr;
    ui::Button* ManufactureButton = nullptr;
    GameObject* NeededItemsList = nullptr;

    // One row per catalogue entry: the company's stock row, or a count of 0.
    std::vector<std::shared_ptr<WarehouseItemModel>> allItems;
    std::shared_ptr<WarehouseItemModel> goToItem;
    bool hasAllItemsInStock = false;

    void Open(std::shared_ptr<WarehouseItemModel> itemModel, Callback callback);
    void PopulateList();
    // The recipe of that item; nothing for an item the factory does not open.
    void OnClickItem(const std::shared_ptr<WarehouseItemModel>& item);
    void OnClickManufacture();
    void OnClickClose();

    // The item whose recipe is shown, or null while the list is.
    const std::shared_ptr<WarehouseItemModel>& Shown() const { return shown_; }
    const std::vector<Row_ManufactureItem*>& Rows() const { return rows_; }
    const std::vector<Row_NeededItem*>& NeededRows() const { return needed_; }

    void OnDisable() override;

  private:
    std::shared_ptr<WarehouseItemModel> Entry(int itemId) const;
    void ClearRows();
    void ClearNeeded();

    Callback callback_;
    std::function<void()> close_;
    std::shared_ptr<WarehouseItemModel> shown_;
    std::vector<Row_ManufactureItem*> rows_;
    std::vector<Row_NeededItem*> needed_;
};

// Opens the popup on the list, or on `itemModel`'s recipe when given.
GameObject* OpenManufactureFactory(std::shared_ptr<WarehouseItemModel> itemModel,
                                   PopupController_ManufactureController::Callback callback);

} // namespace rm
