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
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "ui/camera/CameraController.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/localisation/TextLocaliserUI.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/statusbar/StatusBarPrefab.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace rm {

using ui::Align;
using ui::Builder;

namespace {

// The page's size in the yard (with its picture) and beside a popup (without), and its distance
// from the screen's edge. It hangs low enough to clear the status bar and the delivery clock
// under its right end.
constexpr float kWidth = 620;
constexpr float kHeight = 840;
constexpr float kHeightBesidePopup = 560;
constexpr float kHeightWithoutPicture = 540;
constexpr float kEdgeMargin = 24;
constexpr float kBelowMiddle = -84;
constexpr float kPictureWidth = 480;
constexpr float kPictureHeight = 300;
constexpr float kButtonsHeight = 96;
constexpr float kGap = 24;

// What each page points at in the yard, by step: the object it asks the player to tap, or, for a
// page that explains a popup, the object whose popup it is (where the player finds it again
// after closing it). The tutorial's first vehicle always goes to the first spot and the first
// ramp, as a new yard has no other.
constexpr const char* kFocus[PopupController_Tutorial::kPages] = {
    "Truck",
    "ParkingSpot1",
    "Ramp1",
    "Ramp1",
    "Ramp1",
    "Ramp1",
    "VehiclePress",
    "VehiclePress",
    "VehiclePress",
    "SellVehicleParts",
    "SellVehicleParts",
    "SellVehicleParts",
    nullptr,
};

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

    c->Page = f.panel;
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
    skin::shareCaptionSize({c->ButtonSkip, c->ButtonOK});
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
    if (dock != Dock::Unchanged) {
        left_ = dock == Dock::Left;
        placePage();
        glideToFocus();
    }
}

const char* PopupController_Tutorial::FocusFor(int step) {
    return step >= 1 && step <= kPages ? kFocus[step - 1] : nullptr;
}

Vec2 PopupController_Tutorial::screenSize() const {
    const auto* r = gameObject().getComponent<ui::RectTransform>();
    const Vec2 size = r ? r->size() : Vec2{};
    return size.x > 0 && size.y > 0 ? size : Vec2{1920, 1080};
}

Rect PopupController_Tutorial::FreeArea() const {
    const Vec2 screen = screenSize();
    const float pageSide = kEdgeMargin + kWidth;
    return {left_ ? pageSide : 0.f, 0.f, std::max(0.f, screen.x - pageSide), screen.y};
}

void PopupController_Tutorial::placePage() {
    if (Panel) {
        const Vec2 edge{left_ ? 0.f : 1.f, 0.5f};
        Panel->anchorMin = edge;
        Panel->anchorMax = edge;
        Panel->pivot = edge;
        Panel->anchoredPosition = {left_ ? kEdgeMargin : -kEdgeMargin, kBelowMiddle};
    }
    // Beside a popup the page leaves its picture out, so that it is short and the popup keeps
    // its width; the last page has none either way.
    const bool last = Step == kPages;
    const bool picture = !last && !besidePopup_;
    const float height = last ? kHeightWithoutPicture : besidePopup_ ? kHeightBesidePopup : kHeight;
    if (TutorialImage)
        TutorialImage->gameObject().setActive(picture);
    if (Panel)
        Panel->sizeDelta = {kWidth, height};
    if (auto* r = Message ? Message->gameObject().getComponent<ui::RectTransform>() : nullptr)
        r->stretch(0, picture ? kPictureHeight + kGap : 0, 0, kButtonsHeight + kGap);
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

void PopupController_Tutorial::glideToFocus() {
    const char* name = FocusFor(Step);
    GameObject* target = name ? scene().find(name) : nullptr;
    Camera2D* cam = Camera2D::main(scene());
    ui::CameraController* camera = nullptr;
    for (GameObject* o = cam ? &cam->gameObject() : nullptr; o && !camera; o = o->parent())
        camera = o->getComponent<ui::CameraController>();
    if (!target || !camera)
        return;
    Vec2 at = target->transform().position().xy();
    if (auto* box = target->getComponent<BoxCollider2D>())
        at = box->worldBounds().center();
    // The middle of what the page leaves of the yard: beside the page, under the status bar.
    const Vec2 screen = screenSize();
    const Rect free = FreeArea();
    const float below = screen.y - StatusBarPrefab::kHeight;
    camera->GlideTo(at, {(free.x + free.w / 2) / screen.x, below / 2 / screen.y});
}

void PopupController_Tutorial::LateUpdate() {
    // Every popup shown with the page, above it or below: each is fitted into the part of the
    // screen the page leaves, so the page covers none of its controls and none covers the page.
    std::vector<GameObject*> beside;
    if (PopupsManager* popups = PopupsManager::instance())
        for (const PopupHub::Shown& shown : popups->ShownPopups())
            if (shown.root && shown.root != &gameObject())
                beside.push_back(shown.root);
    if (beside.empty() != !besidePopup_) {
        besidePopup_ = !beside.empty();
        placePage();
    }
    room_.releaseAllBut(beside);
    const Rect free = FreeArea();
    for (GameObject* root : beside)
        room_.fit(*root, free, kEdgeMargin);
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
    // The popups take the whole screen again once the page is gone.
    room_.releaseAll();
    besidePopup_ = false;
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
