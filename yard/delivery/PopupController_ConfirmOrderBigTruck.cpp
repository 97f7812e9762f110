#include "yard/delivery/PopupController_ConfirmOrderBigTruck.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/ads/AdsManager.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/WatchButtonWait.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "yard/delivery/DeliveryManager.h"

#include <utility>

namespace rm {

using ui::Align;

namespace {

// The big truck's advertisement earns no diamonds: its reward is the truck.
constexpr int kRewardDiamonds = 0;

void ShowStatusBarButton(bool shown) {
    if (DeliveryManager* clock = DeliveryManager::instance())
        if (GameObject* button = clock->ButtonOrderBigTruck.get())
            button->setActive(shown);
}

} // namespace

PopupController_ConfirmOrderBigTruck*
PopupController_ConfirmOrderBigTruck::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_ConfirmOrderBigTruck>(parent, "PopupConfirmOrderBigTruck",
                                                                         skin::FrameStyle::sized(1000, 600));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("order_big_truck"));
    ui::Builder(f.content, "Truck")
        .place(Align::UpperCenter, 360, 150, 0, -4)
        .image("truck_big_loaded")
        .preserveAspect();
    c->Message = skin::bodyLabel(f.content, "Message", "", 36)
                     .place(Align::UpperCenter, 880, 150, 0, -164)
                     .with(Localised("order_big_truck_message"))
                     .component<ui::Label>();
    c->ButtonWatchAd = skin::primaryButton(f.content, "ButtonWatchAd", "", [c] { c->OnClickWatchAd(); })
                           .place(Align::LowerCenter, 420, 104, 0, 0)
                           .with(Localised("watch_video"))
                           .component<ui::Button>();
    // While no video can be had the caption says when the next one comes.
    if (c->ButtonWatchAd)
        c->ButtonWatchAd->gameObject().addComponent<WatchButtonWait>();
    return c;
}

void PopupController_ConfirmOrderBigTruck::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::ConfirmOrderBigTruck, &PopupController_ConfirmOrderBigTruck::build);
}

void PopupController_ConfirmOrderBigTruck::Open() {
    ShowStatusBarButton(false);
    RefreshWatchButton();
}

void PopupController_ConfirmOrderBigTruck::OnEnable() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    if (!granted_)
        granted_ = ads->onRewardGranted.connect([this](bool granted, int) { OnRewardGranted(granted); });
    if (!status_)
        status_ = ads->onRewardStatusChange.connect([this](bool) { RefreshWatchButton(); });
    if (!ads->RewardIsReadyToDisplay)
        ads->RefetchReward();
}

void PopupController_ConfirmOrderBigTruck::OnDisable() {
    granted_.reset();
    status_.reset();
}

void PopupController_ConfirmOrderBigTruck::RefreshWatchButton() {
    // Without an advertisement to show, a press would do nothing at all.
    const AdsManager* ads = AdsManager::Instance();
    if (ButtonWatchAd)
        ButtonWatchAd->setInteractable(ads && ads->RewardIsReadyToDisplay);
}

void PopupController_ConfirmOrderBigTruck::OnClickWatchAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        log::warn("ConfirmOrderBigTruck: there is no advertising in this scene");
        return;
    }
    ads->ShowRewardAdForDressupItem(kRewardDiamonds);
}

void PopupController_ConfirmOrderBigTruck::OnRewardGranted(bool granted) {
    if (!granted)
        return;
    DeliveryManager* clock = DeliveryManager::instance();
    if (clock)
        clock->displayOrderBigTruckButton = false;
    ShowStatusBarButton(false);
    if (clock)
        clock->OrderWithBigTruck();
    if (close_)
        close_();
}

void PopupController_ConfirmOrderBigTruck::OnClickClose() {
    if (const DeliveryManager* clock = DeliveryManager::instance();
        clock && clock->displayOrderBigTruckButton)
        ShowStatusBarButton(true);
    if (close_)
        close_();
}

GameObject* OpenConfirmOrderBigTruck() {
    return OpenPopup<PopupController_ConfirmOrderBigTruck>(
        "OpenConfirmOrderBigTruck", PopupType::ConfirmOrderBigTruck,
        [](PopupController_ConfirmOrderBigTruck& p) { p.Open(); });
}

} // namespace rm
