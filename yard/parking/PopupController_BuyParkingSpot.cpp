#include "yard/parking/PopupController_BuyParkingSpot.h"

#include "core/model/ParkingSpot.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"

#include <utility>

namespace rm {

PopupController_BuyParkingSpot* PopupController_BuyParkingSpot::build(GameObject* parent,
                                                                      std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyParkingSpot>(parent, "PopupBuyParkingSpot",
                                                                   skin::FrameStyle::sized(900, 560));
    if (c)
        c->BuildContent(f, std::move(close));
    return c;
}

void PopupController_BuyParkingSpot::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyParkingSpot, &PopupController_BuyParkingSpot::build);
}

void PopupController_BuyParkingSpot::SetData(std::shared_ptr<ParkingSpot> parkingSpot,
                                             std::function<void(bool)> callback) {
    parkingSpot_ = std::move(parkingSpot);
    const ParkingSpot empty;
    if (!parkingSpot_)
        log::error("OpenBuyParkingSpot: no parkingSpot given");
    const ParkingSpot& entry = parkingSpot_ ? *parkingSpot_ : empty;
    Fill(entry.parkingSpotName, entry.currencies[0], entry.prices[0], std::move(callback));
}

GameObject* OpenBuyParkingSpot(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(bool)> callback) {
    return OpenPopup<PopupController_BuyParkingSpot>(
        "OpenBuyParkingSpot", PopupType::BuyParkingSpot,
        [&](PopupController_BuyParkingSpot& p) { p.SetData(parkingSpot, callback); });
}

} // namespace rm
