#include "buildings/market/PopupController_BuySell_Item.h"

#include "core/DataManager.h"
#include "core/dismantling/DefaultRandomSource.h"
#include "core/dismantling/RandomSource.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/world/BaseController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <typeinfo>
#include <utility>

namespace rm {

using ui::Align;
using Type = PopupController_BuySell_Item::TransactionType;

namespace {

ui::Button* SmallButton(GameObject* parent, const char* name, const char* caption,
                        std::function<void()> onClick, float dx) {
    return skin::secondaryButton(parent, name, caption, std::move(onClick))
        .place(Align::MiddleCenter, 130, 96, dx, 0)
        .component<ui::Button>();
}

// The tab of the current mode is drawn as a main action, the other as a secondary one. The
// button art is nine-sliced to its rectangle: fitting it by its own aspect would shrink the tab
// behind a longer caption (a German "Verkaufen" spilled out of it).
void ShowTab(ui::Image* tab, const std::string& sprite) {
    if (!tab)
        return;
    const bool primary = sprite == "ui_button_primary";
    skin::SkinSprites::apply(*tab, sprite, primary ? skin::kYellow : skin::kSteelLight, 18);
    tab->preserveAspect = false;
    // The caption as on the house's buttons of that art: white on yellow could not be read.
    if (GameObject* caption = tab->gameObject().find("Label"))
        if (auto* label = caption->getComponent<ui::Label>())
            label->color = primary ? skin::kAsphalt : skin::kOffWhite;
}

} // namespace

PopupController_BuySell_Item::PriceBand PopupController_BuySell_Item::BandFor(const WarehouseItem_SO& item,
                                                                              TransactionType type) {
    if (type == TransactionType::Sell)
        return {0.2f * item.MaxPrice, 0.9f * item.MaxPrice};
    return {item.MinPrice, 1.8f * item.MinPrice};
}

float PopupController_BuySell_Item::DrawPrice(const PriceBand& band, RandomSource& source) {
    const float drawn = source.range(band.lowest, band.highest);
    // The ends rounded inwards, so a rounded price never leaves the band.
    const float lowest = std::ceil(band.lowest * 100.f - 1e-3f) / 100.f;
    const float highest = std::floor(band.highest * 100.f + 1e-3f) / 100.f;
    const float cents = std::round(drawn * 100.f) / 100.f;
    if (lowest > highest) // a band narrower than a cent
        return std::round(band.lowest * 100.f) / 100.f;
    return std::clamp(cents, lowest, highest);
}

PopupController_BuySell_Item* PopupController_BuySell_Item::build(GameObject* parent,
                                                                  std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuySell_Item>(parent, "PopupBuySellItem",
                                                                 skin::FrameStyle::sized(1300, 880));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        // Set at once too: the localiser first writes it when the popup runs its first frame.
        f.LabelTitle->setText(Loc("market"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("market"));
    }
    GameObject* content = f.content;

    // The two mode tabs across the top.
    ui::Button* sellTab =
        skin::secondaryButton(content, "ButtonSwitchToSell", "", [c] { c->OnClickSwtichToSell(); })
            .place(Align::UpperCenter, 360, 96, -190, 0)
            .with(Localised("sell"))
            .component<ui::Button>();
    ui::Button* buyTab =
        skin::secondaryButton(content, "ButtonSwitchToBuy", "", [c] { c->OnClickSwitchToBuy(); })
            .place(Align::UpperCenter, 360, 96, 190, 0)
            .with(Localised("buy"))
            .component<ui::Button>();
    c->leftButtonImage = sellTab ? sellTab->gameObject().getComponent<ui::Image>() : nullptr;
    c->rightButtonImage = buyTab ? buyTab->gameObject().getComponent<ui::Image>() : nullptr;

    // The item: picture, name, stock.
    c->ItemImage = ui::Builder(content, "ItemImage")
                       .place(Align::UpperLeft, 200, 200, 20, -120)
                       .image()
                       .preserveAspect()
                       .raycast(false)
                       .component<ui::Image>();
    c->ItemTitle = skin::bodyLabel(content, "ItemTitle", "", 44, Align::MiddleLeft)
                       .place(Align::UpperLeft, 560, 70, 250, -120)
                       .bold()
                       .component<ui::Label>();
    c->ItemStock = skin::bodyLabel(content, "ItemStock", "", 40, Align::MiddleLeft)
                       .place(Align::UpperLeft, 560, 60, 250, -196)
                       .component<ui::Label>();
    c->MaxPrice = skin::bodyLabel(content, "MaxPrice", "", 36, Align::MiddleLeft)
                      .place(Align::UpperLeft, 560, 60, 250, -262)
                      .component<ui::Label>();
    const skin::PriceTag price = skin::priceTag(content, "PricePerUnit");
    c->PricePerUnit = price.label;
    if (price.object)
        ui::Builder::on(price.object).place(Align::UpperRight, 320, 100, -20, -140);

    // The quantity: to 1, minus one, the count, plus one, all (or +5 when buying).
    GameObject* qty = ui::Builder(content, "Quantity").place(Align::MiddleCenter, 900, 110, 0, -70).get();
    SmallButton(
        qty, "Button_mAll", "1", [c] { c->OnClick_mAll(); }, -360);
    SmallButton(
        qty, "Button_m1", "-1", [c] { c->OnClick_m1(); }, -210);
    c->Qty = skin::bodyLabel(qty, "Qty", "1", 48)
                 .place(Align::MiddleCenter, 160, 96)
                 .bold()
                 .component<ui::Label>();
    SmallButton(
        qty, "Button_p1", "+1", [c] { c->OnClick_p1(); }, 210);
    ui::Button* all = SmallButton(
        qty, "Button_pAll", "", [c] { c->OnClick_pAll(); }, 360);
    c->LabelButtonAll = skin::captionOf(all, "LabelButtonAll");

    c->TotalPrice = skin::bodyLabel(content, "TotalPrice", "", 44)
                        .place(Align::LowerCenter, 900, 70, 0, 130)
                        .bold()
                        .component<ui::Label>();
    skin::secondaryButton(content, "ButtonCancel", "", [c] { c->OnClickCancel(); })
        .place(Align::LowerCenter, 340, 110, -220, 0)
        .with(Localised("cancel"));
    c->ButtonTransaction =
        skin::primaryButton(content, "ButtonTransaction", "", [c] { c->OnClickTransaction(); })
            .place(Align::LowerCenter, 340, 110, 220, 0)
            .component<ui::Button>();
    c->TransactionButtonLabel = skin::captionOf(c->ButtonTransaction, "TransactionButtonLabel");
    return c;
}

void PopupController_BuySell_Item::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuySellItem, &PopupController_BuySell_Item::build);
}

void PopupController_BuySell_Item::Open(std::shared_ptr<WarehouseItemModel> row,
                                        TransactionType transactionType,
                                        std::function<void(std::shared_ptr<WarehouseItemModel>)> callback) {
    warehouseItemModel = std::move(row);
    selectedTransactionType = transactionType;
    if (!warehouseItemModel || !warehouseItemModel->warehouseItem_SO)
        log::error("OpenBuySellItem: {}",
                   warehouseItemModel ? "the item has no catalogue entry" : "no item given");
    SetupTransactionTypeUI();
    newQuantityCallback = std::move(callback);
}

void PopupController_BuySell_Item::SetupTransactionTypeUI() {
    selectedQty = 1;
    const WarehouseItem_SO empty;
    const WarehouseItem_SO& item = warehouseItemModel && warehouseItemModel->warehouseItem_SO
                                       ? *warehouseItemModel->warehouseItem_SO
                                       : empty;
    ItemImage->setSprite(item.ItemSprite);
    ItemImage->preserveAspect = true;
    ItemTitle->setText(item.ItemName);
    ShowStock();
    ShowOrDrawPrice();
    SetQuantity(1);
    Qty->setText("1");
    SetPriceLabels();
    ShowModeTexts();
    const bool sell = selectedTransactionType == TransactionType::Sell;
    ShowTab(leftButtonImage, leftButtonSprites[sell ? 0 : 1]);
    ShowTab(rightButtonImage, rightButtonSprites[sell ? 1 : 0]);
}

void PopupController_BuySell_Item::ShowModeTexts() {
    const WarehouseItem_SO empty;
    const WarehouseItem_SO& item = warehouseItemModel && warehouseItemModel->warehouseItem_SO
                                       ? *warehouseItemModel->warehouseItem_SO
                                       : empty;
    if (selectedTransactionType == TransactionType::Sell) {
        MaxPrice->setText(fmt::format("{0} ${1}", Loc("max_price"), item.MaxPrice));
        if (TransactionButtonLabel)
            TransactionButtonLabel->setText(Loc("sell"));
        if (LabelButtonAll)
            LabelButtonAll->setText(Loc("all"));
    } else {
        if (LabelButtonAll)
            LabelButtonAll->setText("+5");
        MaxPrice->setText(fmt::format("{0} ${1}", Loc("min_price"), item.MinPrice));
        if (TransactionButtonLabel)
            TransactionButtonLabel->setText(Loc("buy"));
    }
}

void PopupController_BuySell_Item::OnEnable() {
    language_.Listen([this] {
        ShowModeTexts();
        SetPriceLabels();
    });
}

void PopupController_BuySell_Item::OnDisable() {
    language_.Stop();
}

void PopupController_BuySell_Item::ShowStock() {
    ItemStock->setText(
        fmt::format("<sprite name=warehouse>{0}", warehouseItemModel ? warehouseItemModel->ItemCount : 0));
}

void PopupController_BuySell_Item::DrawNewPrice() {
    if (!warehouseItemModel || !warehouseItemModel->warehouseItem_SO) {
        currentPricePerUnit = 0;
        return;
    }
    DataManager* hub = DataManager::instance();
    std::shared_ptr<RandomSource> fallback;
    RandomSource* source = hub ? hub->randomSource.get() : nullptr;
    if (!source) {
        log::warn("The market's prices have no seeded source; using an unseeded one");
        fallback = std::make_shared<DefaultRandomSource>();
        if (hub)
            hub->randomSource = fallback;
        source = fallback.get();
    }
    currentPricePerUnit =
        DrawPrice(BandFor(*warehouseItemModel->warehouseItem_SO, selectedTransactionType), *source);
}

void PopupController_BuySell_Item::SetPriceLabels() {
    TotalPrice->setText(
        fmt::format("{0} ${1:.2f}", Loc("total"), currentPricePerUnit * static_cast<float>(selectedQty)));
    PricePerUnit->setText(fmt::format("${0:.2f}", currentPricePerUnit));
}

void PopupController_BuySell_Item::SetQuantity(int q) {
    if (q <= 0 || !warehouseItemModel)
        return;
    if (selectedTransactionType == TransactionType::Sell && q > warehouseItemModel->ItemCount)
        return;
    selectedQty = q;
    Qty->setText(std::to_string(q));
    SetPriceLabels();
}

void PopupController_BuySell_Item::OnClick_mAll() {
    SetQuantity(1);
}
void PopupController_BuySell_Item::OnClick_m1() {
    SetQuantity(selectedQty - 1);
}
void PopupController_BuySell_Item::OnClick_p1() {
    SetQuantity(selectedQty + 1);
}
void PopupController_BuySell_Item::OnClick_pAll() {
    if (!warehouseItemModel)
        return;
    if (selectedTransactionType == TransactionType::Sell)
        SetQuantity(warehouseItemModel->ItemCount);
    else
        SetQuantity(selectedQty + 5);
}

void PopupController_BuySell_Item::OnClickSellItem() {
    selectedTransactionType = TransactionType::Sell;
    selectedQty = 1;
}
void PopupController_BuySell_Item::OnClickBuyItem() {
    selectedTransactionType = TransactionType::Buy;
    selectedQty = 1;
}

void PopupController_BuySell_Item::OnClickSwtichToSell() {
    if (selectedTransactionType == TransactionType::Sell)
        return;
    selectedTransactionType = TransactionType::Sell;
    SetupTransactionTypeUI();
}

bool PopupController_BuySell_Item::TapBuilding(const char* objectName) {
    GameObject* object = scene().find(objectName, true);
    ui::BaseController* building = object ? object->getComponent<ui::BaseController>() : nullptr;
    // The yard gives a building without its own controller the plain base, which only
    // flashes: that building is not open yet.
    if (!building || typeid(*building) == typeid(ui::BaseController))
        return false;
    building->OnClick();
    return true;
}

void PopupController_BuySell_Item::OnClickSwitchToBuy() {
    if (selectedTransactionType == TransactionType::Buy)
        return;
    // Without its catalogue entry an item has no price band: buying it would hand it out for
    // nothing. It can still be sold off.
    if (!warehouseItemModel || !warehouseItemModel->warehouseItem_SO) {
        log::warn("The market does not sell item {}, which the catalogue lacks",
                  warehouseItemModel ? warehouseItemModel->ItemID : 0);
        return;
    }
    const WarehouseItemsEnum key = warehouseItemModel->warehouseItem_SO->warehouseItemKey;
    const char* maker = key == WarehouseItemsEnum::Cement          ? kCementFactoryObject
                        : key == WarehouseItemsEnum::ScrapMaterial ? kVehiclePressObject
                        : key == WarehouseItemsEnum::Water         ? kWaterTowerObject
                                                                   : nullptr;
    if (!maker) {
        selectedTransactionType = TransactionType::Buy;
        SetupTransactionTypeUI();
        return;
    }
    PopupsManager* popups = PopupsManager::instance();
    if (!TapBuilding(maker)) {
        log::info("The market sends buyers of {} to {}, which is not open yet", warehouseItemModel->ItemID,
                  maker);
        if (popups)
            popups->OpenGeneralMessage(Loc("feature_not_open"), Loc("warning"));
        return;
    }
    if (popups)
        popups->ClosePopup(PopupType::BuySellItem);
}

void PopupController_BuySell_Item::OnClickTransaction() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !warehouseItemModel)
        return;
    const int n = selectedQty;
    const float total = currentPricePerUnit * static_cast<float>(n);
    const int before = warehouseItemModel->ItemCount;
    float money = 0;
    if (selectedTransactionType == TransactionType::Sell) {
        if (warehouseItemModel->ItemCount < n)
            return;
        warehouseItemModel->ItemCount -= n;
        money = total;
    } else {
        // The room and the money are the runner's to hold against the purchase; each opens
        // its own prompt when short.
        warehouseItemModel->ItemCount += n;
        money = -total;
    }
    // A sale for nothing (an item priced at 0) goes through the count-only write, which drops
    // an emptied row as a paid sale does; the priced write keeps a row at 0 for free changes.
    ActionOutcome outcome = ActionOutcome::Done;
    try {
        if (selectedTransactionType == TransactionType::Sell && money <= 0)
            outcome = hub->Store(fmt::format("give away item {}", warehouseItemModel->ItemID),
                                 [hub, &item = *warehouseItemModel] {
                                     hub->UpdateWarehouseItemQuantity(item);
                                     return true;
                                 })
                          ? ActionOutcome::Done
                          : ActionOutcome::NotStored;
        else
            outcome = hub->Run(hub->TradeWarehouseItemAction(*warehouseItemModel, money));
    } catch (const DbError& e) {
        // The write reads the stored row first; when that read fails nothing was written, and
        // the record must not keep a count the save does not have (the next sale would store it).
        warehouseItemModel->ItemCount = before;
        log::error("Market: the trade of item {} stopped, the stock could not be read: {}",
                   warehouseItemModel->ItemID, e.what());
        return;
    }
    if (outcome != ActionOutcome::Done) {
        warehouseItemModel->ItemCount = before;
        // Short of money or room: the prompt is open and nothing changed.
        if (outcome == ActionOutcome::Short)
            return;
        // Refused for the stock: the record was out of step with the save (its row gone or its
        // count changed elsewhere), or the save did not take it. It takes the stored count, so
        // the next try trades from that.
        std::shared_ptr<WarehouseItemModel> held;
        try {
            held = hub->GetItemFromWarehouse(warehouseItemModel->ItemID);
        } catch (const DbError& e) {
            log::error("Market: item {} could not be read again: {}", warehouseItemModel->ItemID, e.what());
            return;
        }
        warehouseItemModel->ItemCount = held ? held->ItemCount : 0;
        ShowStock();
        if (selectedTransactionType == TransactionType::Sell && selectedQty > warehouseItemModel->ItemCount)
            SetQuantity(std::max(warehouseItemModel->ItemCount, 1));
        return;
    }
    // Taken by value: the warehouse's answer may redraw or close things.
    auto callback = newQuantityCallback;
    if (callback)
        callback(warehouseItemModel);
    ShowStock();
    if (selectedTransactionType == TransactionType::Sell && before == n) {
        if (PopupsManager* popups = PopupsManager::instance())
            popups->ClosePopup(PopupType::BuySellItem);
        return;
    }
    // A sale leaves fewer units than the quantity chosen may reach.
    if (selectedTransactionType == TransactionType::Sell && selectedQty > warehouseItemModel->ItemCount)
        SetQuantity(std::max(warehouseItemModel->ItemCount, 1));
}

void PopupController_BuySell_Item::OnClickCancel() {
    if (close_)
        close_();
}

void PopupController_BuySell_Item::Update() {
    if (!warehouseItemModel)
        return;
    const double now = scene().clock().time();
    if (now < nextUpdate)
        return;
    Redraw(now);
    SetPriceLabels();
}

void PopupController_BuySell_Item::Redraw(double now) {
    nextUpdate = static_cast<int>(std::floor(now)) + stepPriceChange;
    DrawNewPrice();
    if (warehouseItemModel)
        keptPrices_[{warehouseItemModel->ItemID, static_cast<int>(selectedTransactionType)}] = {
            currentPricePerUnit, nextUpdate};
}

void PopupController_BuySell_Item::ShowOrDrawPrice() {
    const double now = scene().clock().time();
    const auto kept =
        warehouseItemModel
            ? keptPrices_.find({warehouseItemModel->ItemID, static_cast<int>(selectedTransactionType)})
            : keptPrices_.end();
    if (kept == keptPrices_.end() || now >= kept->second.nextUpdate) {
        Redraw(now);
        return;
    }
    currentPricePerUnit = kept->second.price;
    nextUpdate = kept->second.nextUpdate;
}

GameObject* OpenBuySellItem(std::shared_ptr<WarehouseItemModel> row,
                            PopupController_BuySell_Item::TransactionType transactionType,
                            std::function<void(std::shared_ptr<WarehouseItemModel>)> callback) {
    return OpenPopup<PopupController_BuySell_Item>(
        "OpenBuySellItem", PopupType::BuySellItem, [&](PopupController_BuySell_Item& p) {
            p.Open(std::move(row), transactionType, std::move(callback));
        });
}

} // namespace rm
