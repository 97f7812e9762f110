/*
 * Lets the player run a production building: choose a manager and an amount, start the run, cut
 * its time, collect the units and raise the level. Build creates the widgets once, and Open binds
 * them to a building, shares its record and listens to its timer. Clicks change the choice held
 * here or ask the building to act; the Draw methods then write the result to the screen from the
 * record, the stock rows and the choice. ReadRows has to run before the materials are drawn,
 * because their figures come from the rows it fills.
 */
#include "buildings/production/PopupController_Production.h"

#include "buildings/market/PopupController_BuySell_Item.h"
#include "buildings/production/PopupController_AddManager.h"
#include "buildings/production/ProductionController.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbError.h"
#include "core/production/ProductionRules.h"
#include "core/production/ProductionRun.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/widgets/HoldClickableButton.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

namespace {

constexpr const char* kRed = "#FF151E";
constexpr const char* kGreen = "#02D600";

// The caption is the button's child object named "Label"; the result is null when the button, the
// child or its label component is missing, so callers check it or go through SetText.
ui::Label* CaptionOf(GameObject* button) {
    GameObject* caption = button ? button->find("Label") : nullptr;
    return caption ? caption->getComponent<ui::Label>() : nullptr;
}

void SetText(ui::Label* label, const std::string& text) {
    if (label)
        label->setText(text);
}

void Show(GameObject* o, bool on) {
    if (o)
        o->setActive(on);
}

// For components: the whole object that carries the component is switched, not the component
// alone. A GameObject* still goes to the overload above, since a plain function wins over a
// template that matches equally well.
template <class C> void Show(C* c, bool on) {
    if (c)
        c->gameObject().setActive(on);
}

} // namespace

PopupController_Production* PopupController_Production::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_Production>(parent, "PopupProduction",
                                                               skin::FrameStyle::sized(1500, 1000));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    c->Build(f.content);
    return c;
}

// Widgets that depend on a choice or on a run start inactive here; Open, OnSelectManager and
// DrawOverlays decide when they appear.
void PopupController_Production::Build(GameObject* content) {
    auto* c = this;
    GameObject* info = ui::Builder(content, "InfoBlock")
                           .place(Align::UpperLeft, 690, 200)
                           .panel(skin::kSteelLight, 18)
                           .get();
    LevelLabel = skin::bodyLabel(info, "LevelLabel", "", 38, Align::MiddleLeft)
                     .place(Align::UpperLeft, 400, 90, 24, -8)
                     .component<ui::Label>();
    StockLabel = skin::bodyLabel(info, "StockLabel", "", 38, Align::MiddleLeft)
                     .place(Align::LowerLeft, 400, 90, 24, 8)
                     .component<ui::Label>();
    ui::Builder upgrade =
        skin::primaryButton(info, "UpgradeBuildingButton", "", [c] { c->OnClickUpgrade(); });
    upgrade.place(Align::MiddleRight, 250, 150, -20, 0);
    UpgradeBuildingButton = upgrade.component<ui::Button>();
    UpgradeStockPriceLabel = CaptionOf(upgrade.get());
    if (UpgradeStockPriceLabel) {
        UpgradeStockPriceLabel->setWordWrap(true);
        UpgradeStockPriceLabel->setFontSize(34);
    }

    // The manager slot: a tap chooses one; the chosen one's picture fills it.
    ui::Builder slot =
        skin::secondaryButton(content, "ButtonAddManager", "", [c] { c->OnClickAddManager(); });
    slot.place(Align::UpperRight, 300, 200);
    ButtonAddManager = slot.component<ui::Button>();
    ManagerHint =
        ui::Builder(slot.get(), "ManagerHint").stretch().label("", 34).with(Localised("add_manager")).get();
    // The picture covers the slot's button, so it takes no raycasts; otherwise it would catch the
    // taps meant for choosing another manager.
    ManagerImage = ui::Builder(slot.get(), "ManagerImage")
                       .stretch(10, 10, 10, 10)
                       .image("manager_1")
                       .preserveAspect()
                       .raycast(false)
                       .active(false)
                       .component<ui::Image>();

    // The amount stepper and the run's time.
    ui::Builder amountBox(content, "AmountContainer");
    amountBox.place(Align::MiddleLeft, 520, 130, 0, 40).panel(skin::kSteel, 14).active(false);
    AmountContainer = amountBox.get();
    // Both buttons share one body; sign tells them apart and picks the side, the handler and the
    // member that keeps the button.
    for (auto [name, caption, sign] :
         {std::tuple{"MinusAmount", "-", -1}, std::tuple{"PlusAmount", "+", 1}}) {
        ui::Builder step = skin::secondaryButton(AmountContainer, name, caption);
        step.place(sign < 0 ? Align::MiddleLeft : Align::MiddleRight, 120, 110, sign < 0 ? 10 : -10, 0);
        auto* hold = step.get()->addComponent<ui::HoldClickableButton>();
        hold->_holdDuration = kHoldSeconds;
        // A click steps once. A press held steps once when the hold is recognised, then again
        // every kRepeatSeconds while the finger stays down: the button is armed again each
        // time, and the click it reports when the finger lifts ends the hold, not a step.
        hold->OnClicked.add([c, sign] {
            // heldSign_ still carries this button's sign when the finger lifts after a hold, so
            // that click only clears it. Without this check every hold would end with one step too
            // many.
            if (c->heldSign_ == sign) {
                c->heldSign_ = 0;
                return;
            }
            sign < 0 ? c->OnClickMinus() : c->OnClickPlus();
        });
        hold->OnHoldClicked.add([c, sign, hold] {
            sign < 0 ? c->OnClickMinus() : c->OnClickPlus();
            c->heldSign_ = sign;
            hold->ToggleHoldingButton(true);
            // Starts the next hold partly elapsed: 0.4 - 0.08 = 0.32 s already counted, which
            // leaves 0.08 s until the next step instead of a full 0.4 s.
            hold->_elapsedTime = hold->_holdDuration - kRepeatSeconds;
        });
        (sign < 0 ? MinusAmount : PlusAmount) = hold;
    }
    Amount = skin::bodyLabel(AmountContainer, "Amount", "1", 44)
                 .place(Align::MiddleCenter, 240, 110)
                 .component<ui::Label>();
    ui::Builder timeBox(content, "TimeContainer");
    timeBox.place(Align::MiddleCenter, 300, 130, 120, 40).panel(skin::kSteel, 14).active(false);
    TimeContainer = timeBox.get();
    TimeLabel = skin::bodyLabel(TimeContainer, "TimeLabel", "", 40).stretch().component<ui::Label>();
    PriceLabel = skin::bodyLabel(content, "PriceLabel", "", 40)
                     .place(Align::MiddleRight, 380, 130, 0, 40)
                     .component<ui::Label>();

    // One button per material: a tap buys more at the market (the cement factory's water is
    // made next door, so its button goes there).
    for (int i = 1; i <= 3; ++i) {
        ui::Builder m = skin::secondaryButton(content, fmt::format("Material{}", i), "",
                                              [c, i] { c->OnClickMaterial(i); });
        // Left edges at 40, 510 and 980; each button is 400 wide, which leaves 70 between
        // neighbours.
        m.place(Align::LowerLeft, 400, 110, 40 + (i - 1) * 470, 150);
        // The three material vectors grow together, so one index means the same material in each
        // of them, in rows_ and in the site's perUnit. Button number i belongs to index i - 1.
        MaterialButtons.push_back(m.component<ui::Button>());
        Materials.push_back(CaptionOf(m.get()));
        MaterialIcons.push_back(ui::Builder(m.get(), "Icon")
                                    .place(Align::MiddleLeft, 90, 90, 12, 0)
                                    .image()
                                    .preserveAspect()
                                    .raycast(false)
                                    .component<ui::Image>());
    }
    ButtonProduce = skin::primaryButton(content, "ButtonProduce", "", [c] { c->OnClickProduce(); })
                        .place(Align::LowerCenter, 420, 110)
                        .with(Localised("produce"))
                        .active(false)
                        .component<ui::Button>();

    // Over the controls while a run is on, and once it is ready.
    const Color cover{skin::kAsphalt.r, skin::kAsphalt.g, skin::kAsphalt.b, 0.94f};
    ui::Builder timer(content, "TimerOverlay");
    timer.stretch(0, 220, 0, 0).panel(cover, 14).active(false);
    TimerOverlay = timer.get();
    ProductionTimerLabel = skin::bodyLabel(TimerOverlay, "ProductionTimerLabel", "", 56)
                               .place(Align::MiddleCenter, 900, 160, 0, 100)
                               .component<ui::Label>();
    // Only the price in this caption follows kCutDiamonds; the -10% is plain text and does not
    // change with the rule for the cut.
    ButtonReduceTime =
        skin::primaryButton(TimerOverlay, "ButtonReduceTime",
                            fmt::format("-10% {0}<sprite name=diamond>", production::kCutDiamonds),
                            [c] { c->OnClickReduceTime(); })
            .place(Align::MiddleCenter, 380, 110, 0, -80)
            .component<ui::Button>();
    ui::Builder collect(content, "CollectOverylay");
    collect.stretch(0, 220, 0, 0).panel(cover, 14).active(false);
    CollectOverylay = collect.get();
    CollectAmountLabel = skin::bodyLabel(CollectOverylay, "CollectAmountLabel", "", 64)
                             .place(Align::MiddleCenter, 600, 160, 0, 100)
                             .component<ui::Label>();
    CollectButton = skin::primaryButton(CollectOverylay, "CollectButton", "", [c] { c->OnClickCollect(); })
                        .place(Align::MiddleCenter, 380, 110, 0, -80)
                        .with(Localised("collect"))
                        .component<ui::Button>();
}

void PopupController_Production::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::WaterTower, &PopupController_Production::build);
    hub.registerPopup(PopupType::CementFactory, &PopupController_Production::build);
}

ProductionController* PopupController_Production::Building() const {
    return building_.get();
}

void PopupController_Production::Open(ProductionController& building) {
    building_ = WeakRef<ProductionController>(&building);
    // The record is shared with the building, not copied, so what the building's actions change in
    // it shows here at the next draw. A building without one is given a new record, stored on both
    // sides so that they keep looking at the same object.
    record_ = building.record;
    if (!record_)
        record_ = building.record = std::make_shared<ProductionRun>();
    // Each opening starts without a manager and with an amount of 1; a choice left from an earlier
    // opening would otherwise go with the wrong building or price.
    amount = 1;
    selectedManager = selectedPrice = 0;
    heldSign_ = 0;
    // The handler captures this as a bare pointer, so the connection must not outlive the popup's
    // use; it is kept in timer_ and dropped in OnDisable.
    timer_ =
        building.OnTimerChanged.connect([this](const std::string& text, int left) { OnTimer(text, left); });
    if (LabelTitle)
        LabelTitle->setText(Loc(building.site->notificationTitleKey));
    Show(ManagerImage, false);
    Show(ManagerHint, true);
    Show(AmountContainer, false);
    Show(TimeContainer, false);
    Show(ButtonProduce, false);
    // Buttons past the end of the site's list stay hidden: with two materials, index 2, the
    // Material3 button, is switched off.
    for (std::size_t i = 0; i < MaterialButtons.size(); ++i)
        Show(MaterialButtons[i], i < building.site->perUnit.size());
    ReadRows();
    DrawAll();
}

// Rebuilds the rows from the warehouse, one per entry of perUnit and in the same order, which lets
// the other methods use one index for both lists. Without a hub or a building the rows stay empty,
// and the material loops then draw nothing.
void PopupController_Production::ReadRows() {
    rows_.clear();
    outputRow_.reset();
    DataManager* hub = DataManager::instance();
    ProductionController* b = Building();
    if (!hub || !b)
        return;
    // The result is never null: an unknown item, an item not held and a failed read all end in a
    // fresh row with no units. A failed read is logged and the popup goes on working.
    auto rowOf = [&](WarehouseItemsEnum key) {
        const auto so = hub->GetWarehouseItem_SO_ByItemType(key);
        std::shared_ptr<WarehouseItemModel> row;
        try {
            row = so ? hub->GetItemFromWarehouse(so->ID) : nullptr;
        } catch (const DbError& e) {
            log::error("{}: the stock could not be read: {}", b->site->name, e.what());
        }
        if (!row) {
            // Not held: a fresh row at 0, so the market can add to it.
            row = std::make_shared<WarehouseItemModel>();
            // Without an item description the enum's own number stands in as the item ID.
            row->ItemID = so ? so->ID : static_cast<int>(key);
            row->CID = hub->company ? hub->company->CID : 0;
        }
        // Set on rows from the warehouse as well as on fresh ones. It can be null, which is why
        // the icon is assigned below only after a check.
        row->warehouseItem_SO = so;
        return row;
    };
    for (const MaterialNeed& need : b->site->perUnit) {
        rows_.push_back(rowOf(need.item));
        const std::size_t i = rows_.size() - 1;
        if (i < MaterialIcons.size() && MaterialIcons[i] && rows_[i]->warehouseItem_SO)
            MaterialIcons[i]->sprite = rows_[i]->warehouseItem_SO->ItemSprite;
    }
    outputRow_ = rowOf(b->site->output);
}

void PopupController_Production::DrawAll() {
    DrawLabels();
    DrawMaterials();
    DrawSelection();
    DrawOverlays();
}

void PopupController_Production::DrawLabels() {
    if (!record_)
        return;
    SetText(StockLabel,
            fmt::format("<sprite name=warehouse>{0} <b>{1}</b>", Loc("storage"), record_->GetStockLimit()));
    SetText(UpgradeStockPriceLabel, fmt::format("<sprite name=rocket>{0} {1}  <sprite name={2}>",
                                                Loc("upgrade_for"), record_->GetPriceForLevel(), "diamond"));
    SetText(LevelLabel, fmt::format("<sprite name=level>{0} <b>{1}</b>", Loc("level"), record_->Level));
    // The button goes away at level 12, the same limit at which OnClickUpgrade refuses; the two
    // checks have to change together.
    Show(UpgradeBuildingButton, record_->Level <= 11);
}

void PopupController_Production::DrawMaterials() {
    ProductionController* b = Building();
    if (!b)
        return;
    // Stops at the shorter of the two lists. perUnit needs no check of its own, because ReadRows
    // makes one row for each of its entries.
    for (std::size_t i = 0; i < rows_.size() && i < Materials.size(); ++i) {
        const int need = b->site->perUnit[i].quantity * amount;
        const int held = rows_[i] ? rows_[i]->ItemCount : 0;
        // The need comes first, then the stock. With 3 per unit, an amount of 4 and 10 held, the
        // text is 12/10 in red; exactly 12 held is enough and shows green.
        SetText(Materials[i], fmt::format("<color={0}>{1}/{2}", held < need ? kRed : kGreen, need, held));
    }
}

void PopupController_Production::DrawSelection() {
    SetText(Amount, fmt::format("{0}", amount));
    // This also runs before a manager is chosen, with manager 0; the time is then written into a
    // container that is still hidden.
    const int hours = production::RunHours(selectedManager, amount);
    SetText(TimeLabel, production::RunTimeText(hours));
    if (selectedManager) {
        // The currency follows the price per unit, not the total: a unit price below 100 is in
        // diamonds, so 40 for an amount of 3 shows 120 with the diamond. The total has at least
        // two digits, so 5 is shown as 05.
        SetText(PriceLabel, fmt::format("<sprite name={0}>{1:02}", selectedPrice < 100 ? "diamond" : "dollar",
                                        selectedPrice * amount));
        // The button is only ever shown here, never hidden; Open and OnClickProduce hide it when
        // they clear the choice.
        Show(ButtonProduce, true);
    } else {
        SetText(PriceLabel, "");
    }
}

// Chooses between the controls, the timer cover and the collect cover from the record's state
// alone, so it can be called after any action.
void PopupController_Production::DrawOverlays() {
    if (!record_)
        return;
    const bool running = record_->Running();
    // The material buttons sit under the timer and collect covers; a covered button would still
    // show through the cover and crowd the cut button, so it is hidden while either is up.
    if (ProductionController* b = Building())
        for (std::size_t i = 0; i < MaterialButtons.size(); ++i)
            Show(MaterialButtons[i], !running && !record_->Ready() && i < b->site->perUnit.size());
    Show(TimerOverlay, running);
    Show(ButtonReduceTime, running && production::CutOffered(record_->ProductionDurationLeft));
    // Takes the text the building already holds, because OnTimer brings the next one only when the
    // clock moves on; the cover would otherwise open with an empty or old time.
    if (const ProductionController* building = Building(); running && building)
        SetText(ProductionTimerLabel, fmt::format("<sprite name=clock>{0}", building->TimerLabel));
    Show(CollectOverylay, record_->Ready());
    SetText(CollectAmountLabel, fmt::format("{0}", record_->ProductionCount));
}

void PopupController_Production::OnTimer(const std::string& text, int secondsLeft) {
    SetText(ProductionTimerLabel, fmt::format("<sprite name=clock>{0}", text));
    Show(ButtonReduceTime, production::CutOffered(secondsLeft));
    // At zero the run is over, so the covers are chosen again from the record and collecting can
    // take the place of the clock.
    if (secondsLeft <= 0)
        DrawOverlays();
}

void PopupController_Production::OnClickUpgrade() {
    ProductionController* b = Building();
    // Checked again besides hiding the button, so a click that still arrives at level 12 does not
    // reach the building.
    if (!b || !record_ || record_->Level >= 12)
        return;
    if (b->Upgrade()) {
        // A larger run is allowed from now on; the amount chosen stays.
        DrawLabels();
    }
}

void PopupController_Production::OnClickMinus() {
    amount = production::StepDown(amount);
    DrawMaterials();
    DrawSelection();
}

void PopupController_Production::OnClickPlus() {
    // The record's stock limit is passed as the upper bound of the amount; without a record the
    // bound is 1.
    amount = production::StepUp(amount, record_ ? record_->GetStockLimit() : 1);
    // The amount multiplies the needs as well as the time and price, so both parts are redrawn
    // after each step.
    DrawMaterials();
    DrawSelection();
}

void PopupController_Production::OnClickMaterial(int m) {
    ProductionController* b = Building();
    // m counts from 1, as the button names do. The check against rows_ covers perUnit too, since
    // both have the same length; a 3 with two materials is refused.
    if (!b || m < 1 || m > static_cast<int>(rows_.size()))
        return;
    // The water the cement factory needs is made by the water tower, not sold.
    if (b->site->perUnit[static_cast<std::size_t>(m - 1)].item == WarehouseItemsEnum::Water) {
        if (PopupsManager* popups = PopupsManager::instance())
            popups->CloseAll();
        // The tower's own OnClick decides what opens: its production popup when it is owned, its
        // purchase popup when it is not.
        if (ProductionController* tower =
                ProductionController::Find(scene(), ProductionSite::Kind::WaterTower))
            tower->OnClick();
        return;
    }
    // The market may answer after this popup is gone, so the callback holds a weak reference. It
    // keeps the index rather than the row, and checks it again because ReadRows can rebuild the
    // list in between.
    const WeakRef<PopupController_Production> self(this);
    const std::size_t index = static_cast<std::size_t>(m - 1);
    OpenBuySellItem(rows_[index], PopupController_BuySell_Item::TransactionType::Buy,
                    [self, index](std::shared_ptr<WarehouseItemModel> row) {
                        PopupController_Production* p = self.get();
                        if (!p || index >= p->rows_.size() || !row)
                            return;
                        p->rows_[index] = std::move(row);
                        p->DrawMaterials();
                    });
}

void PopupController_Production::OnClickCollect() {
    ProductionController* b = Building();
    if (!b)
        return;
    // Without room the warehouse's prompt opens and the units keep waiting here.
    b->Collect();
    // Runs whatever Collect returned: after a success the cover goes and the stock is fresh, after
    // a failure the same state is simply drawn again.
    ReadRows();
    DrawAll();
}

void PopupController_Production::OnClickAddManager() {
    const WeakRef<PopupController_Production> self(this);
    OpenAddManager([self](int manager, const std::string& sprite, int price) {
        if (PopupController_Production* p = self.get())
            p->OnSelectManager(manager, sprite, price);
    });
}

void PopupController_Production::OnSelectManager(int manager, const std::string& sprite, int price) {
    // An unknown ID leaves the earlier choice and its price as they were.
    if (!production::ManagerById(manager))
        return;
    selectedManager = manager;
    // The price for one unit; DrawSelection multiplies it by the amount, so a change of manager
    // keeps the amount already chosen.
    selectedPrice = price;
    if (ManagerImage) {
        ManagerImage->sprite = sprite;
        ManagerImage->gameObject().setActive(true);
        Show(ManagerHint, false);
    }
    Show(AmountContainer, true);
    Show(TimeContainer, true);
    DrawSelection();
}

void PopupController_Production::OnClickProduce() {
    ProductionController* b = Building();
    if (!b || !selectedManager)
        return;
    // When the run does not start, the manager and the amount stay chosen, and the stock is read
    // again so that the red and green figures show what is missing.
    if (!b->StartRun(selectedManager, amount)) {
        ReadRows();
        DrawMaterials();
        return;
    }
    // The choice is cleared before DrawAll, because DrawSelection would show the produce button
    // again if a manager were still set.
    amount = 1;
    selectedManager = selectedPrice = 0;
    Show(ManagerImage, false);
    Show(ManagerHint, true);
    Show(ButtonProduce, false);
    Show(AmountContainer, false);
    Show(TimeContainer, false);
    ReadRows();
    DrawAll();
}

void PopupController_Production::OnClickReduceTime() {
    // ReduceTime has already sent the new time through OnTimer; this redraw settles the covers and
    // the cut button from the record.
    if (ProductionController* b = Building(); b && b->ReduceTime())
        DrawOverlays();
}

void PopupController_Production::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_Production::OnDisable() {
    timer_.reset();
    // If the popup is disabled during a hold, the click that ends the hold may not come; a sign
    // left over would swallow the first click after reopening.
    heldSign_ = 0;
}

GameObject* OpenProductionPopup(ProductionController& building) {
    const PopupType type = building.site->kind == ProductionSite::Kind::WaterTower ? PopupType::WaterTower
                                                                                   : PopupType::CementFactory;
    return OpenPopup<PopupController_Production>("OpenProductionPopup", type,
                                                 [&](PopupController_Production& p) { p.Open(building); });
}

} // namespace rm
