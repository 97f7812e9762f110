/*
 * Builds one row of the scanner list and switches it between four looks: learned, learning, next
 * to learn and later. build creates the widgets once; each look then starts with Reset, which
 * stores the kind, hides the optional parts and fills in the title and picture, before the look
 * turns on what it needs. ShowStock and ShowTimeLeft can later redraw a single part in place,
 * using the kind that Reset stored. Clicks go to the owner's callbacks with the row itself as the
 * argument.
 */
#include "yard/institute/Row_RI_Learn.h"

#include "core/Utils.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairScannerModel.h"
#include "core/production/ProductionRules.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

// There is no null test, so build must have set the widgets before a look is drawn.
void Show(ui::Label* l, bool on) {
    l->gameObject().setActive(on);
}
void Show(ui::Button* b, bool on) {
    b->gameObject().setActive(on);
}

} // namespace

Row_RI_Learn* Row_RI_Learn::build(GameObject* parent, int scannerId) {
    // The scanner's id is part of the object's name, so the row of scanner 3 is called
    // Row_RI_Learn3.
    ui::Builder row = ui::Builder(parent, "Row_RI_Learn" + std::to_string(scannerId))
                          .size(1300, 160)
                          .layout(-1, 160)
                          .image();
    if (!row.get())
        return nullptr;
    skin::SkinSprites::apply(*row.component<ui::Image>(), "ui_list_row", skin::kSteelLight, 12);
    GameObject* o = row.get();
    auto* r = o->addComponent<Row_RI_Learn>();
    r->image = ui::Builder(o, "image")
                   .place(Align::MiddleLeft, 130, 130, 16, 0)
                   .image()
                   .preserveAspect()
                   .raycast(false)
                   .component<ui::Image>();
    r->Title = skin::bodyLabel(o, "Title", "", 36, Align::MiddleLeft)
                   .place(Align::UpperLeft, 460, 60, 166, -14)
                   .bold()
                   .wrap(false)
                   .autoSize(24)
                   .component<ui::Label>();
    r->Cost = skin::bodyLabel(o, "Cost", "", 30, Align::MiddleLeft)
                  .place(Align::LowerLeft, 460, 56, 166, 16)
                  .wrap(false)
                  .autoSize(20)
                  .component<ui::Label>();
    r->slider = skin::progressBar(o, "slider", 0, 1, 0, true)
                    .place(Align::MiddleLeft, 380, 30, 650, 26)
                    .component<ui::Slider>();
    // One label with two uses: the stock of a learned kind, or the time left of a running
    // learning, where it sits just under the bar.
    r->LearnTimeLeft = skin::bodyLabel(o, "LearnTimeLeft", "", 34, Align::MiddleLeft)
                           .place(Align::MiddleLeft, 380, 56, 650, -26)
                           .wrap(false)
                           .component<ui::Label>();
    // Ends 276 from the right edge: the buttons take a margin of 16 and a width of 250, which
    // leaves a gap of 10.
    r->BuyPriceLabel = skin::bodyLabel(o, "BuyPriceLabel", "", 34, Align::MiddleRight)
                           .place(Align::MiddleRight, 200, 56, -276, 0)
                           .bold()
                           .color(skin::kYellow)
                           .wrap(false)
                           .component<ui::Label>();
    // The three take the same place: at most one of them shows.
    const auto button = [o](ui::Builder b) {
        return b.place(Align::MiddleRight, 250, 92, -16, 0).component<ui::Button>();
    };
    // Each handler calls a copy of the callback, because the owner may refill the list during the
    // call and destroy this row together with the function stored in it. The test skips a callback
    // that was not set.
    r->LearnButton = button(skin::primaryButton(o, "LearnButton", "", [r] {
                                if (auto f = r->onLearn_)
                                    f(*r);
                            }).with(Localised("learn")));
    r->BuyButton = button(skin::primaryButton(o, "BuyButton", "", [r] {
                              if (auto f = r->onBuy_)
                                  f(*r);
                          }).with(Localised("buy")));
    r->ReduceTimeButton = button(skin::primaryButton(
        o, "ReduceTimeButton", fmt::format("-10% {0}<sprite name=diamond>", production::kCutDiamonds), [r] {
            if (auto f = r->onReduce_)
                f(*r);
        }));
    return r;
}

// Puts the row back to title and picture, so that nothing of an earlier look stays visible.
// Without a catalogue entry it blanks those two as well and returns false; a caller that goes on
// to read the entry must stop then, because it is dereferenced without another test. A null kind
// is accepted and logged as scanner 0.
bool Row_RI_Learn::Reset(std::shared_ptr<RepairScannerModel> kind) {
    repairScannerModel = std::move(kind);
    for (ui::Label* l : {Cost, LearnTimeLeft, BuyPriceLabel})
        Show(l, false);
    for (ui::Button* b : {LearnButton, BuyButton, ReduceTimeButton})
        Show(b, false);
    slider->gameObject().setActive(false);
    const InstituteUpgradeSO* entry =
        repairScannerModel ? repairScannerModel->instituteUpgradeSO.get() : nullptr;
    if (!entry) {
        log::error("Institute row: scanner {} has no catalogue entry",
                   repairScannerModel ? repairScannerModel->ScannerID : 0);
        Title->setText({});
        image->setSprite({});
        return false;
    }
    Title->setText(entry->UpgradeName);
    image->setSprite(entry->ItemSprite);
    return true;
}

// Call only after Reset has returned true. The text is the price followed by the learning time,
// and a currency other than DOLLAR is drawn with the diamond sprite.
void Row_RI_Learn::ShowCost() {
    const InstituteUpgradeSO& e = *repairScannerModel->instituteUpgradeSO;
    Cost->setText(fmt::format("<sprite name={0}>{1}    <sprite name=clock>{2}",
                              e.LearnPriceCurrency == CurrencyType::DOLLAR ? "dollar" : "diamond",
                              e.LearnPrice, Utils::FormatSeconds(e.LearnSeconds)));
    Show(Cost, true);
}

void Row_RI_Learn::ShowLearned(std::shared_ptr<RepairScannerModel> kind) {
    if (!Reset(std::move(kind)))
        return;
    const InstituteUpgradeSO& e = *repairScannerModel->instituteUpgradeSO;
    ShowCost();
    ShowStock();
    // Both lists are tested because the first element of each is read below. Without a price the
    // row still shows its learning cost and stock, but neither the buy price nor the button.
    if (e.BuyPrices.empty() || e.BuyPriceCurrencies.empty()) {
        log::warn("Institute row: scanner {} has no price to buy more at", e.id);
        return;
    }
    BuyPriceLabel->setText(
        fmt::format("<sprite name={0}>{1}",
                    e.BuyPriceCurrencies[0] == CurrencyType::DIAMOND ? "diamond" : "dollar", e.BuyPrices[0]));
    Show(BuyPriceLabel, true);
    Show(BuyButton, true);
}

// The popup also calls this alone after a purchase, so it reads Total anew and does not count on
// the label being visible already.
void Row_RI_Learn::ShowStock() {
    if (!repairScannerModel)
        return;
    LearnTimeLeft->setText(fmt::format("<sprite name=warehouse><b>{0}</b>", repairScannerModel->Total));
    Show(LearnTimeLeft, true);
}

void Row_RI_Learn::ShowLearning(std::shared_ptr<RepairScannerModel> kind) {
    // A kind with no running learning is left as Reset made it, with title and picture only.
    if (!Reset(std::move(kind)) || !repairScannerModel->runningUpgrade)
        return;
    const InstituteUpgrade& u = *repairScannerModel->runningUpgrade;
    // The bar's full length is the whole learning in seconds, so its value is the time already
    // spent.
    slider->setMaxValue(static_cast<float>(u.UpgradeDuration));
    slider->gameObject().setActive(true);
    Show(LearnTimeLeft, true);
    // Called last to fill in the bar and the text just made visible, and to decide whether the cut
    // button shows.
    ShowTimeLeft(u.UpgradeDurationLeft);
}

void Row_RI_Learn::ShowTimeLeft(int secondsLeft) {
    const InstituteUpgrade* u = repairScannerModel ? repairScannerModel->runningUpgrade.get() : nullptr;
    if (!u)
        return;
    // With a duration of 600 and 150 seconds left the bar stands at 450, three quarters full. The
    // seconds come from the argument, not from the model, so the row shows exactly what the event
    // carried.
    slider->setValueWithoutNotify(static_cast<float>(u->UpgradeDuration - secondsLeft));
    LearnTimeLeft->setText(fmt::format("<sprite name=clock>{0}", Utils::FormatSeconds(secondsLeft)));
    // Decided again at each call, so the button goes as soon as the cut is no longer offered for
    // the time left.
    Show(ReduceTimeButton, production::CutOffered(secondsLeft));
}

// Whether the price can be paid is not tested here: the button shows regardless, and the popup's
// click handler stops if DataManager refuses.
void Row_RI_Learn::ShowNextToLearn(std::shared_ptr<RepairScannerModel> kind) {
    if (!Reset(std::move(kind)))
        return;
    ShowCost();
    Show(LearnButton, true);
}

void Row_RI_Learn::ShowLater(std::shared_ptr<RepairScannerModel> kind) {
    // Reset alone gives this look, a title and picture without cost or button, so its result can
    // be ignored.
    Reset(std::move(kind));
}

} // namespace rm
