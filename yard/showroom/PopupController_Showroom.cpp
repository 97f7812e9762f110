/*
 * Builds a popup whose vehicle list and single-vehicle detail take turns, and turns presses in
 * them into showroom actions. Open has to come first: it takes the building, its record and the
 * callback, on which Populate, SetLabels and Invoke then draw. A row press goes to OnClickRow,
 * which shows the detail, collects a finished sale or, while the sale still counts, hides the
 * button. Starting and collecting a sale run through DataManager, while an upgrade is only handed
 * to the callback. Rows are destroyed at the next Populate, on closing from the list and on
 * disabling.
 */
#include "yard/showroom/PopupController_Showroom.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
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
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/showroom/Row_Showroom_Vehicle.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

PopupController_Showroom* PopupController_Showroom::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_Showroom>(parent, "PopupShowroom",
                                                             skin::FrameStyle::sized(1500, 1000));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("showroom"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("showroom"));
    }

    // The header: level on the left, the stock on the right, the upgrade between them.
    c->UpgradeHeader = ui::Builder(f.content, "UpgradeHeader")
                           .place(Align::UpperCenter, 1420, 120)
                           .panel(skin::kSteelLight, 18)
                           .get();
    c->LabelLevel = skin::bodyLabel(c->UpgradeHeader, "LabelLevel", "", 40, Align::MiddleLeft)
                        .place(Align::MiddleLeft, 360, 90, 24, 0)
                        .wrap(false)
                        .autoSize(28)
                        .component<ui::Label>();
    c->LabelStock = skin::bodyLabel(c->UpgradeHeader, "LabelStock", "", 40, Align::MiddleRight)
                        .place(Align::MiddleRight, 300, 90, -24, 0)
                        .wrap(false)
                        .component<ui::Label>();
    ui::Builder upgrade =
        skin::primaryButton(c->UpgradeHeader, "ButtonUpgrade", "", [c] { c->OnClickUpgrade(); });
    upgrade.place(Align::MiddleCenter, 560, 100, 40, 0);
    c->ButtonUpgrade = upgrade.component<ui::Button>();
    // The caption the button came with is renamed and kept, so that SetLabels can write the price
    // into it. If it is not found the field stays null, which SetLabels allows for.
    if (GameObject* caption = upgrade.get() ? upgrade.get()->find("Label") : nullptr) {
        caption->setName("LabelUpgradeButton");
        c->LabelUpgradeButton = caption->getComponent<ui::Label>();
        c->LabelUpgradeButton->setAutoSize(true, 24);
    }

    c->VehiclesPanel = ui::Builder(f.content, "VehiclesPanel").stretch(0, 140, 0, 0).get();
    ui::Builder list(c->VehiclesPanel, "ListScrollRect");
    list.stretch(0, 0, 0, 0).panel(skin::kSteel, 14).scrollList(12, {8, 8, 8, 8});
    c->ListScrollRect = list.component<ui::ScrollRect>();
    c->ListContainer = list.content();
    c->LabelEmpty = skin::bodyLabel(c->VehiclesPanel, "LabelEmpty", "", 36)
                        .stretch(60, 60, 60, 60)
                        .raycast(false)
                        .with(Localised("showroom_empty"))
                        .component<ui::Label>();

    // One vehicle not on sale yet: what it is, what it was bought for, what it will sell for.
    c->VehicleContainer = ui::Builder(f.content, "VehicleContainer").stretch(0, 0, 0, 0).active(false).get();
    c->vImage = ui::Builder(c->VehicleContainer, "vImage")
                    .place(Align::UpperCenter, 720, 420, 0, -10)
                    .image()
                    .preserveAspect()
                    .component<ui::Image>();
    c->vTitle = skin::bodyLabel(c->VehicleContainer, "vTitle", "", 48)
                    .place(Align::UpperCenter, 1000, 70, 0, -440)
                    .bold()
                    .component<ui::Label>();
    c->vBuyPrice = skin::bodyLabel(c->VehicleContainer, "vBuyPrice", "", 38)
                       .place(Align::UpperLeft, 640, 130, 60, -530)
                       .component<ui::Label>();
    c->vSellPrice = skin::bodyLabel(c->VehicleContainer, "vSellPrice", "", 38)
                        .place(Align::UpperRight, 640, 130, -60, -530)
                        .component<ui::Label>();
    c->ButtonSell =
        skin::primaryButton(c->VehicleContainer, "ButtonSell", "", [c] { c->OnClickSellVehicle(); })
            .place(Align::LowerCenter, 420, 110)
            .with(Localised("sell"))
            .component<ui::Button>();
    return c;
}

void PopupController_Showroom::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::ShowRoom, &PopupController_Showroom::build);
}

// The active test comes before the controller is asked for, so a popup that is built but hidden
// gives null here.
PopupController_Showroom* PopupController_Showroom::Shown() {
    PopupsManager* popups = PopupsManager::instance();
    if (!popups || !popups->IsPopupActive(PopupType::ShowRoom))
        return nullptr;
    return popups->GetPopupController<PopupController_Showroom>(PopupType::ShowRoom);
}

// The container's active flag is the only record of which view is up. ShowDetail and ShowList set
// it, and Close and the language listener go by it.
bool PopupController_Showroom::showingDetail() const {
    return VehicleContainer && VehicleContainer->activeSelf();
}

void PopupController_Showroom::Invoke(ShowroomAction action, int value) {
    // A copy: the building may open this popup again while the callback runs.
    if (auto callback = _callback)
        callback(action, value);
}

// The building is held weakly, so the popup does not keep it alive, but its record is shared: a
// level changed in that record shows at the next SetLabels without a new Open.
void PopupController_Showroom::Open(ShowRoomController& showroom, Callback callback) {
    showroom_ = WeakRef<ShowRoomController>(&showroom);
    _showroomModel = showroom.showroomModel;
    _callback = std::move(callback);
    ShowList();
    SetLabels();
}

// The list is emptied together with the objects, since its plain pointers must not be used once
// their rows are destroyed. A second call finds nothing to do.
void PopupController_Showroom::ClearRows() {
    for (Row_Showroom_Vehicle* row : rows_)
        scene().destroy(&row->gameObject());
    rows_.clear();
}

void PopupController_Showroom::Populate() {
    ClearRows();
    ShowRoomController* showroom = showroom_.get();
    if (showroom && ListContainer) {
        int index = 0;
        for (const auto& sv : showroom->vehicles) {
            // The number is raised before the row is built, so rows count from 1 and one that
            // fails to build leaves a gap instead of shifting those after it.
            Row_Showroom_Vehicle* row = Row_Showroom_Vehicle::build(ListContainer, ++index);
            if (!row)
                continue;
            // The row's handler holds this popup by plain pointer, which is one reason the rows
            // are cleared whenever the popup closes or is disabled.
            row->SetData(sv, showroom->OnTimerChanged, [this](Row_Showroom_Vehicle& r) { OnClickRow(r); });
            rows_.push_back(row);
        }
        // The new rows are laid out now, ahead of the scroll to the top below, instead of on a
        // later pass.
        ui::LayoutRebuilder::forceRebuild(*ListContainer);
    }
    // Goes by the rows made, not by the vehicles, so the empty text also shows when the building
    // is gone.
    LabelEmpty->gameObject().setActive(rows_.empty());
    if (ListScrollRect)
        ListScrollRect->scrollToTop();
}

// Without a record the labels keep their old text. If only the building is gone, the level and
// price are still written and the stock counts 0.
void PopupController_Showroom::SetLabels() {
    if (!_showroomModel)
        return;
    const ShowroomModel& m = *_showroomModel;
    const ShowRoomController* showroom = showroom_.get();
    const int count = showroom ? static_cast<int>(showroom->vehicles.size()) : 0;
    const building_tables::UpgradeStep cost = m.GetUpgradeCost();
    LabelLevel->setText(fmt::format("<sprite name=level>{0} {1}", Loc("level"), m.Level));
    if (LabelUpgradeButton)
        LabelUpgradeButton->setText(
            fmt::format("<sprite name=rocket>{0} {1}  <sprite name={2}>", Loc("upgrade_for"), cost.price,
                        cost.currency == CurrencyType::DIAMOND ? "diamond" : "dollar"));
    // Three vehicles with a limit of five read "3/5". The count is that of the building's
    // vehicles, so they have to be read afresh before this call when one was added or taken.
    LabelStock->setText(fmt::format("<sprite name=warehouse> {0}/{1}", count, m.GetStockLimit()));
}

// The two times decide the case. SecondsToSell 0 means no sale was started; 600 with 200 left is
// still running; 600 with 0 left has ended and is collected. The vehicle is held by its own shared
// pointer because Populate destroys the row, which must not be touched after that.
void PopupController_Showroom::OnClickRow(Row_Showroom_Vehicle& row) {
    const std::shared_ptr<ShowroomVehicle> sv = row.showroomVehicle;
    if (!sv)
        return;
    if (sv->SecondsToSell == 0) {
        ShowDetail(sv);
        return;
    }
    if (sv->SecondsToSellLeft > 0) {
        // Still counting: there is nothing to collect yet.
        row.innerButton->gameObject().setActive(false);
        return;
    }
    DataManager* hub = DataManager::instance();
    if (!hub || hub->Run(hub->CollectVehicleFromShowroomAction(sv)) != ActionOutcome::Done)
        return;
    // Populate and the stock label both draw on the building's vehicles, so these are read again
    // first; otherwise the list would be rebuilt from what was there before the collection.
    if (ShowRoomController* showroom = showroom_.get())
        showroom->ReadVehicles();
    Populate();
    SetLabels();
}

// Expects a vehicle that is not null; its model or catalogue entry may be missing. Without an
// entry the title is "?", the picture and sale text are empty and the sell button is off. The
// bought price needs only the model and falls back to 0.
void PopupController_Showroom::ShowDetail(const std::shared_ptr<ShowroomVehicle>& sv) {
    selectedVehicle = sv;
    VehiclesPanel->setActive(false);
    UpgradeHeader->setActive(false);
    VehicleContainer->setActive(true);
    const VehicleModel* vm = sv->vehicleModel.get();
    const Vehicle* entry = vm ? vm->vehicle.get() : nullptr;
    vImage->setSprite(entry ? entry->repaired : std::string());
    vImage->preserveAspect = true;
    vTitle->setText(entry ? entry->name : std::string("?"));
    vBuyPrice->setText(
        fmt::format("{0}<br><sprite name=dollar>{1}", Loc("buy_price_l"), vm ? vm->BuyPrice : 0.f));
    vSellPrice->setText(entry ? fmt::format("{0}<br><sprite name=dollar>{1}  <sprite name=clock>{2}",
                                            Loc("sells_for"), DataManager::ShowroomSalePrice(entry->maxPrice),
                                            Utils::FormatSeconds(entry->SecondsToSell))
                              : std::string());
    ButtonSell->setInteractable(entry != nullptr);
}

// Rebuilds the rows each time, so a sale started from the detail is seen on return. The selection
// is dropped, which leaves OnClickSellVehicle nothing to act on.
void PopupController_Showroom::ShowList() {
    selectedVehicle.reset();
    VehicleContainer->setActive(false);
    VehiclesPanel->setActive(true);
    UpgradeHeader->setActive(true);
    Populate();
}

// The local copy keeps the vehicle alive when ShowList drops the selection. A sale already
// counting is refused, and an action that does not end in Done leaves the detail as it is, with
// the building not told.
void PopupController_Showroom::OnClickSellVehicle() {
    const std::shared_ptr<ShowroomVehicle> sv = selectedVehicle;
    if (!sv || sv->SecondsToSellLeft > 0)
        return;
    DataManager* hub = DataManager::instance();
    if (!hub || hub->Run(hub->StartSellShowroomVehicleAction(sv)) != ActionOutcome::Done)
        return;
    Invoke(ShowroomAction::SellVehicle, 0);
    // With the detail still up this leads back to the list and not out of the popup. It follows
    // the callback, so the rows are built after the building has dealt with the sale.
    Close();
}

// Sends the level as it stands, not the one wanted: at level 2 the callback gets 2. Without a
// record it gets 0.
void PopupController_Showroom::OnClickUpgrade() {
    Invoke(ShowroomAction::Upgrade, _showroomModel ? _showroomModel->Level : 0);
}

// When the upgraded model is another object, its values are copied into the shared record instead
// of swapping the pointer, so other holders of that record see the new level too. When it is the
// same object only the labels need drawing.
void PopupController_Showroom::OnUpgradeComplete(const ShowroomModel& model) {
    if (_showroomModel && _showroomModel.get() != &model)
        *_showroomModel = model;
    SetLabels();
}

void PopupController_Showroom::Close() {
    if (showingDetail()) {
        ShowList();
        return;
    }
    // Cleared before the popup is hidden, so if hiding it runs OnDisable, the clearing there finds
    // an empty list.
    ClearRows();
    if (close_)
        close_();
}

void PopupController_Showroom::OnEnable() {
    // Texts put together with Loc are finished strings, so a change of language has to format them
    // again. The view that is up stays up: the detail is refilled from the selected vehicle, the
    // list is rebuilt.
    language_.Listen([this] {
        SetLabels();
        if (showingDetail() && selectedVehicle)
            ShowDetail(selectedVehicle);
        else
            Populate();
    });
}

// The listener holds this popup by plain pointer and rebuilds rows, so it is stopped before they
// are cleared.
void PopupController_Showroom::OnDisable() {
    language_.Stop();
    ClearRows();
}

// The callback is captured by reference and moved from, so the opening step must run before
// OpenPopup returns, and no more than once.
GameObject* OpenShowRoom(ShowRoomController& showroom, PopupController_Showroom::Callback callback) {
    return OpenPopup<PopupController_Showroom>(
        "OpenShowRoom", PopupType::ShowRoom,
        [&](PopupController_Showroom& p) { p.Open(showroom, std::move(callback)); });
}

} // namespace rm
