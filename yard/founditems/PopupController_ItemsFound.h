#pragma once
// The items found in a dismantled vehicle, before its parts can be collected from the ramp:
// each item can be collected into the warehouse on its own, all of them collected twice over
// for diamonds, or all thrown away. Closing keeps them stored; the ramp opens the popup again
// on its next tap.
#include "core/Forward.h"
#include "core/actions/GameAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/localisation/LanguageSubscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace rm::ui {
class Button;
class Label;
class ScrollRect;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class Row_ReceivedItem;

class PopupController_ItemsFound : public Component {
  public:
    // What doubling costs, in diamonds.
    static constexpr int kDoubleDiamonds = 5;

    // The template (PopupType::ItemsFound) in the house frame; `close` hides it.
    static PopupController_ItemsFound* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    GameObject* ListContainer = nullptr;
    ui::ScrollRect* ListScrollRect = nullptr;
    ui::Button* ButtonDouble = nullptr;
    ui::Button* ButtonSkipAll = nullptr;

    // Stores the arguments and fills the list, one row per item in stored order.
    void Open(std::shared_ptr<VehicleModel> vehicleModel,
              std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> receivedItems,
              std::function<void(bool)> callback);
    // Into the warehouse when it has room (else the not-enough-space popup); the last one
    // collected closes the popup with the callback's true.
    void OnClickCollect(std::shared_ptr<Vehicle_Warehouse_Item> item, Row_ReceivedItem* row);
    // 5 diamonds and room for twice the listed units, or the matching prompt and nothing else.
    void OnClickDouble();
    // What the double button runs: the items listed now, collected at twice their count with
    // the diamonds, as one action.
    GameAction DoubleAction();
    // Deletes every found item of the vehicle, then closes.
    void OnClickSkipAll();
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;

    // Items not yet collected, in list order.
    const std::vector<std::shared_ptr<Vehicle_Warehouse_Item>>& ReceivedItems() const {
        return _receivedItems;
    }
    int ListSize() const { return listSize; }
    const std::vector<Row_ReceivedItem*>& Rows() const { return rows_; }

  private:
    void ShowDoubleCaption();
    void PopulateList();
    void ClearList();
    void RemoveRow(Row_ReceivedItem& row);
    void Finish();

    std::function<void(bool)> _callback;
    std::shared_ptr<VehicleModel> _vehicleModel;
    std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> _receivedItems;
    int listSize = 0;
    std::vector<Row_ReceivedItem*> rows_;
    std::function<void()> close_;
    LanguageSubscription language_;
};

// Opens the found-items popup for that vehicle; returns its root, or null. The callback gets
// true once every item went into the warehouse.
GameObject* OpenItemsFound(std::shared_ptr<VehicleModel> vehicleModel,
                           std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> receivedItems,
                           std::function<void(bool)> callback);

} // namespace rm
