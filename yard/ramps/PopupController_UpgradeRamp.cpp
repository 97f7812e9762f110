#include "yard/ramps/PopupController_UpgradeRamp.h"

#include "core/model/Ramp.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/parking/ParkingBalance.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

struct LevelRow {
    ui::Label* caption = nullptr;
    ui::Label* price = nullptr;
    ui::Image* currency = nullptr;
    ui::Button* button = nullptr;
};

// One column per level: the level's caption, its price with the currency beside it, and the
// button that buys it.
LevelRow buildLevelRow(GameObject* content, PopupController_UpgradeRamp* c, int level, float dx,
                       const char* buttonName) {
    const std::string n = std::to_string(level);
    GameObject* column = ui::Builder(content, "Level" + n).place(Align::MiddleCenter, 300, 360, dx, 0);
    LevelRow row;
    row.caption = skin::bodyLabel(column, "Label_Level" + n, "", 40)
                      .place(Align::UpperCenter, 300, 64)
                      .component<ui::Label>();
    row.price = skin::bodyLabel(column, "Label_Level" + n + "Price", "", 44)
                    .place(Align::MiddleCenter, 190, 72, 30, 40)
                    .component<ui::Label>();
    row.currency = ui::Builder(column, "Level" + n + "Currency")
                       .place(Align::MiddleCenter, 60, 60, -100, 40)
                       .image(PopupController_UpgradeRamp::DollarCurrencySprite)
                       .preserveAspect()
                       .component<ui::Image>();
    row.button = skin::primaryButton(column, buttonName, "", [c, level] { c->OnClickLevel(level); })
                     .place(Align::LowerCenter, 260, 104)
                     .with(Localised("upgrade"))
                     .component<ui::Button>();
    return row;
}

} // namespace

PopupController_UpgradeRamp* PopupController_UpgradeRamp::build(GameObject* parent,
                                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_UpgradeRamp>(parent, "PopupUpgradeRamp",
                                                                       skin::FrameStyle::sized(1100, 620));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    const LevelRow one = buildLevelRow(f.content, c, 1, -330, "ButtonLevelOne");
    const LevelRow two = buildLevelRow(f.content, c, 2, 0, "ButtonLevelTwo");
    const LevelRow three = buildLevelRow(f.content, c, 3, 330, "ButtonLevelThree");
    c->Label_Level1Price = one.price;
    c->Label_Level2Price = two.price;
    c->Label_Level3Price = three.price;
    c->Level1Currency = one.currency;
    c->Level2Currency = two.currency;
    c->Level3Currency = three.currency;
    c->ButtonLevelOne = one.button;
    c->ButtonLevelTwo = two.button;
    c->ButtonLevelThree = three.button;
    c->levelCaptions_ = {one.caption, two.caption, three.caption};
    return c;
}

void PopupController_UpgradeRamp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::UpgradeRamp, &PopupController_UpgradeRamp::build);
}

void PopupController_UpgradeRamp::SetData(std::shared_ptr<Ramp> ramp,
                                                 std::function<void(int)> callback,
                                                 std::function<void(float)> noMoneyCallback) {
    ramp_ = std::move(ramp);
    callback_ = std::move(callback);
    noMoneyCallback_ = std::move(noMoneyCallback);
    const Ramp empty;
    const Ramp& entry = ramp_ ? *ramp_ : empty;
    if (!ramp_)
        log::error("OpenUpgradeRamp: no ramp given");

    // The word stays English in every language, as the ramp's title always has.
    LabelTitle->setText(fmt::format("{0} {1}", "Upgrade", entry.rampName));
    ui::Label* prices[] = {Label_Level1Price, Label_Level2Price, Label_Level3Price};
    ui::Image* currencies[] = {Level1Currency, Level2Currency, Level3Currency};
    ui::Button* buttons[] = {ButtonLevelOne, ButtonLevelTwo, ButtonLevelThree};
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // "Level 2": the word in the current language, the number as it stands.
        if (ui::Label* caption = levelCaptions_[i - 1])
            caption->setText(fmt::format("{0} {1}", Loc("level"), k));
        prices[k - 1]->setText(std::to_string(entry.prices[i]));
        currencies[k - 1]->setSprite(entry.currencies[i] == CurrencyType::DOLLAR ? DollarCurrencySprite
                                                                                : DiamondCurrencySprite);
        currencies[k - 1]->preserveAspect = true;
        // Only the next level can be bought; a ramp at level 3 has nothing left to press.
        buttons[k - 1]->setInteractable(entry.currentLevel == k - 1);
    }
}

void PopupController_UpgradeRamp::OnClickLevel(int level) {
    if (!ramp_ || level < 1 || level > 3 || ramp_->currentLevel != level - 1)
        return;
    const auto k = static_cast<std::size_t>(level);
    // Without a no-money handler the money prompt opens as it would for the ramp.
    if (!CanPay(ramp_->currencies[k], ramp_->prices[k], noMoneyCallback_))
        return;
    ui::Button* buttons[] = {ButtonLevelOne, ButtonLevelTwo, ButtonLevelThree};
    // Pressed first so that a second press in the same frame cannot buy the level twice; the
    // ramp's refill then opens the next level. Taken by value: the refill replaces callback_.
    buttons[level - 1]->setInteractable(false);
    auto callback = callback_;
    if (callback)
        callback(level);
}

void PopupController_UpgradeRamp::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenUpgradeRamp(std::shared_ptr<Ramp> ramp,
                                   std::function<void(int)> callback,
                                   std::function<void(float)> noMoneyCallback) {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenUpgradeRamp: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = hub->open<PopupController_UpgradeRamp>(
        PopupType::UpgradeRamp,
        [&](PopupController_UpgradeRamp& p) { p.SetData(ramp, callback, noMoneyCallback); });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm
