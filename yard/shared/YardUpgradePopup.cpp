#include "yard/shared/YardUpgradePopup.h"

#include "core/actions/ShortfallPrompts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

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
LevelRow buildLevelRow(GameObject* content, YardUpgradePopup* c, int level, float dx,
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
                       .image(YardUpgradePopup::DollarCurrencySprite)
                       .preserveAspect()
                       .component<ui::Image>();
    row.button = skin::primaryButton(column, buttonName, "", [c, level] { c->OnClickLevel(level); })
                     .place(Align::LowerCenter, 260, 104)
                     .with(Localised("upgrade"))
                     .component<ui::Button>();
    return row;
}

} // namespace

void YardUpgradePopup::BuildContent(const skin::PopupFrame& f, std::function<void()> close) {
    close_ = std::move(close);
    LabelTitle = f.LabelTitle;
    const LevelRow one = buildLevelRow(f.content, this, 1, -330, "ButtonLevelOne");
    const LevelRow two = buildLevelRow(f.content, this, 2, 0, "ButtonLevelTwo");
    const LevelRow three = buildLevelRow(f.content, this, 3, 330, "ButtonLevelThree");
    Label_Level1Price = one.price;
    Label_Level2Price = two.price;
    Label_Level3Price = three.price;
    Level1Currency = one.currency;
    Level2Currency = two.currency;
    Level3Currency = three.currency;
    ButtonLevelOne = one.button;
    ButtonLevelTwo = two.button;
    ButtonLevelThree = three.button;
    levelCaptions_ = {one.caption, two.caption, three.caption};
}

void YardUpgradePopup::Fill(Levels levels, std::function<void(int)> callback,
                            std::function<void(float)> noMoneyCallback) {
    levels_ = std::move(levels);
    callback_ = std::move(callback);
    noMoneyCallback_ = std::move(noMoneyCallback);

    LabelTitle->setText(levels_.title);
    ui::Label* prices[] = {Label_Level1Price, Label_Level2Price, Label_Level3Price};
    ui::Image* currencies[] = {Level1Currency, Level2Currency, Level3Currency};
    ui::Button* buttons[] = {ButtonLevelOne, ButtonLevelTwo, ButtonLevelThree};
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // "Level 2": the word in the current language, the number as it stands.
        if (ui::Label* caption = levelCaptions_[i - 1])
            caption->setText(fmt::format("{0} {1}", Loc("level"), k));
        prices[k - 1]->setText(std::to_string(levels_.prices[i]));
        currencies[k - 1]->setSprite(levels_.currencies[i] == CurrencyType::DOLLAR ? DollarCurrencySprite
                                                                                   : DiamondCurrencySprite);
        currencies[k - 1]->preserveAspect = true;
        // Only the next level can be bought; a place at level 3 has nothing left to press.
        buttons[k - 1]->setInteractable(CurrentLevel() == k - 1);
    }
}

void YardUpgradePopup::OnClickLevel(int level) {
    if (!levels_.currentLevel || level < 1 || level > 3 || CurrentLevel() != level - 1)
        return;
    if (levels_.test) {
        const ActionCheck check = levels_.test(level);
        if (!check.Allowed()) {
            // Without a no-money handler the money prompt opens as it would for the place.
            if (check.shortfall == Shortfall::Money && noMoneyCallback_)
                noMoneyCallback_(check.cost.money);
            else
                OpenShortfallPrompt(check);
            return;
        }
    }
    ui::Button* buttons[] = {ButtonLevelOne, ButtonLevelTwo, ButtonLevelThree};
    // Pressed first so that a second press in the same frame cannot buy the level twice; the
    // place's refill then opens the next level. Taken by value: the refill replaces callback_.
    buttons[level - 1]->setInteractable(false);
    auto callback = callback_;
    if (callback)
        callback(level);
}

void YardUpgradePopup::OnClickClose() {
    if (close_)
        close_();
}

} // namespace rm
