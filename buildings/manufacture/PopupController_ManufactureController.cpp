/*
 * Builds the factory popup with two views in the same space, a list and a recipe, and switches
 * between them by activating one and hiding the other. PopulateList reads the stock, pairs it with
 * the catalogue into allItems and makes the list rows; a chosen row leads to OnClickItem, which
 * fills the recipe from those same records. OnClickManufacture runs the paid action, whose apply
 * step edits the shared records, then redraws the recipe from them. shown_ tells which view is up,
 * and goToItem marks a popup opened straight on one recipe, which changes what closing does.
 */
#include "buildings/manufacture/PopupController_ManufactureController.h"

#include "buildings/manufacture/ManufactureActions.h"
#include "buildings/manufacture/Row_ManufactureItem.h"
#include "buildings/manufacture/Row_NeededItem.h"
#include "core/DataManager.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <map>
#include <utility>

namespace rm {

using ui::Align;

PopupController_ManufactureController*
PopupController_ManufactureController::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_ManufactureController>(parent, "PopupManufactureFactory",
                                                                          skin::FrameStyle::sized(1500, 900));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("manufacture_factory"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("manufacture_factory"));
    }
    ui::Builder list(f.content, "ListScrollRect");
    list.stretch(0, 0, 0, 0).scrollList(12, {8, 8, 8, 8});
    c->ListScrollRect = list.component<ui::ScrollRect>();
    c->ListContainer = list.content();

    // The recipe covers the same area as the list, so only one of the two may be active; this one
    // is hidden at the end of build.
    GameObject* item = ui::Builder(f.content, "ItemContainer").stretch(0, 0, 0, 0).get();
    c->ItemContainer = item;
    c->ItemImage = ui::Builder(item, "ItemImage")
                       .place(Align::UpperLeft, 220, 220, 20, -10)
                       .image()
                       .preserveAspect()
                       .raycast(false)
                       .component<ui::Image>();
    c->ItemTitle = skin::bodyLabel(item, "ItemTitle", "", 46, Align::MiddleLeft)
                       .place(Align::UpperLeft, 560, 70, 260, -10)
                       .bold()
                       .component<ui::Label>();
    c->ItemQty = skin::bodyLabel(item, "ItemQty", "", 38, Align::MiddleLeft)
                     .place(Align::UpperLeft, 560, 60, 260, -90)
                     .component<ui::Label>();
    // Room for three lines: 3 * 72 for the output, money and energy rows plus 8 for the two gaps
    // of 4, 224 in all.
    skin::Row output = skin::labelledRow(
        ui::Builder(item, "Costs").place(Align::UpperLeft, 560, 3 * 72 + 8, 20, -260).vertical(4).get(),
        "ItemOutput", "");
    if (output.caption)
        ui::Builder::on(&output.caption->gameObject()).with(Localised("manufacture_output"));
    c->ItemOutput = output.value;
    GameObject* costs = output.object ? output.object->parent() : nullptr;
    c->CostMoney = skin::bodyLabel(costs, "CostMoney", "", 38).layout(-1, 72).component<ui::Label>();
    c->CostEnergy = skin::bodyLabel(costs, "CostEnergy", "", 38).layout(-1, 72).component<ui::Label>();
    c->NeededItemsList =
        ui::Builder(item, "NeededItemsList").place(Align::UpperRight, 620, 640, -20, -10).vertical(8).get();
    c->ManufactureButton =
        skin::primaryButton(item, "ManufactureButton", "", [c] { c->OnClickManufacture(); })
            .place(Align::LowerLeft, 460, 110, 70, 0)
            .with(Localised("manufacture_make"))
            .component<ui::Button>();
    item->setActive(false);
    return c;
}

void PopupController_ManufactureController::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::ManufactureFactory, &PopupController_ManufactureController::build);
}

// The target and the callback are stored before PopulateList, which reads goToItem at its end to
// go straight to the recipe. A null itemModel leaves the list showing.
void PopupController_ManufactureController::Open(std::shared_ptr<WarehouseItemModel> itemModel,
                                                 Callback callback) {
    goToItem = std::move(itemModel);
    callback_ = std::move(callback);
    PopulateList();
}

void PopupController_ManufactureController::ClearRows() {
    for (Row_ManufactureItem* row : rows_)
        scene().destroy(&row->gameObject());
    rows_.clear();
}

void PopupController_ManufactureController::ClearNeeded() {
    for (Row_NeededItem* row : needed_)
        scene().destroy(&row->gameObject());
    needed_.clear();
}

// Returns the shared record itself, not a copy, so a change to its count shows in later lookups;
// null when allItems has no such id.
std::shared_ptr<WarehouseItemModel> PopupController_ManufactureController::Entry(int itemId) const {
    for (const auto& entry : allItems)
        if (entry && entry->ItemID == itemId)
            return entry;
    return nullptr;
}

// Starts again from a fresh read of the stock. Without a DataManager the list is left empty.
void PopupController_ManufactureController::PopulateList() {
    ClearRows();
    shown_.reset();
    ListScrollRect->gameObject().setActive(true);
    ItemContainer->setActive(false);

    allItems.clear();
    DataManager* hub = DataManager::instance();
    if (!hub)
        return;
    // Stock by item id, for the merge below. emplace keeps the first row if an id occurs twice.
    // When the read fails the map stays empty and the catalogue's items are still listed, with
    // nothing in stock.
    std::map<int, std::shared_ptr<WarehouseItemModel>> held;
    try {
        for (auto& row : hub->GetWarehouseItems())
            if (row)
                held.emplace(row->ItemID, row);
    } catch (const DbError& e) {
        log::error("ManufactureFactory: the stock could not be read: {}", e.what());
    }
    // The catalogue sets the order and the contents: stock whose id it lacks gets no entry. With
    // ids 1 and 2 in the catalogue and 7 of item 2 held, item 1 gets a fresh record and item 2 the
    // stock record with its 7.
    for (const auto& so : hub->WarehouseItem_SOs) {
        if (!so)
            continue;
        if (auto it = held.find(so->ID); it != held.end()) {
            it->second->warehouseItem_SO = so;
            allItems.push_back(it->second);
            continue;
        }
        auto row = std::make_shared<WarehouseItemModel>();
        row->ItemID = so->ID;
        row->warehouseItem_SO = so;
        allItems.push_back(std::move(row));
    }
    // Unlisted items get no row but stay in allItems, where Entry can still find them as
    // ingredients.
    for (const auto& entry : allItems) {
        if (!manufacture::Listed(*entry->warehouseItem_SO))
            continue;
        Row_ManufactureItem* row = Row_ManufactureItem::build(ListContainer, entry->ItemID);
        if (!row)
            continue;
        // Left empty for an item that is not selectable, from which the row knows to be inert.
        std::function<void(Row_ManufactureItem&)> select;
        if (manufacture::Selectable(entry->ItemID))
            select = [this](Row_ManufactureItem& r) { OnClickItem(r.warehouseItemModel); };
        row->Set(entry, std::move(select));
        rows_.push_back(row);
    }
    ui::LayoutRebuilder::forceRebuild(*ListContainer);
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
    if (goToItem) {
        // The stock as just read, not the caller's copy.
        const auto entry = Entry(goToItem->ItemID);
        // An item the catalogue lacks falls back to the caller's record. If OnClickItem refuses
        // it, the list built above stays up.
        OnClickItem(entry ? entry : goToItem);
    }
}

void PopupController_ManufactureController::OnClickItem(const std::shared_ptr<WarehouseItemModel>& itemRef) {
    // Copied: the rows that hand it over are destroyed below.
    const std::shared_ptr<WarehouseItemModel> item = itemRef;
    // Checked before anything is touched, so a refused item leaves the current view as it was.
    if (!item || !item->warehouseItem_SO || !manufacture::Openable(item->ItemID))
        return;
    const WarehouseItem_SO& so = *item->warehouseItem_SO;
    ListScrollRect->gameObject().setActive(false);
    ItemTitle->setText(so.ItemName);
    ItemImage->setSprite(so.ItemSprite);
    ItemImage->preserveAspect = true;
    ItemQty->setText(fmt::format("{0} {1}", Loc("in_stock"), item->ItemCount));
    ItemOutput->setText(std::to_string(so.manufactureOutput));
    CostMoney->setText(fmt::format("<sprite name=dollar> {0}", so.priceForManufacture));
    CostEnergy->setText(fmt::format("<sprite name=energy> {0}", so.energyForManufacture));

    hasAllItemsInStock = true;
    ClearNeeded();
    DataManager* hub = DataManager::instance();
    if (hub) {
        for (const auto& [id, needed] : manufacture::Ingredients(*hub, so)) {
            const auto entry = Entry(id);
            if (!entry)
                continue;
            Row_NeededItem* row = Row_NeededItem::build(NeededItemsList, id);
            if (!row)
                continue;
            row->Set(entry, needed, [this](Row_NeededItem& r) { OnClickItem(r.warehouseItemModel); });
            // Holding exactly enough is enough: 3 held of 5 needed clears the flag, 5 of 5 does
            // not.
            if (entry->ItemCount < needed)
                hasAllItemsInStock = false;
            needed_.push_back(row);
        }
    }
    shown_ = item;
    ItemContainer->setActive(true);
    ui::LayoutRebuilder::forceRebuild(*NeededItemsList);
}

void PopupController_ManufactureController::OnClickManufacture() {
    DataManager* hub = DataManager::instance();
    // Kept by its own pointer, because the callback below may change shown_, which is compared
    // with it afterwards.
    const std::shared_ptr<WarehouseItemModel> item = shown_;
    if (!hub || !item || !item->warehouseItem_SO)
        return;
    GameAction make = manufacture::ManufactureAction(*hub, *item->warehouseItem_SO);
    // Short of an ingredient the button does nothing: the red quantities already say why.
    make.onShortfall = [](const ActionCheck& check) {
        if (check.shortfall == Shortfall::Items)
            return;
        OpenShortfallPrompt(check);
    };
    const WarehouseItem_SO& so = *item->warehouseItem_SO;
    const auto ingredients = manufacture::Ingredients(*hub, so);
    // so and ingredients are captured by reference, so the action must not be run after this
    // function returns. With an output of 2 and a recipe taking 4 of an ingredient, a stock of 3
    // becomes 5 and the ingredient's 10 becomes 6. Entry finds the records the recipe shows, so
    // redrawing needs no second read.
    make.apply = [this, item, &so, &ingredients] {
        item->ItemCount += so.manufactureOutput;
        for (const auto& [id, qty] : ingredients)
            if (const auto entry = Entry(id))
                entry->ItemCount -= qty;
    };
    if (hub->Run(make) != ActionOutcome::Done)
        return;
    if (auto callback = callback_)
        callback(ManufactureAction::OnManufacture);
    // Skipped when the callback has moved the popup to another item or back to the list.
    if (shown_ == item)
        OnClickItem(item);
}

void PopupController_ManufactureController::OnClickClose() {
    // From a recipe reached through the list, close only steps back to the list. With goToItem set
    // it closes the popup, even after a move to an ingredient's recipe.
    if (shown_ && !goToItem) {
        PopulateList();
        return;
    }
    // Copied first, since close_ may take this popup down before the caller is told.
    auto callback = callback_;
    if (close_)
        close_();
    if (callback)
        callback(ManufactureAction::OnClose);
}

void PopupController_ManufactureController::OnDisable() {
    // The target holds for one showing; left set, it would make a later PopulateList jump to the
    // recipe again.
    goToItem.reset();
}

GameObject* OpenManufactureFactory(std::shared_ptr<WarehouseItemModel> itemModel,
                                   PopupController_ManufactureController::Callback callback) {
    return OpenPopup<PopupController_ManufactureController>(
        "OpenManufactureFactory", PopupType::ManufactureFactory,
        [&](PopupController_ManufactureController& p) { p.Open(std::move(itemModel), std::move(callback)); });
}

} // namespace rm
