#pragma once
// The manufacture factory in the yard. Not bought, a tap opens its price; bought, it opens the
// list of items it makes. The repair panel opens it on a part it lacks (OpenPopup with the
// item and a callback): a factory not yet bought shows its price first and then the recipe.
#include "buildings/manufacture/PopupController_ManufactureController.h"
#include "ui/world/BaseController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace rm {

struct ManufactureFactoryModel;
struct WarehouseItemModel;

class ManufactureFactoryController : public ui::BaseController {
  public:
    enum class FactoryAction { BuyFactory = 0 };
    using Callback = PopupController_ManufactureController::Callback;

    static Component* Create(GameObject& object);

    // The company's record; _id 0 while the factory is not bought.
    std::shared_ptr<ManufactureFactoryModel> manufactureFactoryModel;
    // The price tag on the building, shown while it is not bought.
    GameObject* BuyButton = nullptr;

    void InitStart() override;
    // The list, with no item and no callback.
    void OnClick() override;
    // The list or `itemModel`'s recipe when the factory is owned; its price otherwise, and
    // after the purchase the same.
    void OpenPopup(std::shared_ptr<WarehouseItemModel> itemModel, Callback callback);
    // The purchase popup's answer.
    void OnAction(FactoryAction action);

    bool Owned() const;
    // The driver's "manufactureFactory" key: whether it is owned; null without a record.
    nlohmann::ordered_json DriverState() const;

  private:
    bool ReadModel();
    void ShowBuyButton();

    std::shared_ptr<WarehouseItemModel> pendingItem_;
    Callback pendingCallback_;
};

} // namespace rm
