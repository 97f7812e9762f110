#include "buildings/production/PopupController_AddManager.h"

#include "core/production/ProductionRules.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

PopupController_AddManager* PopupController_AddManager::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_AddManager>(parent, "PopupAddManager",
                                                               skin::FrameStyle::sized(1500, 900));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle)
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("add_manager"));
    for (const ProductionManager& m : production::kManagers) {
        const int i = m.id;
        const float x = static_cast<float>(i - 2) * 470.f;
        ui::Builder card = skin::secondaryButton(f.content, fmt::format("Manager{}", i), "",
                                                 [c, i] { c->OnSelectManager(i); });
        card.place(Align::MiddleCenter, 430, 640, x, 0);
        if (GameObject* caption = card.get()->find("Label"))
            caption->setActive(false);
        c->images.push_back(ui::Builder(card.get(), "Image")
                                .place(Align::UpperCenter, 300, 300, 0, -20)
                                .image(fmt::format("manager_{}", i))
                                .preserveAspect()
                                .raycast(false)
                                .component<ui::Image>());
        auto line = [&](const char* name, float y) {
            return skin::bodyLabel(card.get(), fmt::format("{}{}", name, i), "", 34)
                .place(Align::LowerCenter, 400, 70, 0, y)
                .raycast(false)
                .component<ui::Label>();
        };
        c->prices.push_back(line("Price", 190));
        c->speed.push_back(line("Speed", 110));
        c->qty.push_back(line("Qty", 30));
    }
    return c;
}

void PopupController_AddManager::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::AddManager, &PopupController_AddManager::build);
}

void PopupController_AddManager::Open(Callback callback) {
    callback_ = std::move(callback);
    for (std::size_t i = 0; i < production::kManagers.size(); ++i) {
        const ProductionManager& m = production::kManagers[i];
        const bool diamonds = m.currency == CurrencyType::DIAMOND;
        if (i < prices.size() && prices[i])
            prices[i]->setText(
                diamonds ? fmt::format("{0} <sprite name=diamond>{1}", Loc("price_label"), m.price)
                         : fmt::format("{0}  <sprite name=dollar>{1}", Loc("price_label"), m.price));
        if (i < speed.size() && speed[i])
            speed[i]->setText(fmt::format("{0}: {1}%", Loc("speed"), m.speedPercent));
        if (i < qty.size() && qty[i])
            qty[i]->setText(fmt::format("{0}: {1}", Loc("manufacture"), m.unitsPerHour));
    }
}

void PopupController_AddManager::OnSelectManager(int manager) {
    const ProductionManager* m = production::ManagerById(manager);
    if (!m)
        return;
    // Taken by value: the callback may open or close popups, this one included.
    Callback callback = callback_;
    const std::string sprite = fmt::format("manager_{}", manager);
    if (callback)
        callback(manager, sprite, m->price);
    Close();
}

void PopupController_AddManager::Close() {
    if (close_)
        close_();
}

GameObject* OpenAddManager(PopupController_AddManager::Callback callback) {
    return OpenPopup<PopupController_AddManager>(
        "OpenAddManager", PopupType::AddManager,
        [&](PopupController_AddManager& p) { p.Open(std::move(callback)); });
}

} // namespace rm
