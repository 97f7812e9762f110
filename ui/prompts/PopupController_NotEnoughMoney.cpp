#include "ui/prompts/PopupController_NotEnoughMoney.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/prompts/PromptWidgets.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/world/BaseController.h"

#include <algorithm>
#include <utility>

namespace rm {

using ui::Align;

PopupController_NotEnoughMoney* PopupController_NotEnoughMoney::build(GameObject* parent,
                                                                      std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_NotEnoughMoney>(parent, "PopupNotEnoughMoney",
                                                                   skin::FrameStyle::sized(1160, 620));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    LocaliseLabel(&f.LabelTitle->gameObject(), "not_enough_money");
    c->ButtonClose = f.ButtonClose;
    c->ButtonClose->onClick.add([c] { c->OnClickCancel(); });

    prompts::ShortfallLines lines =
        prompts::shortfallLines(f.content, "YourMoney", "CostMoney", "MissingMoney");
    c->YourMoney = lines.have;
    c->CostMoney = lines.cost;
    c->MissingMoney = lines.missing;

    c->ButtonConvertDiamonds =
        skin::primaryButton(f.content, "ButtonConvertDiamonds", "", [c] { c->OnClickConvertDiamonds(); })
            .place(Align::LowerLeft, 400, 104)
            .with(Localised("exchange_diamonds"))
            .component<ui::Button>();
    c->SellVehiclesParts =
        skin::secondaryButton(f.content, "SellVehiclesParts", "", [c] { c->OnClickSellVehiclesParts(); })
            .place(Align::LowerCenter, 320, 104, 56, 0)
            .with(Localised("sell_parts"))
            .component<ui::Button>();
    c->ButtonCancel = skin::secondaryButton(f.content, "ButtonCancel", "", [c] { c->OnClickCancel(); })
                          .place(Align::LowerRight, 288, 104)
                          .with(Localised("cancel"))
                          .component<ui::Button>();
    skin::shareCaptionSize({c->ButtonConvertDiamonds, c->SellVehiclesParts, c->ButtonCancel});
    return c;
}

void PopupController_NotEnoughMoney::Open(double yourMoney, float costMoney) {
    const double missing = static_cast<double>(costMoney) - yourMoney;
    YourMoney->setText(prompts::FormatText("{0} ${1}", Loc("you_have"), prompts::TwoDecimals(yourMoney)));
    CostMoney->setText(prompts::FormatText("{0} ${1}", Loc("cost"), prompts::TwoDecimals(costMoney)));
    // A shortfall is never negative: opened when the money did reach, nothing is missing.
    MissingMoney->setText(
        prompts::FormatText("{0} ${1}", Loc("missing"), prompts::TwoDecimals(std::max(0.0, missing))));
    prompts::colourShortfall({nullptr, YourMoney, CostMoney, MissingMoney}, missing > 0);
}

void PopupController_NotEnoughMoney::OnClickConvertDiamonds() {
    OnClickCancel();
    OpenConvertDiamonds();
}

void PopupController_NotEnoughMoney::OnClickSellVehiclesParts() {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->CloseAll();
    if (ui::BaseController* building = FindSellVehiclePartsBuilding())
        building->OnClick();
    else
        log::warn("prompts: there is no parts-sales building ({}) to go to", kSellVehiclePartsObject);
}

void PopupController_NotEnoughMoney::OnClickCancel() {
    if (close_)
        close_();
}

ui::BaseController* PopupController_NotEnoughMoney::FindSellVehiclePartsBuilding() {
    if (ui::BaseController* given = SellVehiclePartsBuilding.get())
        return given;
    GameObject* object = scene().find(kSellVehiclePartsObject, true);
    ui::BaseController* found = object ? object->getComponent<ui::BaseController>() : nullptr;
    if (found)
        SellVehiclePartsBuilding = found;
    return found;
}

GameObject* OpenNotEnoughMoney(double yourMoney, float costMoney) {
    return OpenPopup<PopupController_NotEnoughMoney>(
        "OpenNotEnoughMoney", PopupType::NotEnoughMoney,
        [&](PopupController_NotEnoughMoney& p) { p.Open(yourMoney, costMoney); });
}

} // namespace rm
