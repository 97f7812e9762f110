#include "yard/founditems/PopupController_ItemsFound.h"

#include "buildings/warehouse/PopupController_NotEnoughSpaceInWarehouse.h"
#include "core/DataManager.h"
#include "core/model/VehicleModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/founditems/Row_ReceivedItem.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

PopupController_ItemsFound* PopupController_ItemsFound::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_ItemsFound>(parent, "PopupItemsFound",
                                                               skin::FrameStyle::sized(1300, 860));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        // Set at once too: the localiser first writes it when the popup runs its first frame.
        f.LabelTitle->setText(Loc("items_found"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("items_found"));
    }
    skin::bodyLabel(f.content, "LabelMessage", "", 38)
        .place(Align::UpperCenter, 1100, 70)
        .with(Localised("items_found_message"));
    ui::Builder list(f.content, "ListScrollRect");
    list.stretch(0, 86, 0, 130).scrollList(12, {8, 8, 8, 8});
    c->ListScrollRect = list.component<ui::ScrollRect>();
    c->ListContainer = list.content();
    c->ButtonSkipAll = skin::secondaryButton(f.content, "ButtonSkipAll", "", [c] { c->OnClickSkipAll(); })
                           .place(Align::LowerLeft, 400, 110, 60, 0)
                           .with(Localised("skip_all"))
                           .component<ui::Button>();
    c->ButtonDouble = skin::primaryButton(f.content, "ButtonDouble", "", [c] { c->OnClickDouble(); })
                          .place(Align::LowerRight, 480, 110, -60, 0)
                          .component<ui::Button>();
    // One row: a long "collect x2" must not leave "skip all" looking louder beside it.
    skin::shareCaptionSize({c->ButtonSkipAll, c->ButtonDouble});
    return c;
}

void PopupController_ItemsFound::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::ItemsFound, &PopupController_ItemsFound::build);
}

void PopupController_ItemsFound::Open(std::shared_ptr<VehicleModel> vehicleModel,
                                      std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> receivedItems,
                                      std::function<void(bool)> callback) {
    _vehicleModel = std::move(vehicleModel);
    std::erase(receivedItems, nullptr);
    _receivedItems = std::move(receivedItems);
    _callback = std::move(callback);
    listSize = static_cast<int>(_receivedItems.size());
    ShowDoubleCaption();
    PopulateList();
}

void PopupController_ItemsFound::ShowDoubleCaption() {
    // "Collect x2  <diamond> 5", written on each open and on a change of language.
    if (GameObject* caption = ButtonDouble ? ButtonDouble->gameObject().find("Label") : nullptr)
        if (auto* label = caption->getComponent<ui::Label>())
            label->setText(fmt::format("{0} x2  {1}", Loc("collect"),
                                       skin::priceText("diamond", std::to_string(kDoubleDiamonds))));
}

void PopupController_ItemsFound::ClearList() {
    for (Row_ReceivedItem* row : rows_)
        scene().destroy(&row->gameObject());
    rows_.clear();
}

void PopupController_ItemsFound::RemoveRow(Row_ReceivedItem& row) {
    std::erase(rows_, &row);
    scene().destroy(&row.gameObject());
}

void PopupController_ItemsFound::PopulateList() {
    ClearList();
    if (!ListContainer)
        return;
    for (const auto& item : _receivedItems) {
        Row_ReceivedItem* row = Row_ReceivedItem::build(ListContainer, item->_id);
        if (!row)
            continue;
        row->Set(item, [this](Row_ReceivedItem& r) { OnClickCollect(r.item, &r); });
        rows_.push_back(row);
    }
    ui::LayoutRebuilder::forceRebuild(*ListContainer);
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
}

void PopupController_ItemsFound::OnClickCollect(std::shared_ptr<Vehicle_Warehouse_Item> item,
                                                Row_ReceivedItem* row) {
    DataManager* hub = DataManager::instance();
    // A press on a row that is already on its way out (the same frame as its collection).
    if (!hub || !item ||
        std::find(_receivedItems.begin(), _receivedItems.end(), item) == _receivedItems.end())
        return;
    // The warehouse's room is the runner's to test; the collection itself is the hub's.
    GameAction room("room for found item " + std::to_string(item->_id));
    room.test = [count = item->ItemCount] { return ActionCheck::Costs({.space = count}); };
    if (!hub->Test(room).Allowed()) {
        OpenNotEnoughSpaceInWarehouse();
        return;
    }
    if (!hub->CollectFromDetachReceivedItems(*item)) {
        // The save did not take it: the item stays found, for the player to collect again.
        log::error("ItemsFound: found item {} could not be stored; it stays found", item->_id);
        return;
    }
    listSize -= 1;
    std::erase(_receivedItems, item);
    if (_receivedItems.empty()) {
        Finish();
        return;
    }
    if (row)
        RemoveRow(*row);
}

GameAction PopupController_ItemsFound::DoubleAction() {
    DataManager* hub = DataManager::instance();
    GameAction a("collect the items found in vehicle " +
                 std::to_string(_vehicleModel ? _vehicleModel->_id : 0) + " twice over");
    const std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> items = _receivedItems;
    a.test = [items] {
        if (items.empty())
            return ActionCheck::Invalid("there is nothing to collect");
        std::int64_t total = 0;
        for (const auto& item : items)
            total += item->ItemCount;
        // Widened and capped: twice a huge count must read as "no room", not wrap round into room.
        const auto doubled = static_cast<int>(std::min<std::int64_t>(2 * total, INT32_MAX));
        return ActionCheck::Costs({.diamonds = kDoubleDiamonds, .space = doubled});
    };
    a.onShortfall = [](const ActionCheck& check) {
        if (check.shortfall == Shortfall::Diamonds)
            OpenNotEnoughDiamonds(static_cast<float>(kDoubleDiamonds));
        else
            OpenNotEnoughSpaceInWarehouse();
    };
    // Every item into the warehouse at twice its count, or none: a collection the save refuses
    // half-way leaves them all found and the diamonds unspent.
    a.write = [hub, items] {
        for (const auto& item : items) {
            Vehicle_Warehouse_Item doubled = *item;
            doubled.ItemCount *= 2;
            if (!hub->CollectFromDetachReceivedItems(doubled))
                return false;
        }
        return true;
    };
    a.apply = [this] { Finish(); };
    return a;
}

void PopupController_ItemsFound::OnClickDouble() {
    DataManager* hub = DataManager::instance();
    if (!hub || _receivedItems.empty())
        return;
    if (hub->Run(DoubleAction()) == ActionOutcome::NotStored)
        log::error("ItemsFound: the doubled items could not be stored; they stay found");
}

void PopupController_ItemsFound::OnClickSkipAll() {
    DataManager* hub = DataManager::instance();
    if (hub && _vehicleModel)
        hub->SkipAllDetachReceivedItems(*_vehicleModel);
    else
        log::error("ItemsFound: no vehicle to throw the items of away");
    _receivedItems.clear();
    listSize = 0;
    OnClickClose();
}

void PopupController_ItemsFound::Finish() {
    // Taken by value: the callback may open another popup that replaces this one's state.
    auto callback = _callback;
    if (callback)
        callback(true);
    OnClickClose();
}

void PopupController_ItemsFound::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_ItemsFound::OnEnable() {
    language_.Listen([this] { ShowDoubleCaption(); });
}

void PopupController_ItemsFound::OnDisable() {
    language_.Stop();
    ClearList();
}

GameObject* OpenItemsFound(std::shared_ptr<VehicleModel> vehicleModel,
                           std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> receivedItems,
                           std::function<void(bool)> callback) {
    return OpenPopup<PopupController_ItemsFound>(
        "OpenItemsFound", PopupType::ItemsFound, [&](PopupController_ItemsFound& p) {
            p.Open(std::move(vehicleModel), std::move(receivedItems), std::move(callback));
        });
}

} // namespace rm
