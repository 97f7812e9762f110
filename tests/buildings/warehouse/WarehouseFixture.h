#pragma once
// The whole game assembled headless (GameFixture) with helpers for the warehouse and what
// fills it: the balances, the stock, the stored level kept in step with the building, and
// the popups by type.
#include "buildings/warehouse/WarehouseController.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "support/Require.h"
#include "ui/popups/PopupsManager.h"

#include <map>
#include <string>

namespace rm::test {

class WarehouseFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(startupError.empty()) << startupError;
        ASSERT_NE(hub(), nullptr);
        WarehouseController* controller = warehouse();
        ASSERT_NE(controller, nullptr) << "the yard has no warehouse controller";
        ASSERT_NE(controller->GetWarehouse(), nullptr);
    }

    DataManager* hub() const { return DataManager::instance(); }
    PopupsManager* popups() const { return PopupsManager::instance(); }
    WarehouseController* warehouse() const { return scene->findObjectOfType<WarehouseController>(true); }

    // Stored in whole dollars; in memory exactly, as a balance after a sale in cents is.
    void SetMoney(float money) {
        hub()->SetMoney(money - hub()->company->Money);
        hub()->company->Money = money;
    }
    void SetDiamonds(int diamonds) { hub()->SetDiamonds(diamonds - PlayerData::instance()->GetDiamonds()); }
    float Money() const { return hub()->company->Money; }
    int Diamonds() const { return PlayerData::instance()->GetDiamonds(); }

    // Stored and held levels both at `level` (upgrades are only ever by one).
    void SetWarehouseLevel(int level) {
        while (hub()->GetWarehouse()->Level < level)
            hub()->dbManager->UpgradeWarehouse(hub()->company->CID);
        Require(Require(warehouse(), "the warehouse controller")->GetWarehouse(), "the held warehouse")
            ->Level = level;
    }
    void Hold(int itemId, int count) { hub()->UpdateWarehouseItemQuantity(itemId, count); }
    // ItemID -> count as the save holds it now.
    std::map<int, int> Stock() const {
        std::map<int, int> held;
        for (const auto& row : hub()->GetWarehouseItems())
            held[row->ItemID] += row->ItemCount;
        return held;
    }

    bool IsOpen(PopupType type) const { return popups()->IsPopupActive(type); }
    template <class C> C* Popup(PopupType type) const {
        GameObject* root = popups()->GetPopup(type);
        return root && root->activeSelf() ? root->getComponent<C>() : nullptr;
    }
    static std::string Text(const ui::Label* label) { return label ? label->text() : "<no label>"; }
    // Runs frames so that deferred destroys and shows settle.
    void Frame(int n = 1) { runner->runFrames(n); }
};

} // namespace rm::test
