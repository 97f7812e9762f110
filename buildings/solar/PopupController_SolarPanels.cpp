/*
 * Shows one popup with two faces and picks between them by the record's Status: 100 gives the
 * level and stored energy, anything else, or no record, gives the price. The template is built
 * once with both containers in it; each Open then binds a record, a callback and the energy event,
 * and switches one container on and the other off. Clicks change no game state here: they go out
 * through the callback, and new energy values come back through the event. Closing or disabling
 * drops the event connection, and the next Open makes a new one.
 */
#include "buildings/solar/PopupController_SolarPanels.h"

#include "buildings/solar/SolarPanelsActions.h"
#include "core/DataManager.h"
#include "core/model/SolarPanelsModel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

PopupController_SolarPanels* PopupController_SolarPanels::build(GameObject* parent,
                                                                std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_SolarPanels>(parent, "PopupSolarPanels",
                                                                skin::FrameStyle::sized(1100, 900));
    // Without the component there are no fields to fill, so nothing more is built.
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("solar_panels"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("solar_panels"));
    }
    GameObject* content = f.content;

    // The price: one row per material, then the dollars.
    const PurchasePanel::Row rows[] = {{"ConcreteQty", &c->ConcreteQty},
                                       {"NailsQty", &c->NailsQty},
                                       {"GlassQty", &c->GlassQty},
                                       {"BricksQty", &c->BricksQty},
                                       {"PlasticQty", &c->PlasticQty}};
    // The panel keeps a span into the price's materials; solar::kBuildingPrice refers to a
    // namespace constant, so that span stays valid for the whole run.
    c->price_ = PurchasePanel::build(content, solar::kBuildingPrice, rows);
    c->PriceContainer = c->price_.container;
    c->MoneyPrice = c->price_.money;

    // The panels: the level and the energy they hold.
    c->PanelsContainer = ui::Builder(content, "PanelsContainer")
                             .place(Align::UpperCenter, 900, 2 * 72 + 8, 0, -60)
                             .vertical(4)
                             .get();
    skin::Row level = skin::labelledRow(c->PanelsContainer, "LabelLevel", "");
    if (level.caption)
        ui::Builder::on(&level.caption->gameObject()).with(Localised("level"));
    c->LabelLevel = level.value;
    skin::Row stored = skin::labelledRow(c->PanelsContainer, "LabelCollected", "");
    if (stored.caption)
        ui::Builder::on(&stored.caption->gameObject()).with(Localised("solar_stored_energy"));
    c->LabelCollected = stored.value;

    // One handler serves both faces: OnClickBuy looks at the Status at the moment of the tap, so
    // the button need not be rewired after a purchase.
    c->BuyButton = skin::primaryButton(content, "BuyButton", "", [c] { c->OnClickBuy(); })
                       .place(Align::LowerCenter, 420, 110)
                       .component<ui::Button>();
    // This caption switches between "buy" and "collect", so it is set from code instead of being
    // bound to one fixed key.
    c->BuyButtonLabel = skin::captionOf(c->BuyButton, "BuyButtonLabel");
    // The panel's build leaves `buy` null. Without this line price_.Show would draw the price but
    // never lock the button when materials are missing.
    c->price_.buy = c->BuyButton;
    return c;
}

void PopupController_SolarPanels::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::SolarPanels, &PopupController_SolarPanels::build);
}

void PopupController_SolarPanels::Open(std::shared_ptr<SolarPanelsModel> model,
                                       std::function<void(Action)> callback, Event<int>& collectedChanged) {
    solarPanelsModel = std::move(model);
    callback_ = std::move(callback);
    // The handler captures `this`, so the connection is kept in a member and must be dropped
    // before this component goes away.
    collected_ = collectedChanged.connect([this](int collected) { OnCollectedEnergyChanged(collected); });
    // Comes last because the face to draw depends on the record bound above.
    Show();
}

void PopupController_SolarPanels::Show() {
    if (solarPanelsModel && solarPanelsModel->Status == 100)
        SetupPanelsUI();
    else
        SetupPriceUI();
}

// Needs a bound record, which Show has checked, and the objects made by build.
void PopupController_SolarPanels::SetupPanelsUI() {
    if (BuyButtonLabel)
        BuyButtonLabel->setText(Loc("collect"));
    PriceContainer->setActive(false);
    PanelsContainer->setActive(true);
    LabelLevel->setText(fmt::format("{0}", solarPanelsModel->Level));
    LabelCollected->setText(fmt::format("{0}", solarPanelsModel->Collected));
    // The price face may have left this same button locked for want of materials, and collecting
    // must not depend on the stock.
    BuyButton->setInteractable(true);
}

void PopupController_SolarPanels::SetupPriceUI() {
    PanelsContainer->setActive(false);
    PriceContainer->setActive(true);
    if (BuyButtonLabel)
        BuyButtonLabel->setText(Loc("buy"));
    // Reads the stock and balance afresh, so each opening shows the current numbers and sets the
    // button to match.
    price_.Show(DataManager::instance(), "SolarPanels");
}

void PopupController_SolarPanels::OnClickBuy() {
    // Status is tested again here because the same button means "collect" once the panels are
    // owned.
    if (solarPanelsModel && solarPanelsModel->Status == 100) {
        OnClickCollect();
        return;
    }
    // Taken by value: the purchase closes this popup and opens it again.
    if (auto callback = callback_)
        callback(Action::BuySolarPanel);
}

void PopupController_SolarPanels::OnClickCollect() {
    // A copy is called here too, so the function stays alive even if callback_ is replaced while
    // it runs.
    if (auto callback = callback_)
        callback(Action::CollectEnergy);
}

void PopupController_SolarPanels::OnCollectedEnergyChanged(int collected) {
    // The record is shared with whoever opened the popup, so this write is seen there too. It
    // keeps a later SetupPanelsUI in step with the label.
    if (solarPanelsModel)
        solarPanelsModel->Collected = collected;
    if (LabelCollected)
        LabelCollected->setText(fmt::format("{0}", collected));
}

void PopupController_SolarPanels::OnClickClose() {
    // Dropped before the frame is hidden, so no energy event reaches a popup that is on its way
    // out.
    collected_.reset();
    if (close_)
        close_();
}

void PopupController_SolarPanels::OnEnable() {
    // The caption follows the Status at the time of the call, so a change of language keeps
    // "collect" for owned panels and "buy" otherwise.
    language_.Listen([this] {
        if (BuyButtonLabel)
            BuyButtonLabel->setText(
                Loc(solarPanelsModel && solarPanelsModel->Status == 100 ? "collect" : "buy"));
    });
}

void PopupController_SolarPanels::OnDisable() {
    language_.Stop();
    // Covers a popup that is hidden without passing through OnClickClose.
    collected_.reset();
}

GameObject* OpenSolarPanels(std::shared_ptr<SolarPanelsModel> model,
                            std::function<void(SolarPanelsController::SolarPanelAction)> callback,
                            Event<int>& collectedChanged) {
    return OpenPopup<PopupController_SolarPanels>(
        "OpenSolarPanels", PopupType::SolarPanels, [&](PopupController_SolarPanels& p) {
            // The setup captures by reference and moves the arguments out, so it must run before
            // OpenSolarPanels returns, and no more than once.
            p.Open(std::move(model), std::move(callback), collectedChanged);
        });
}

} // namespace rm
