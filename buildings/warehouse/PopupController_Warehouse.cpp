#include "buildings/warehouse/PopupController_Warehouse.h"

#include "buildings/market/PopupController_BuySell_Item.h"
#include "buildings/warehouse/Row_WarehouseItem.h"
#include "buildings/warehouse/WarehouseController.h"
#include "core/DataManager.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

PopupController_Warehouse* PopupController_Warehouse::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_Warehouse>(parent, "PopupWarehouse",
                                                              skin::FrameStyle::sized(1500, 900));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        // Set at once too: the localiser first writes it when the popup runs its first frame.
        f.LabelTitle->setText(Loc("warehouse"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("warehouse"));
    }
    c->LabelLevel = skin::bodyLabel(f.content, "LabelLevel", "", 40, Align::MiddleLeft)
                        .place(Align::UpperLeft, 820, 72)
                        .component<ui::Label>();
    c->LabelStock = skin::bodyLabel(f.content, "LabelStock", "", 40, Align::MiddleRight)
                        .place(Align::UpperRight, 500, 72)
                        .component<ui::Label>();
    ui::Builder list(f.content, "ListScrollRect");
    list.stretch(0, 90, 0, 130).scrollList(12, {8, 8, 8, 8});
    c->ListScrollRect = list.component<ui::ScrollRect>();
    c->ListContainer = list.content();
    c->ButtonUpgrade = skin::primaryButton(f.content, "ButtonUpgrade", "", [c] { c->OnClickUpgrade(); })
                           .place(Align::LowerCenter, 620, 110)
                           .component<ui::Button>();
    if (GameObject* caption = c->ButtonUpgrade ? c->ButtonUpgrade->gameObject().find("Label") : nullptr) {
        caption->setName("LabelUpgradeButton");
        c->LabelUpgradeButton = caption->getComponent<ui::Label>();
    }
    return c;
}

void PopupController_Warehouse::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::Warehouse, &PopupController_Warehouse::build);
}

std::string PopupController_Warehouse::LevelText(const WarehouseModel& model, int stock) {
    return fmt::format("<sprite name=level>level {0} |  <sprite name=warehouse> {1}/{2}", model.Level, stock,
                       model.GetStorageLimit());
}

std::string PopupController_Warehouse::StockText(const WarehouseModel& model, int stock) {
    return fmt::format("<sprite name=warehouse> {0}/{1}", stock, model.GetStorageLimit());
}

std::string PopupController_Warehouse::UpgradeButtonText(const WarehouseModel& model) {
    const WarehouseController::UpgradeCost cost = WarehouseController::CostOfUpgradeFrom(model.Level);
    return fmt::format("<sprite name=rocket>{0} {1}  <sprite name={2}>", Loc("upgrade_for"), cost.price,
                       cost.currency == CurrencyType::DIAMOND ? "diamond" : "dollar");
}

void PopupController_Warehouse::Open(std::vector<std::shared_ptr<WarehouseItemModel>> list,
                                     std::function<void(WarehouseAction)> callback,
                                     const WarehouseModel& model) {
    warehouseItemModels = std::move(list);
    action = std::move(callback);
    SetLabels(model);
    PopulateList();
    if (PopupsManager* popups = PopupsManager::instance();
        popups && popups->IsPopupActive(PopupType::ManufactureFactory))
        popups->ClosePopup(PopupType::ManufactureFactory);
}

void PopupController_Warehouse::SetLabels(const WarehouseModel& shownModel) {
    // Copied before the old copy goes: `shownModel` may be that copy (a language change).
    auto copy = std::make_shared<WarehouseModel>(shownModel);
    shown_ = copy;
    const WarehouseModel& model = *copy;
    DataManager* hub = DataManager::instance();
    const int stock = hub ? hub->CountTotalItemsInWarehouse() : 0;
    LabelLevel->setText(LevelText(model, stock));
    LabelStock->setText(StockText(model, stock));
    if (LabelUpgradeButton)
        LabelUpgradeButton->setText(UpgradeButtonText(model));
}

void PopupController_Warehouse::OnClickUpgrade() {
    // Taken by value: the upgrade redraws this popup while the callback runs.
    auto callback = action;
    if (callback)
        callback(WarehouseAction::Upgrade);
}

void PopupController_Warehouse::OnUpgradeComplete(const WarehouseModel& model) {
    SetLabels(model);
}

void PopupController_Warehouse::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_Warehouse::ClearList() {
    for (Row_WarehouseItem* row : rows_)
        scene().destroy(&row->gameObject());
    rows_.clear();
}

void PopupController_Warehouse::RemoveRow(Row_WarehouseItem& row) {
    std::erase(rows_, &row);
    scene().destroy(&row.gameObject());
}

void PopupController_Warehouse::PopulateList() {
    ClearList();
    if (!ListContainer)
        return;
    for (const auto& item : warehouseItemModels) {
        if (!item)
            continue;
        Row_WarehouseItem* row = Row_WarehouseItem::build(ListContainer, item->ItemID);
        if (!row)
            continue;
        row->Set(item, [this](Row_WarehouseItem& r) { OnClickSell(r); });
        rows_.push_back(row);
    }
    ui::LayoutRebuilder::forceRebuild(*ListContainer);
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
}

void PopupController_Warehouse::OnClickSell(Row_WarehouseItem& row) {
    if (!row.warehouseItemModel)
        return;
    // The row may be gone by the time a trade answers (the popup hidden and emptied).
    WeakRef<Row_WarehouseItem> weakRow(&row);
    WeakRef<PopupController_Warehouse> self(this);
    OpenBuySellItem(row.warehouseItemModel, PopupController_BuySell_Item::TransactionType::Sell,
                    [weakRow, self](std::shared_ptr<WarehouseItemModel> changed) {
                        PopupController_Warehouse* popup = self.get();
                        Row_WarehouseItem* r = weakRow.get();
                        if (popup && r && changed)
                            popup->OnSold(*r, *changed);
                    });
}

void PopupController_Warehouse::OnSold(Row_WarehouseItem& row, const WarehouseItemModel& changed) {
    if (changed.ItemCount <= 0) {
        RemoveRow(row);
    } else {
        row.ItemQuantity->setText(std::to_string(changed.ItemCount));
        if (row.warehouseItemModel)
            row.warehouseItemModel->ItemCount = changed.ItemCount;
    }
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    const auto model = hub->GetWarehouse();
    shown_ = model;
    const int stock = hub->CountTotalItemsInWarehouse();
    LabelLevel->setText(LevelText(*model, stock));
    LabelStock->setText(StockText(*model, stock));
}

void PopupController_Warehouse::OnEnable() {
    language_.Listen([this] {
        if (shown_)
            SetLabels(*shown_);
    });
}

void PopupController_Warehouse::OnDisable() {
    language_.Stop();
    ClearList();
}

PopupController_Warehouse* OpenWarehouse(std::vector<std::shared_ptr<WarehouseItemModel>> list,
                                         std::function<void(WarehouseAction)> callback,
                                         const std::shared_ptr<WarehouseModel>& model) {
    PopupsManager* popups = PopupsManager::instance();
    if (!popups) {
        log::error("OpenWarehouse: there is no PopupsManager in the scene");
        return nullptr;
    }
    if (!model) {
        log::error("OpenWarehouse: no warehouse record given");
        return nullptr;
    }
    return popups->open<PopupController_Warehouse>(PopupType::Warehouse, [&](PopupController_Warehouse& p) {
        p.Open(std::move(list), std::move(callback), *model);
    });
}

} // namespace rm
