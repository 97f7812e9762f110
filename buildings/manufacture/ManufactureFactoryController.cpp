/*
 * Caches the company's factory record and sends each request to the right popup: the list or
 * recipe when owned, the price otherwise. A request made before the purchase waits in the pending
 * fields until OnAction has bought the factory, then goes on to the list. The cached record also
 * decides whether the price tag shows, so it is replaced and the tag redrawn together.
 */
#include "buildings/manufacture/ManufactureFactoryController.h"

#include "buildings/manufacture/ManufactureActions.h"
#include "buildings/manufacture/PopupController_BuyManufactureController.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/ManufactureFactoryModel.h"
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace rm {

Component* ManufactureFactoryController::Create(GameObject& object) {
    return object.addComponent<ManufactureFactoryController>();
}

bool ManufactureFactoryController::Owned() const {
    return manufactureFactoryModel && manufactureFactoryModel->_id != 0;
}

// A DbError is logged and leaves the cached record as it was, since the assignment never happens.
bool ManufactureFactoryController::ReadModel() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !hub->dbManager)
        return false;
    try {
        manufactureFactoryModel = hub->dbManager->GetManufactureFactory(hub->company->CID);
    } catch (const DbError& e) {
        log::error("{}: the manufacture factory could not be read: {}", gameObject().name(), e.what());
        return false;
    }
    return manufactureFactoryModel != nullptr;
}

void ManufactureFactoryController::InitStart() {
    BuyButton = gameObject().find("BuyButton");
    // A failed read is not final: OpenPopup tries again while no record is held.
    if (!ReadModel())
        log::error("{}: there is no game state to read the factory from", gameObject().name());
    ShowBuyButton();
}

void ManufactureFactoryController::ShowBuyButton() {
    // Without a record nothing is known: the tag stays as the layout placed it.
    if (BuyButton && manufactureFactoryModel)
        BuyButton->setActive(!Owned());
}

void ManufactureFactoryController::OnClick() {
    OpenPopup(nullptr, nullptr);
}

void ManufactureFactoryController::OpenPopup(std::shared_ptr<WarehouseItemModel> itemModel,
                                             Callback callback) {
    if (!manufactureFactoryModel && !ReadModel())
        return;
    if (Owned()) {
        OpenManufactureFactory(std::move(itemModel), std::move(callback));
        return;
    }
    // The purchase callback takes no arguments, so the request is kept here; a later request made
    // before the purchase replaces it.
    pendingItem_ = std::move(itemModel);
    pendingCallback_ = std::move(callback);
    // The popup keeps this callback, so it holds a weak reference and does nothing once the
    // controller is gone.
    const WeakRef<ManufactureFactoryController> self(this);
    OpenBuyManufactureFactory([self] {
        if (ManufactureFactoryController* factory = self.get())
            factory->OnAction(FactoryAction::BuyFactory);
    });
}

void ManufactureFactoryController::OnAction(FactoryAction /*action*/) {
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    std::shared_ptr<ManufactureFactoryModel> bought;
    GameAction buy = manufacture::BuyAction(*hub, bought);
    // Captures the local `bought` by reference, which holds because Run is called below, while
    // that local is still in scope.
    buy.apply = [this, &bought] {
        manufactureFactoryModel = bought;
        ShowBuyButton();
    };
    // A purchase that did not go through leaves the price popup open and the pending request in
    // place, so another press can still complete it.
    if (hub->Run(buy) != ActionOutcome::Done)
        return;
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyManufactureFactory);
    // The exchange empties both fields, so the finished request and its callback are not held on
    // to.
    OpenManufactureFactory(std::exchange(pendingItem_, nullptr), std::exchange(pendingCallback_, nullptr));
}

nlohmann::ordered_json ManufactureFactoryController::DriverState() const {
    if (!manufactureFactoryModel)
        return nullptr;
    return {{"owned", Owned()}};
}

} // namespace rm
