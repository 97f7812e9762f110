#include "ui/tutorial/PopupController_Tutorial.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/localisation/TextLocaliserUI.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>

namespace rm {

using ui::Align;
using ui::Builder;

namespace {

// The page's size, with and without its picture, and its distance from the screen's edge; it
// sits a little below the middle, clear of the status bar.
constexpr float kWidth = 680;
constexpr float kHeight = 860;
constexpr float kHeightWithoutPicture = 540;
constexpr float kEdgeMargin = 24;
constexpr float kBelowMiddle = -36;
constexpr float kPictureWidth = 480;
constexpr float kPictureHeight = 320;
constexpr float kButtonsHeight = 96;
constexpr float kGap = 24;

} // namespace

PopupController_Tutorial::Dock PopupController_Tutorial::DockFor(int step) {
    switch (step) {
    case 1:
    case 7:
    case 10:
        return Dock::Left;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
        return Dock::Right;
    default:
        return Dock::Unchanged;
    }
}

PopupController_Tutorial* PopupController_Tutorial::build(GameObject* parent) {
    skin::FrameStyle style;
    style.width = kWidth;
    style.height = kHeight;
    style.titleName = "Title";
    style.backdrop = false;
    skin::PopupFrame f = skin::PopupFrame::build(parent, "PopupTutorial", style);
    if (!f.root)
        return nullptr;
    auto* c = f.root->addComponent<PopupController_Tutorial>();
    c->Title = f.LabelTitle;
    c->Panel = f.panel->getComponent<ui::RectTransform>();
    c->ButtonClose = f.ButtonClose;
    c->ButtonClose->onClick.add([c] { c->OnClickDismiss(); });
    for (int step = 1; step <= kPages; ++step)
        c->Images.push_back(fmt::format("tutorial_{}", step));

    c->TutorialImage = Builder(f.content, "TutorialImage")
                           .place(Align::UpperCenter, kPictureWidth, kPictureHeight)
                           .image(c->Images.front())
                           .preserveAspect()
                           .raycast(false)
                           .component<ui::Image>();
    c->Message = skin::bodyLabel(f.content, "Message", "", 40)
                     .stretch(0, kPictureHeight + kGap, 0, kButtonsHeight + kGap)
                     .autoSize(24)
                     .component<ui::Label>();
    c->ButtonSkip = skin::secondaryButton(f.content, "ButtonSkip", "", [c] { c->OnClickSkipTutorial(); })
                        .place(Align::LowerLeft, 260, kButtonsHeight)
                        .with(Localised("skip_tutorial"))
                        .component<ui::Button>();
    Builder ok = skin::primaryButton(f.content, "ButtonOK", "", [c] {
                     c->OnClickDismiss();
                 }).place(Align::LowerRight, 260, kButtonsHeight);
    c->ButtonOK = ok.component<ui::Button>();
    c->okCaption_ = LocaliseLabel(ok.get(), "ok");
    return c;
}

void PopupController_Tutorial::Open(int step) {
    Step = step;
    ShowTexts();

    if (step >= 1 && step <= static_cast<int>(Images.size())) {
        if (TutorialImage)
            TutorialImage->setSprite(Images[static_cast<size_t>(step - 1)]);
    } else {
        log::warn("Tutorial: there is no page for step {}; its picture and placement stay as they were",
                  step);
    }

    const Dock dock = DockFor(step);
    if (dock != Dock::Unchanged && Panel) {
        const bool left = dock == Dock::Left;
        const Vec2 edge{left ? 0.f : 1.f, 0.5f};
        Panel->anchorMin = edge;
        Panel->anchorMax = edge;
        Panel->pivot = edge;
        Panel->anchoredPosition = {left ? kEdgeMargin : -kEdgeMargin, kBelowMiddle};
    }

    // The last page shows no picture: the message takes its room and the page is shorter.
    if (dock != Dock::Unchanged) {
        const bool last = step == kPages;
        if (TutorialImage)
            TutorialImage->gameObject().setActive(!last);
        if (Panel)
            Panel->sizeDelta = {kWidth, last ? kHeightWithoutPicture : kHeight};
        if (auto* r = Message ? Message->gameObject().getComponent<ui::RectTransform>() : nullptr)
            r->stretch(0, last ? 0 : kPictureHeight + kGap, 0, kButtonsHeight + kGap);
        if (ButtonSkip)
            ButtonSkip->gameObject().setActive(!last);
        // Alone on the last page, the button moves to the middle.
        if (auto* r = ButtonOK ? ButtonOK->gameObject().getComponent<ui::RectTransform>() : nullptr) {
            const Vec2 corner{last ? 0.5f : 1.f, 0.f};
            r->anchorMin = r->anchorMax = r->pivot = corner;
        }
        if (okCaption_)
            okCaption_->SetKey(last ? LocalisedString("finish") : LocalisedString("ok"));
    }
}

void PopupController_Tutorial::ShowTexts() {
    if (Title)
        Title->setText(prompts::FormatText(Loc("tutorial_step"), Step));
    if (Message)
        Message->setText(prompts::FormatText(Loc("tutorial_message_" + std::to_string(Step))));
}

void PopupController_Tutorial::OnClickClose() {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->CloseTutorial();
}

void PopupController_Tutorial::OnClickSkipTutorial() {
    OnClickClose();
    PlayerData* player = PlayerData::instance();
    if (!player) {
        log::error("Tutorial: the preferences are not loaded; the tutorial cannot be ended");
        return;
    }
    try {
        player->SetTutorialStep(kFinished);
    } catch (const PlayerDataError& e) {
        // The step is 14 in memory for this run; the next save of the preferences keeps it.
        log::error("Tutorial: the end of the tutorial could not be saved: {}", e.what());
    }
}

void PopupController_Tutorial::OnClickDismiss() {
    if (Step == kPages)
        OnClickSkipTutorial();
    else
        OnClickClose();
}

void PopupController_Tutorial::OnEnable() {
    // Subscribed on every show rather than only at the first start: the page is hidden and shown
    // again all through the tutorial, and each time it must follow a language change.
    language_.Listen([this] { ShowTexts(); });
}

void PopupController_Tutorial::OnDisable() {
    language_.Stop();
}

void PopupController_Tutorial::OnDestroy() {
    language_.Stop();
}

void RegisterTutorialTemplate(PopupsManager& popups) {
    popups.registerTemplate(PopupType::Tutorial, [](GameObject* canvas) -> GameObject* {
        PopupController_Tutorial* c = PopupController_Tutorial::build(canvas);
        return c ? &c->gameObject() : nullptr;
    });
}

} // namespace rm
