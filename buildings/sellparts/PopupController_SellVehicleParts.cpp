#include "buildings/sellparts/PopupController_SellVehicleParts.h"

#include "buildings/sellparts/Row_SellParts_VehicleList.h"
#include "core/DataManager.h"
#include "core/dismantling/DefaultRandomSource.h"
#include "core/model/Level.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h" // ScrollRect.h needs it complete
#include "engine/ui/ScrollRect.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/tutorial/TutorialProgress.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <utility>

namespace rm {

using ui::Align;

namespace {

constexpr int kTutorialStepSelected = 12;
constexpr int kTutorialStepAllSold = 13;

using Popup = PopupController_SellVehicleParts;

// Part index 0..5 is the part table's sold parts, engine .. fluid; the body goes to the press.
static_assert(Popup::kPartCount == static_cast<int>(VehiclePartTable::kSoldCount));
const VehiclePart& SoldPart(int index) {
    return VehiclePartTable::kParts[static_cast<std::size_t>(index)];
}

const std::shared_ptr<UnitPartModel>& PartOf(const VehicleModel& vm, int index) {
    return SoldPart(index).Of(vm);
}

// Where the popup keeps each sold part's offer and widgets, in the part table's order. The
// objects are named after the part: EngineMaxPrice, EngineCurrentPrice, EngineSellButton.
struct PartFields {
    float Popup::*offer;
    ui::Label* Popup::*maxPrice;
    ui::Label* Popup::*currentPrice;
    ui::Button* Popup::*sellButton;
};
constexpr PartFields kPartFields[] = {
    {&Popup::enginePrice, &Popup::EngineMaxPrice, &Popup::EngineCurrentPrice, &Popup::EngineSellButton},
    {&Popup::batteryPrice, &Popup::BatteryMaxPrice, &Popup::BatteryCurrentPrice, &Popup::BatterySellButton},
    {&Popup::rimsPrice, &Popup::RimsMaxPrice, &Popup::RimsCurrentPrice, &Popup::RimsSellButton},
    {&Popup::brakesPrice, &Popup::BrakesMaxPrice, &Popup::BrakesCurrentPrice, &Popup::BrakesSellButton},
    {&Popup::windowsPrice, &Popup::WindowsMaxPrice, &Popup::WindowsCurrentPrice, &Popup::WindowsSellButton},
    {&Popup::fluidPrice, &Popup::FluidMaxPrice, &Popup::FluidCurrentPrice, &Popup::FluidSellButton},
};
static_assert(std::size(kPartFields) == VehiclePartTable::kSoldCount);

bool Sold(const std::shared_ptr<UnitPartModel>& part) {
    return part && part->UnitPartSellPrice > 0;
}

RandomSource& Draws(DataManager* hub) {
    if (hub) {
        if (!hub->randomSource) {
            log::warn("The parts-sales offers have no seeded source; using an unseeded one");
            hub->randomSource = std::make_shared<DefaultRandomSource>();
        }
        return *hub->randomSource;
    }
    static DefaultRandomSource fallback;
    return fallback;
}

} // namespace

// ---- Texts -------------------------------------------------------------------------------------

namespace sellparts_text {

std::string Dollars(float amount) {
    return fmt::format("<sprite name=\"dollar\">{0}", prompts::TwoDecimals(amount));
}

std::string Timer(double remaining, const std::string& caption) {
    // Minutes rounded down, seconds the remainder with the sign of the time left, so the
    // frame that overshoots the draw shows 00:00 rather than -1:59.
    const double minutes = std::floor(remaining / 60);
    const double seconds = std::floor(std::fmod(remaining, 60.0));
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(seconds);
    return fmt::format("{0}  <sprite name=\"clock\"><color={3}>{1:02}:{2:02}", caption, m, s,
                       m + s == 0 ? "red" : "white");
}

std::string Profit(float profit) {
    return fmt::format("<sprite name=\"dollar\"><color={0}>{1}",
                       profit >= 0 ? PopupController_SellVehicleParts::kProfitColour
                                   : PopupController_SellVehicleParts::kLossColour,
                       prompts::TwoDecimals(profit));
}

} // namespace sellparts_text

// ---- Template ----------------------------------------------------------------------------------

PopupController_SellVehicleParts* PopupController_SellVehicleParts::build(GameObject* parent,
                                                                          std::function<void()> close) {
    skin::FrameStyle style = skin::FrameStyle::sized(1500, 920);
    style.titleName = "PopupTitle";
    auto [f, c] = skin::buildPopup<PopupController_SellVehicleParts>(parent, "PopupSellVehicleParts", style);
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->PopupTitle = f.LabelTitle;

    // List view: the building's header over the list of vehicles.
    c->UpgradeHeader = ui::Builder(f.content, "UpgradeHeader").top(110);
    c->LabelLevel = ui::Builder(c->UpgradeHeader, "LabelLevel")
                        .place(Align::MiddleLeft, 380, 90, 10, 0)
                        .label("", 44, Align::MiddleLeft)
                        .color(skin::kOffWhite)
                        .component<ui::Label>();
    c->LabelStock = ui::Builder(c->UpgradeHeader, "LabelStock")
                        .place(Align::MiddleCenter, 360, 90, -80, 0)
                        .label("", 44)
                        .color(skin::kOffWhite)
                        .component<ui::Label>();
    ui::Builder upgrade =
        skin::primaryButton(c->UpgradeHeader, "UpgradeButton", "", [c] { c->OnClickUpgrade(); });
    upgrade.place(Align::MiddleRight, 520, 100);
    c->UpgradeButton = upgrade.component<ui::Button>();
    if (GameObject* button = upgrade.get())
        c->LabelUpgradeButton = button->getComponentInChildren<ui::Label>(true);
    if (c->LabelUpgradeButton)
        c->LabelUpgradeButton->gameObject().setName("LabelUpgradeButton");

    c->VehiclesPanel = ui::Builder(f.content, "VehiclesPanel").stretch(0, 130, 0, 0);
    ui::Builder scroll = ui::Builder(c->VehiclesPanel, "VehiclesScrollView").stretch().scrollList(16);
    c->VehiclesScrollView = scroll.component<ui::ScrollRect>();
    c->VehiclesListContainer = scroll.content();
    if (c->VehiclesListContainer)
        c->VehiclesListContainer->setName("VehiclesListContainer");
    // An empty building says how vehicles get here rather than showing an empty box.
    c->LabelEmpty = skin::bodyLabel(c->VehiclesPanel, "LabelEmpty", "", 38)
                        .stretch(80, 0, 80, 0)
                        .raycast(false)
                        .with(Localised("sellparts_empty"))
                        .active(false)
                        .component<ui::Label>();

    // Parts view: two columns of three parts, the vehicle's figures along the bottom.
    c->PartsPanel = ui::Builder(f.content, "PartsPanel").stretch().active(false);
    for (int i = 0; i < kPartCount; ++i) {
        const VehiclePart& info = SoldPart(i);
        const PartFields& fields = kPartFields[i];
        const std::string n = info.name;
        GameObject* card = ui::Builder(c->PartsPanel, n + "Part")
                               .place(Align::UpperLeft, 690, 160, static_cast<float>(i % 2) * 722,
                                      -static_cast<float>(i / 2) * 180)
                               .panel(skin::kSteelLight, 16);
        ui::Builder(card, n + "Caption")
            .place(Align::UpperLeft, 360, 60, 20, -12)
            .label("", 40, Align::MiddleLeft)
            .bold()
            .color(skin::kOffWhite)
            .with(Localised(info.key));
        c->*fields.maxPrice = ui::Builder(card, n + "MaxPrice")
                                  .place(Align::LowerLeft, 360, 56, 20, 14)
                                  .label("", 34, Align::MiddleLeft)
                                  .color(skin::kOffWhite)
                                  .component<ui::Label>();
        c->*fields.currentPrice = ui::Builder(card, n + "CurrentPrice")
                                      .place(Align::UpperRight, 280, 60, -20, -12)
                                      .label("", 42, Align::MiddleRight)
                                      .bold()
                                      .color(skin::kYellow)
                                      .component<ui::Label>();
        c->*fields.sellButton = skin::primaryButton(card, n + "SellButton", "", [c, i] { c->SellPart(i); })
                                    .place(Align::LowerRight, 220, 76, -20, 10)
                                    .with(Localised("sell"))
                                    .component<ui::Button>();
    }

    GameObject* figures = ui::Builder(c->PartsPanel, "Figures").bottom(120);
    ui::Builder(figures, "LabelBuyPriceCaption")
        .place(Align::UpperLeft, 440, 50)
        .label("", 32, Align::MiddleLeft)
        .color(skin::kOffWhite)
        .with(Localised("buy_price"));
    c->LabelBuyPrice = ui::Builder(figures, "LabelBuyPrice")
                           .place(Align::LowerLeft, 440, 64)
                           .label("", 42, Align::MiddleLeft)
                           .color(skin::kOffWhite)
                           .component<ui::Label>();
    ui::Builder(figures, "LabelProfitCaption")
        .place(Align::UpperCenter, 440, 50)
        .label("", 32)
        .color(skin::kOffWhite)
        .with(Localised("profit"));
    c->LabelProfit = ui::Builder(figures, "LabelProfit")
                         .place(Align::LowerCenter, 440, 64)
                         .label("", 44)
                         .bold()
                         .component<ui::Label>();
    c->LabelTimer = ui::Builder(figures, "LabelTimer")
                        .place(Align::LowerRight, 560, 64)
                        .label("", 38, Align::MiddleRight)
                        .color(skin::kOffWhite)
                        .component<ui::Label>();
    return c;
}

void PopupController_SellVehicleParts::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::SellVehicleParts, &PopupController_SellVehicleParts::build);
}

std::array<PopupController_SellVehicleParts::PartView, PopupController_SellVehicleParts::kPartCount>
PopupController_SellVehicleParts::PartViews() const {
    std::array<PartView, kPartCount> views;
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i] = {this->*kPartFields[i].maxPrice, this->*kPartFields[i].currentPrice,
                    this->*kPartFields[i].sellButton};
    return views;
}

float& PopupController_SellVehicleParts::Offer(int index) {
    // An index out of range reads the last offer, the fluid's.
    return this->*kPartFields[index >= 0 && index < kPartCount ? index : kPartCount - 1].offer;
}

float PopupController_SellVehicleParts::MaxPrice(const VehicleModel& vm, int index) {
    if (const Vehicle* v = vm.vehicle.get())
        return SoldPart(std::clamp(index, 0, kPartCount - 1)).MaxSalePrice(*v);
    const auto& part = PartOf(vm, index);
    return part ? part->UnitPartPrice : 0.f;
}

std::vector<Row_SellParts_VehicleList*> PopupController_SellVehicleParts::rows() const {
    std::vector<Row_SellParts_VehicleList*> out;
    for (const auto& ref : rows_)
        if (Row_SellParts_VehicleList* row = ref.get(); row && !row->gameObject().destroyRequested())
            out.push_back(row);
    return out;
}

bool PopupController_SellVehicleParts::InPartsView() const {
    return PartsPanel && PartsPanel->activeSelf();
}

double PopupController_SellVehicleParts::Now() const {
    return scene().clock().time();
}

bool PopupController_SellVehicleParts::AllSold() const {
    if (!selectedVehicleModel)
        return false;
    for (int i = 0; i < kPartCount; ++i)
        if (!Sold(PartOf(*selectedVehicleModel, i)))
            return false;
    return true;
}

// ---- Opening and the list view -----------------------------------------------------------------

void PopupController_SellVehicleParts::Open(std::vector<std::shared_ptr<VehicleModel>> vehicles,
                                            ActionCallback action,
                                            std::shared_ptr<SellVehiclePartsBuildingModel> model) {
    vehicleModels = std::move(vehicles);
    // A null record would be read by every label below; the vehicles still show.
    vehicleModels.erase(std::remove(vehicleModels.begin(), vehicleModels.end(), nullptr),
                        vehicleModels.end());
    action_ = std::move(action);
    model_ = model ? std::move(model) : std::make_shared<SellVehiclePartsBuildingModel>();
    const DataManager* hub = DataManager::instance();
    const auto level = hub ? hub->GetLevel() : nullptr;
    if (level)
        stepPriceChange = level->SecondsForSaleVehicleParts;
    else
        log::error("SellVehicleParts: the company's level has no catalogue entry; offers change every {} s",
                   stepPriceChange);
    // A hand-edited catalogue with 0 would draw new offers every frame.
    stepPriceChange = std::max(stepPriceChange, 1);
    ShowListView();
}

void PopupController_SellVehicleParts::ShowListView() {
    SwitchToListView();
    SetLabels(*model_);
    PopulateList();
}

void PopupController_SellVehicleParts::SwitchToListView() {
    if (PartsPanel)
        PartsPanel->setActive(false);
    UpgradeHeader->setActive(true);
    VehiclesPanel->setActive(true);
    PopupTitle->setText(Loc("sell_parts"));
    selectedVehicleModel.reset();
}

void PopupController_SellVehicleParts::SetLabels(const SellVehiclePartsBuildingModel& model) {
    LabelLevel->setText(fmt::format("<sprite name=level>{0} {1}", Loc("level"), model.Level));
    const auto cost = SellVehiclePartsController::UpgradeCostForLevel(model.Level);
    if (LabelUpgradeButton)
        LabelUpgradeButton->setText(
            fmt::format("<sprite name=rocket>{0} {1}  <sprite name={2}>", Loc("upgrade_for"), cost.price,
                        cost.currency == CurrencyType::DIAMOND ? "diamond" : "dollar"));
    LabelStock->setText(
        fmt::format("<sprite name=warehouse> {0}/{1}", vehicleModels.size(), model.GetStockLimit()));
}

void PopupController_SellVehicleParts::ClearRows() {
    for (const auto& ref : rows_) {
        // Destroyed at the end of the frame; out of the layout at once. A row already gone
        // (the whole popup coming down) is skipped.
        if (Row_SellParts_VehicleList* row = ref.get(); row && !row->gameObject().destroyRequested()) {
            row->gameObject().setActive(false);
            scene().destroy(&row->gameObject());
        }
    }
    rows_.clear();
}

void PopupController_SellVehicleParts::PopulateList() {
    ClearRows();
    if (LabelEmpty)
        LabelEmpty->gameObject().setActive(vehicleModels.empty());
    if (vehicleModels.empty() || !VehiclesListContainer)
        return;
    const WeakRef<PopupController_SellVehicleParts> self(this);
    auto onSelect = [self](const std::shared_ptr<VehicleModel>& vm) {
        if (PopupController_SellVehicleParts* popup = self.get())
            popup->OnClickSelectVehicle(vm);
    };
    rows_.reserve(vehicleModels.size());
    for (const auto& vm : vehicleModels) {
        Row_SellParts_VehicleList* row = Row_SellParts_VehicleList::build(VehiclesListContainer);
        if (!row)
            continue;
        row->SetVehicle(vm, onSelect);
        rows_.emplace_back(row);
    }
    ui::LayoutRebuilder::forceRebuild(*VehiclesListContainer);
    if (VehiclesScrollView)
        VehiclesScrollView->setVerticalNormalizedPosition(1);
}

void PopupController_SellVehicleParts::OnClickUpgrade() {
    // Taken by value: the building's answer may reopen the popup and replace the callback.
    auto action = action_;
    if (action)
        action(Action::Upgrade);
}

void PopupController_SellVehicleParts::OnUpgradeComplete(
    std::shared_ptr<SellVehiclePartsBuildingModel> model) {
    if (model)
        model_ = std::move(model);
    SetLabels(*model_);
}

// ---- The parts view ----------------------------------------------------------------------------

void PopupController_SellVehicleParts::OnClickSelectVehicle(const std::shared_ptr<VehicleModel>& vm) {
    if (!vm)
        return;
    UpgradeHeader->setActive(false);
    VehiclesPanel->setActive(false);
    OnVehicleSelected(vm);
    PopupTitle->setText(vm->vehicle ? vm->vehicle->name : std::string());
    PartsPanel->setActive(true);
}

void PopupController_SellVehicleParts::OnVehicleSelected(const std::shared_ptr<VehicleModel>& v) {
    selectedVehicleModel = v;
    ShowMaxPrices();
    const auto views = PartViews();
    for (int i = 0; i < kPartCount; ++i) {
        const PartView& view = views[static_cast<std::size_t>(i)];
        const auto& part = PartOf(*v, i);
        view.currentPrice->setText(Sold(part) ? sellparts_text::Dollars(part->UnitPartSellPrice)
                                              : std::string());
        view.sellButton->gameObject().setActive(!Sold(part));
    }
    LabelBuyPrice->setText(sellparts_text::Dollars(v->BuyPrice));
    DisplayProfit();
    ShowOrDrawOffers();
    SetTimer();
    AdvanceTutorial(kTutorialStepSelected, kTutorialStepSelected - 1, kTutorialStepSelected - 1);
}

void PopupController_SellVehicleParts::ShowMaxPrices() {
    if (!selectedVehicleModel)
        return;
    const auto views = PartViews();
    const std::string caption = Loc("max_price_short");
    for (int i = 0; i < kPartCount; ++i)
        views[static_cast<std::size_t>(i)].maxPrice->setText(
            fmt::format("{0} {1}$", caption, prompts::PlainNumber(MaxPrice(*selectedVehicleModel, i))));
}

void PopupController_SellVehicleParts::SetPrice() {
    nextUpdate = Now() + stepPriceChange;
    if (!selectedVehicleModel)
        return;
    RandomSource& draws = Draws(DataManager::instance());
    KeptOffers& kept = keptOffers_[selectedVehicleModel->_id];
    for (int i = 0; i < kPartCount; ++i) {
        const auto& part = PartOf(*selectedVehicleModel, i);
        // Exactly 0 is unsold; a sold part keeps the price it went for.
        if (!part || part->UnitPartSellPrice != 0)
            continue;
        const float max = MaxPrice(*selectedVehicleModel, i);
        Offer(i) = draws.range(kLowestOfferShare * max, max);
        kept.offers[static_cast<std::size_t>(i)] = Offer(i);
    }
    kept.nextUpdate = nextUpdate;
    ShowOffers();
}

void PopupController_SellVehicleParts::ShowOrDrawOffers() {
    if (!selectedVehicleModel)
        return;
    const auto kept = keptOffers_.find(selectedVehicleModel->_id);
    if (kept == keptOffers_.end() || Now() >= kept->second.nextUpdate) {
        SetPrice();
        return;
    }
    nextUpdate = kept->second.nextUpdate;
    for (int i = 0; i < kPartCount; ++i)
        Offer(i) = kept->second.offers[static_cast<std::size_t>(i)];
    ShowOffers();
}

void PopupController_SellVehicleParts::ShowOffers() {
    if (!selectedVehicleModel)
        return;
    const auto views = PartViews();
    for (int i = 0; i < kPartCount; ++i) {
        const auto& part = PartOf(*selectedVehicleModel, i);
        if (!part || part->UnitPartSellPrice != 0)
            continue;
        const PartView& view = views[static_cast<std::size_t>(i)];
        view.currentPrice->setText(sellparts_text::Dollars(Offer(i)));
        // An offer under a dollar would be stored as 0 and read back unsold.
        view.sellButton->setInteractable(DataManager::IsSellablePartPrice(Offer(i)));
    }
}

void PopupController_SellVehicleParts::SetTimer() {
    LabelTimer->setText(sellparts_text::Timer(nextUpdate - Now(), Loc("next_price")));
}

void PopupController_SellVehicleParts::DisplayProfit() {
    if (!selectedVehicleModel)
        return;
    float sum = 0;
    for (int i = 0; i < kPartCount; ++i)
        if (const auto& part = PartOf(*selectedVehicleModel, i))
            sum += part->UnitPartSellPrice;
    LabelProfit->setText(sellparts_text::Profit(sum - selectedVehicleModel->BuyPrice));
}

void PopupController_SellVehicleParts::SellPart(int index) {
    if (!selectedVehicleModel || index < 0 || index >= kPartCount)
        return;
    const auto& part = PartOf(*selectedVehicleModel, index);
    // A second press on the same frame, or a press the button should not have allowed.
    if (!part || Sold(part))
        return;
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("SellVehicleParts: there is no DataManager in the scene; nothing was sold");
        return;
    }
    const float offer = Offer(index);
    bool lastPart = true;
    for (int i = 0; i < kPartCount; ++i)
        if (i != index && !Sold(PartOf(*selectedVehicleModel, i)))
            lastPart = false;
    // The save first: a sale it refused leaves the part unsold here too, with nothing paid. The
    // last part's sale and the vehicle leaving the building are one action, so a vehicle is
    // never left in the building with every part sold.
    GameAction sale = hub->SellVehiclePartAction(part->UnitPartId, offer);
    if (lastPart)
        sale.write = [hub, sell = sale.write, vehicle = selectedVehicleModel] {
            if (!sell())
                return false;
            hub->SetVehiclePartsRemoved(*vehicle);
            return true;
        };
    if (hub->Run(sale) != ActionOutcome::Done)
        return;
    part->UnitPartSellPrice = offer;
    PartViews()[static_cast<std::size_t>(index)].sellButton->gameObject().setActive(false);
    if (AllSold()) {
        selectedVehicleModel->PartsRemoved = 1;
        std::erase(vehicleModels, selectedVehicleModel);
        AdvanceTutorial(kTutorialStepAllSold, kTutorialStepAllSold - 1, kTutorialStepAllSold - 1);
    }
    DisplayProfit();
}

void PopupController_SellVehicleParts::OnClickClose() {
    if (InPartsView()) {
        ShowListView();
        return;
    }
    if (close_)
        close_();
}

void PopupController_SellVehicleParts::Update() {
    if (!InPartsView() || !selectedVehicleModel)
        return;
    if (Now() >= nextUpdate)
        SetPrice();
    if (!AllSold())
        SetTimer();
}

void PopupController_SellVehicleParts::OnEnable() {
    language_.Listen([this] { RefreshWords(); });
}

void PopupController_SellVehicleParts::OnDestroy() {
    language_.Stop();
}

void PopupController_SellVehicleParts::RefreshWords() {
    if (!model_)
        return;
    SetLabels(*model_);
    if (InPartsView() && selectedVehicleModel) {
        ShowMaxPrices();
        SetTimer();
    } else {
        PopupTitle->setText(Loc("sell_parts"));
    }
}

void PopupController_SellVehicleParts::OnDisable() {
    language_.Stop();
    ClearRows();
    // Hidden, it opens again in the list; the rows are made on the next open.
    if (UpgradeHeader && model_)
        SwitchToListView();
}

GameObject* OpenSellVehicleParts(std::vector<std::shared_ptr<VehicleModel>> vehicles,
                                 PopupController_SellVehicleParts::ActionCallback action,
                                 std::shared_ptr<SellVehiclePartsBuildingModel> model) {
    return OpenPopup<PopupController_SellVehicleParts>(
        "OpenSellVehicleParts", PopupType::SellVehicleParts,
        [&](PopupController_SellVehicleParts& p) { p.Open(std::move(vehicles), std::move(action), model); });
}

} // namespace rm
