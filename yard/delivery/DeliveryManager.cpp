#include "yard/delivery/DeliveryManager.h"

#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DamagedValues.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Label.h"
#include "services/ads/AdsManager.h"
#include "ui/popups/PopupsManager.h"
#include "yard/delivery/TruckManager.h"
#include "yard/delivery/TruckManagerBig.h"

#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace rm {

namespace {

constexpr const char* kStayColour = "<color=red>";

} // namespace

std::string DeliveryManager::CountdownText(float seconds) {
    const double s = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
    const auto minutes = static_cast<long long>(std::floor(s / 60));
    const auto rest = static_cast<long long>(std::floor(s)) % 60;
    return fmt::format("{:02}:{:02}", minutes, rest);
}

void DeliveryManager::Awake() {
    registerInstance(this);
}

void DeliveryManager::Start() {
    if (!mTruckManager)
        mTruckManager = scene().findObjectOfType<TruckManager>(true);
    if (!mTruckManagerBig)
        mTruckManagerBig = scene().findObjectOfType<TruckManagerBig>(true);
    if (!mTruckManager)
        log::warn("DeliveryManager: the yard has no small truck; deliveries cannot arrive");
    CatchUp();
}

int DeliveryManager::DeliverySeconds() const {
    const DataManager* hub = DataManager::instance();
    const auto level = hub ? hub->GetLevel() : nullptr;
    return level ? level->CarDeliverySeconds : static_cast<int>(mainTimer);
}

int DeliveryManager::StaySeconds() const {
    const DataManager* hub = DataManager::instance();
    const auto level = hub ? hub->GetLevel() : nullptr;
    return level ? level->CarDeliveryStaySeconds : 0;
}

void DeliveryManager::CatchUp() {
    DataManager* hub = DataManager::instance();
    if (caughtUp_ || !hub || !hub->company)
        return;
    caughtUp_ = true;
    Company& company = *hub->company;
    // Measured from the stamp this start read, not the one the status bar has moved since.
    const double away = WallClock::nowSeconds() - static_cast<double>(WallClock::toSeconds(hub->LastLogin));
    mainTimer = static_cast<float>(DeliverySeconds());
    // More than a day to the next truck is no countdown the clock makes (a delivery and a stay
    // are minutes, a paid extension half of one): a damaged save, which would otherwise show a
    // countdown of years. The delivery is taken as starting afresh.
    constexpr int kLongestCountdown = 24 * 60 * 60;
    if (company.SecondsToNextUnit > kLongestCountdown) {
        log::warn("Companies.SecondsToNextUnit holds {}, which no delivery reaches; read as {}",
                  company.SecondsToNextUnit, DeliverySeconds());
        company.SecondsToNextUnit = DeliverySeconds();
        DamagedValues::Note();
    }
    if (away >= company.SecondsToNextUnit) {
        // The countdown ran out while the game was closed: the truck is waiting already.
        Arrive(kWaitingAtStartText);
        return;
    }
    timer = away < 0 ? mainTimer : static_cast<float>(company.SecondsToNextUnit - away);
    canCount = true;
    doOnce = false;
    StoreCountdown();
}

void DeliveryManager::Update() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return;
    if (!caughtUp_) {
        // The company arrived after this clock started (a start-up run later).
        CatchUp();
        return;
    }
    if (hub->company->LastLogin != storedAgainst_)
        StoreCountdown();
    if (blocked) {
        // Frozen, the countdown does not run down while the time since the stamp does: the
        // stored value moves on once a second.
        if (CountdownFromStamp() != storedCountdown_)
            StoreCountdown();
        return;
    }
    const float dt = scene().clock().deltaTime();
    if (timer >= 0 && canCount) {
        timer -= dt;
        hub->company->SecondsToNextUnit = static_cast<int>(timer);
        SetLabel(CountdownText(timer));
    } else if (timer <= 0 && !doOnce && canCount) {
        // Only an armed countdown brings a truck: a stay that ends exactly on zero must not
        // bring a second vehicle over the first.
        hub->company->SecondsToNextUnit = 0;
        Arrive(kArrivedText);
    } else {
        timer -= dt;
        if (timer < 0)
            ResetBtn();
        else
            SetLabel(kStayColour + CountdownText(timer));
    }
}

void DeliveryManager::OnDestroy() {
    adStatus_.reset();
    StoreCountdown();
    unregisterInstance(this);
}

int DeliveryManager::CountdownFromStamp() const {
    return CountdownFromStamp(timer);
}

int DeliveryManager::CountdownFromStamp(float remaining) const {
    const DataManager* hub = DataManager::instance();
    double sinceStamp = 0;
    if (hub && hub->company)
        if (auto stamp = hub->company->GetLastLogin())
            sinceStamp =
                std::max(0.0, WallClock::nowSeconds() - static_cast<double>(WallClock::toSeconds(*stamp)));
    return static_cast<int>(static_cast<double>(std::max(remaining, 0.f)) + sinceStamp);
}

void DeliveryManager::StoreCountdown() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !caughtUp_)
        return;
    // The next start measures the stored countdown from the company's last-login stamp, which
    // the status bar moves once a minute. So the seconds since that stamp are stored with it:
    // while the countdown runs, remaining time plus time since the stamp stays the same, and a
    // value stored once holds until the stamp moves or the countdown jumps. That also keeps the
    // save right when the game ends without this clock being told (the game state may be torn
    // down first).
    const int countdown = CountdownFromStamp();
    // Stored already, by the sale that sent the truck away or by the last call.
    if (countdown == storedCountdown_ && hub->company->LastLogin == storedAgainst_)
        return;
    storedCountdown_ = countdown;
    hub->SaveDeliveryTime(storedCountdown_);
    storedAgainst_ = hub->company->LastLogin;
}

bool DeliveryManager::StoreRearmedCountdown() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company || !caughtUp_)
        return true;
    // The countdown as Rearm sets it, measured from the stamp as StoreCountdown measures it.
    const int countdown = CountdownFromStamp(mainTimer);
    if (!hub->SaveDeliveryTime(countdown))
        return false;
    hub->AfterCommit([self = WeakRef<DeliveryManager>(this), countdown, stamp = hub->company->LastLogin] {
        if (DeliveryManager* clock = self.get()) {
            clock->storedCountdown_ = countdown;
            clock->storedAgainst_ = stamp;
        }
    });
    return true;
}

void DeliveryManager::Arrive(const char* label) {
    canCount = false;
    SetLabel(label);
    timer = static_cast<float>(StaySeconds());
    DataManager* hub = DataManager::instance();
    if (TruckManager* truck = mTruckManager.get(); truck && hub) {
        try {
            truck->vehicleModel = hub->GetVehicleToBuy();
        } catch (const DbError& e) {
            // Nothing to bring: the countdown starts again rather than a truck arriving empty.
            log::error("DeliveryManager: no vehicle could be chosen: {}", e.what());
            Rearm();
            return;
        }
        if (!truck->vehicleModel) {
            log::error("DeliveryManager: no vehicle to bring (see above); the countdown starts again");
            Rearm();
            return;
        }
        truck->ShowTruck();
    }
    StoreCountdown();
}

void DeliveryManager::Rearm() {
    canCount = true;
    doOnce = false;
    timer = mainTimer;
    if (DataManager* hub = DataManager::instance(); hub && hub->company)
        hub->company->SecondsToNextUnit = DeliverySeconds();
    StoreCountdown();
}

void DeliveryManager::AddTimeToVehicleStay(int seconds) {
    timer += static_cast<float>(seconds);
    StoreCountdown();
}

bool DeliveryManager::ProlongStay() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company) {
        log::error("ProlongStay: there is no company (the start-up did not load it)");
        return false;
    }
    GameAction prolong("keep the delivery truck " + std::to_string(kProlongSeconds) + " s longer");
    prolong.test = [] { return ActionCheck::Costs({.diamonds = kProlongDiamonds}); };
    // The longer stay stored as StoreCountdown stores it, measured from the stamp.
    const float longer = timer + static_cast<float>(kProlongSeconds);
    const int countdown = CountdownFromStamp(longer);
    prolong.write = [hub, countdown] { return hub->SaveDeliveryTime(countdown); };
    prolong.apply = [this, hub, longer, countdown] {
        timer = longer;
        storedCountdown_ = countdown;
        storedAgainst_ = hub->company->LastLogin;
    };
    return hub->Run(prolong) == ActionOutcome::Done;
}

void DeliveryManager::ResetBtn() {
    if (TruckManager* truck = mTruckManager.get())
        truck->HideTruck();
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyVehicle);
    Rearm();
}

void DeliveryManager::ResetAfterBigTruck() {
    if (TruckManagerBig* truck = mTruckManagerBig.get())
        truck->HideTruck();
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::OrderBigTruck);
    Rearm();
}

void DeliveryManager::OrderWithDiamonds(std::shared_ptr<const Vehicle> vehicle) {
    if (!vehicle) {
        log::error("OrderWithDiamonds: no vehicle given");
        return;
    }
    DataManager* hub = DataManager::instance();
    TruckManager* truck = mTruckManager.get();
    if (!hub || !truck) {
        log::error("OrderWithDiamonds: there is no {} to deliver the {}", hub ? "truck" : "game state",
                   vehicle->name);
        return;
    }
    truck->HideTruckNow();
    if (TruckManagerBig* big = mTruckManagerBig.get())
        big->HideTruckNow();
    if (PopupsManager* popups = PopupsManager::instance()) {
        popups->ClosePopup(PopupType::BuyVehicle);
        // The big truck's offer may still be open under the bidding: it went with its truck.
        popups->ClosePopup(PopupType::OrderBigTruck);
    }
    Rearm();
    BlockTimer();
    SetLabel(kArrivedText);
    VehicleOrderdWithDiamonds = vehicle;
    // The big truck would send this truck away with the order, paid for already: its button
    // comes back once this truck has gone, as after any delivery.
    ShowButton(false);
    truck->vehicleModel = hub->GetOrderedVehicle(vehicle);
    truck->ShowTruck();
}

bool DeliveryManager::OrderVehicleForDiamonds(std::shared_ptr<const Vehicle> vehicle) {
    DataManager* hub = DataManager::instance();
    if (!hub) {
        log::error("OrderVehicleForDiamonds: there is no game state");
        return false;
    }
    GameAction order("order the " + (vehicle ? vehicle->name : std::string("vehicle")) + " for diamonds");
    order.test = [this, vehicle] {
        if (!vehicle)
            return ActionCheck::Invalid("no vehicle given");
        if (VehicleOrderdWithDiamonds)
            return ActionCheck::Invalid("an order is on its way already");
        if (!mTruckManager)
            return ActionCheck::Invalid("there is no truck to deliver it");
        return ActionCheck::Costs({.diamonds = vehicle->DiamondsForOrder});
    };
    // The diamonds follow the countdown's commit: a crash between them leaves an order never
    // sent and the diamonds still held.
    order.write = [this] { return StoreRearmedCountdown(); };
    order.apply = [this, vehicle] { OrderWithDiamonds(vehicle); };
    return hub->Run(order) == ActionOutcome::Done;
}

void DeliveryManager::OrderWithBigTruck() {
    DataManager* hub = DataManager::instance();
    TruckManagerBig* big = mTruckManagerBig.get();
    if (!hub || !big) {
        log::error("OrderWithBigTruck: there is no {} to send", hub ? "big truck" : "game state");
        return;
    }
    auto offers = hub->GetVehiclesForBigTruck();
    if (offers.size() != TruckManagerBig::kOffers) {
        // A truck that cannot be bought from nor skipped would freeze the clock for the run.
        log::error("OrderWithBigTruck: {} offers instead of {}; the big truck stays away", offers.size(),
                   TruckManagerBig::kOffers);
        return;
    }
    if (TruckManager* truck = mTruckManager.get())
        truck->HideTruckNow();
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyVehicle);
    Rearm();
    BlockTimer();
    SetLabel(kArrivedText);
    big->SetVehiclesList(std::move(offers));
    big->ShowTruck();
}

void DeliveryManager::ShowBigTruckDeliveryButton() {
    if (!displayOrderBigTruckButton || VehicleOrderdWithDiamonds)
        return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    if (ads->RewardIsReadyToDisplay) {
        ShowButton(true);
        return;
    }
    if (!adStatus_)
        adStatus_ = ads->onRewardStatusChange.connect([this](bool) {
            // The listener stays for the run, so it also hears the advertisements of other
            // popups: while a vehicle ordered with diamonds is on its way the button stays
            // hidden, or the big truck would send the paid order away.
            if (displayOrderBigTruckButton && !VehicleOrderdWithDiamonds)
                ShowButton(true);
        });
    ads->RefetchReward();
}

void DeliveryManager::ShowButton(bool shown) {
    if (GameObject* button = ButtonOrderBigTruck.get())
        button->setActive(shown);
}

void DeliveryManager::SetLabel(const std::string& text) {
    if (ui::Label* label = timerLabel.get())
        label->setText(text);
}

} // namespace rm
