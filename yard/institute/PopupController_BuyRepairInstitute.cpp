#include "yard/institute/PopupController_BuyRepairInstitute.h"

#include "core/DataManager.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <cstddef>
#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

PopupController_BuyRepairInstitute* PopupController_BuyRepairInstitute::build(GameObject* parent,
                                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyRepairInstitute>(parent, "PopupBuyRepairInstitute",
                                                                       skin::FrameStyle::sized(1440, 820));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("repair_institute"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("repair_institute"));
    }
    skin::bodyLabel(f.content, "LabelAbout", "", 34)
        .place(Align::UpperCenter, 1240, 96)
        .with(Localised("institute_buy_message"));
    c->PriceContainer =
        ui::Builder(f.content, "PriceContainer").place(Align::MiddleCenter, 1340, 300, 0, 30).get();
    ui::Label** rows[] = {&c->CementQty, &c->NailsQty, &c->GlassQty, &c->BricksQty, &c->StoneQty};
    const char* names[] = {"CementQty", "NailsQty", "GlassQty", "BricksQty", "StoneQty"};
    const DataManager* hub = DataManager::instance();
    for (std::size_t i = 0; i < institute::kMaterials.size(); ++i) {
        const float x = static_cast<float>(i) * 260.f - 520.f;
        const auto item = hub ? hub->GetWarehouseItem_SO_ByItemType(institute::kMaterials[i].key) : nullptr;
        ui::Builder(c->PriceContainer, fmt::format("{}Icon", names[i]))
            .place(Align::MiddleCenter, 150, 150, x, 60)
            .image(item ? item->ItemSprite : std::string())
            .preserveAspect();
        *rows[i] = skin::bodyLabel(c->PriceContainer, names[i], "", 40)
                       .place(Align::MiddleCenter, 250, 80, x, -70)
                       .component<ui::Label>();
    }
    c->MoneyPrice = skin::bodyLabel(f.content, "MoneyPrice", "", 46)
                        .place(Align::LowerCenter, 600, 80, 0, 140)
                        .component<ui::Label>();
    c->BuyButton = skin::primaryButton(f.content, "BuyButton", "", [c] { c->OnClickBuy(); })
                       .place(Align::LowerCenter, 380, 110)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    return c;
}

void PopupController_BuyRepairInstitute::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyRepairInstitute, &PopupController_BuyRepairInstitute::build);
}

void PopupController_BuyRepairInstitute::Open(Callback callback) {
    _callback = std::move(callback);
    SetupPriceUI();
}

void PopupController_BuyRepairInstitute::SetupPriceUI() {
    ui::Label* const rows[] = {CementQty, NailsQty, GlassQty, BricksQty, StoneQty};
    BuyButton->setInteractable(
        institute::kBuildingPrice.Show(DataManager::instance(), rows, MoneyPrice, "BuyRepairInstitute"));
}

void PopupController_BuyRepairInstitute::OnClickBuy() {
    // A copy: the answer closes this popup and opens the institute's.
    if (auto callback = _callback)
        callback(RepairInstituteManager::RepairInstituteAction::BuyInstitute);
}

void PopupController_BuyRepairInstitute::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyRepairInstitute(PopupController_BuyRepairInstitute::Callback callback) {
    return OpenPopup<PopupController_BuyRepairInstitute>(
        "OpenBuyRepairInstitute", PopupType::BuyRepairInstitute,
        [&](PopupController_BuyRepairInstitute& p) { p.Open(std::move(callback)); });
}

} // namespace rm
