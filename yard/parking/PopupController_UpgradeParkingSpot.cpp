#include "yard/parking/PopupController_UpgradeParkingSpot.h"

#include "core/DataManager.h"
#include "core/model/ParkingSpot.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

PopupController_UpgradeParkingSpot* PopupController_UpgradeParkingSpot::build(GameObject* parent,
                                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_UpgradeParkingSpot>(parent, "PopupUpgradeParkingSpot",
                                                                       skin::FrameStyle::sized(1100, 620));
    if (c)
        c->BuildContent(f, std::move(close));
    return c;
}

void PopupController_UpgradeParkingSpot::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::UpgradeParkingSpot, &PopupController_UpgradeParkingSpot::build);
}

void PopupController_UpgradeParkingSpot::SetData(std::shared_ptr<ParkingSpot> parkingSpot,
                                                 std::function<void(int)> callback,
                                                 std::function<void(float)> noMoneyCallback) {
    parkingSpot_ = std::move(parkingSpot);
    Levels levels;
    if (parkingSpot_) {
        levels.title = fmt::format("{0} {1}", Loc("upgrade"), parkingSpot_->parkingSpotName);
        levels.prices = parkingSpot_->prices;
        levels.currencies = parkingSpot_->currencies;
        levels.currentLevel = &parkingSpot_->currentLevel;
        levels.test = [entry = parkingSpot_](int level) {
            DataManager* hub = DataManager::instance();
            return hub ? hub->Test(hub->UpgradeParkingSpotAction(*entry, level))
                       : ActionCheck::Invalid("there is no game state");
        };
    } else {
        log::error("OpenUpgradeParkingSpot: no parkingSpot given");
    }
    Fill(std::move(levels), std::move(callback), std::move(noMoneyCallback));
}

GameObject* OpenUpgradeParkingSpot(std::shared_ptr<ParkingSpot> parkingSpot,
                                   std::function<void(int)> callback,
                                   std::function<void(float)> noMoneyCallback) {
    return OpenPopup<PopupController_UpgradeParkingSpot>(
        "OpenUpgradeParkingSpot", PopupType::UpgradeParkingSpot,
        [&](PopupController_UpgradeParkingSpot& p) { p.SetData(parkingSpot, callback, noMoneyCallback); });
}

} // namespace rm
