#include "ui/statusbar/EnergyManager.h"

#include "core/DataManager.h"
#include "core/DataManagerEconomy.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupType.h"
#include "ui/statusbar/StatusBarPopups.h"
#include "ui/statusbar/StatusBarState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace rm {

namespace {

void SetText(ui::Label* label, const std::string& text) {
    if (label)
        label->setText(text);
}

void SetPercent(ui::Slider* slider, std::int64_t percent) {
    if (slider)
        slider->setValueWithoutNotify(static_cast<float>(percent));
}

// A translated text used as a format: a translation with a stray brace must not take the
// notice down with it, so it is then shown as written.
template <class... Args> std::string FormatLocalised(const std::string& text, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error& e) {
        log::warn("The text \"{}\" is not a usable format ({}); shown as written", text, e.what());
        return text;
    }
}

} // namespace

std::string EnergyManager::CountdownText(float seconds) {
    // Minutes and seconds come from one rounded count, so 59.7 s reads 01:00 rather than
    // 00:60, and the frame that overshoots zero reads 00:00 rather than a negative time.
    const long total = std::isfinite(seconds) ? std::max(0L, std::lround(seconds)) : 0L;
    return fmt::format("{:02}:{:02}", total / 60, total % 60);
}

void EnergyManager::Start() {
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company) {
        log::error("The status bar has no company to show (the start-up did not load it)");
        return;
    }
    Subscribe(*hub);
    StatusBarState::Register(scene(), this);

    SetMoneyLabel(hub->company->Money);
    const EnergyAwayCredit credit = hub->CreditEnergyForTimeAway();
    if (credit.received >= 1)
        ShowEnergyReceived(credit.secondsAway, credit.received);
    timer = credit.firstStep;

    currentBallance = hub->company->Energy;
    if (auto level = hub->GetLevel())
        incrementAmount = level->EnergyIncrement;
    SetEnergyLabel(currentBallance);
    canCount = true;
    doOnce = false;
    SetLevelLabel(hub->company->Level);
    if (const PlayerData* player = PlayerData::instance())
        SetDiamondsLabel(player->diamonds);
}

void EnergyManager::Update() {
    if (timer >= 0 && canCount) {
        timer -= scene().clock().deltaTime();
        SetText(energyCounterText, CountdownText(timer));
    } else if (timer <= 0 && !doOnce) {
        canCount = false;
        doOnce = true;
        SetText(energyCounterText, "0sec.");
        timer = 0;
        UpdateEnergy();
        canCount = true;
        doOnce = false;
        timer = mainTimer;
    }
}

void EnergyManager::OnDestroy() {
    balances_.clear();
    language_.Stop();
    hub_.reset();
}

void EnergyManager::Subscribe(DataManager& hub) {
    hub_ = &hub;
    balances_.clear();
    balances_.push_back(hub.OnMoneyChanged.connect([this](float money) { SetMoneyLabel(money); }));
    balances_.push_back(hub.OnDiamondsChanged.connect([this](int diamonds) { SetDiamondsLabel(diamonds); }));
    balances_.push_back(hub.OnEnergyChanged.connect([this](int energy) { SetEnergyLabel(energy); }));
    balances_.push_back(hub.OnLevelChanged.connect([this](int level) { SetLevelLabel(level); }));
    balances_.push_back(hub.OnLevelUp.connect([this](const Level& level) { OpenLevelUp(level); }));
    // The level caption is composed here, so it is rebuilt in the new language.
    language_.Listen(hub, [this] {
        if (DataManager* h = hub_.get(); h && h->company)
            SetLevelLabel(h->company->Level);
    });
}

DataManager* EnergyManager::Hub() const {
    if (DataManager* hub = hub_.get())
        return hub;
    return DataManager::instance();
}

void EnergyManager::UpdateEnergy() {
    DataManager* hub = Hub();
    if (!hub)
        return;
    // The hub's OnEnergyChanged redraws the label and keeps currentBallance in step.
    hub->RefillEnergy(incrementAmount);
}

void EnergyManager::InitTimer(int balance, float timerValue, int increment) {
    currentBallance = balance;
    timer = timerValue;
    incrementAmount = increment;
    SetEnergyLabel(currentBallance);
    canCount = true;
    doOnce = false;
}

void EnergyManager::ResetBtn() {
    canCount = true;
    doOnce = false;
    timer = mainTimer;
}

void EnergyManager::SetMoneyLabel(double money) {
    // std::round takes halves away from zero; + 0.0 keeps "-0$" off the bar.
    const double whole = std::isfinite(money) ? std::round(money) + 0.0 : 0.0;
    SetText(LabelMoney, fmt::format("{:.0f}$", whole));
}

void EnergyManager::SetDiamondsLabel(int amount) {
    SetText(LabelDiamonds, fmt::format("<sprite name=diamond> {}", amount));
}

void EnergyManager::SetEnergyLabel(int amount) {
    currentBallance = amount;
    DataManager* hub = Hub();
    auto level = hub ? hub->GetLevel() : nullptr;
    const int maxEnergy = level ? level->MaxEnergy : 0;
    SetText(LabelEnergyProgress, fmt::format("{}<color=grey>/{}", amount, maxEnergy));
    SetPercent(EnergyProgressSlider, maxEnergy != 0 ? std::int64_t{amount} * 100 / maxEnergy : 0);
}

void EnergyManager::SetLevelLabel(int level) {
    SetText(LabelLevel, fmt::format("{0} {1}", Loc("level_top"), level));
    DataManager* hub = Hub();
    const std::int64_t points = hub && hub->company ? hub->company->Points : 0;
    if (auto next = hub ? hub->GetNextLevel() : nullptr) {
        SetText(LabelLevelProgress, fmt::format("{}<color=grey>/{}", points, next->MinPoints));
        SetPercent(LevelProgressSlider, next->MinPoints != 0 ? points * 100 / next->MinPoints : 0);
    } else {
        SetText(LabelLevelProgress, fmt::format("{}<color=grey>/\u221e", points));
        SetPercent(LevelProgressSlider, 100);
    }
}

void EnergyManager::ShowEnergyReceived(double secondsAway, int received) {
    const std::string message = FormatLocalised(
        Loc("energy_received_message"), Utils::FormatSeconds(static_cast<int>(secondsAway)), received);
    StatusBarPopups::OpenGeneralMessage(message, Loc("energy_received"));
}

void EnergyManager::OpenLevelUp(const Level& level) {
    StatusBarPopups::OpenLevelUp(level);
}

void EnergyManager::OnClickSettings() {
    if (DataManager* hub = Hub())
        hub->OnClickOpenSettings();
    StatusBarPopups::Open(PopupType::Settings);
}

void EnergyManager::OnClickMoney() {
    StatusBarPopups::Open(PopupType::ConvertDiamonds);
}

void EnergyManager::OnClickEnergy() {
    StatusBarPopups::Open(PopupType::NotEnoughEnergy);
}

void EnergyManager::OnClickBidVehicle() {
    if (vehicleOrderedWithDiamondsPending && vehicleOrderedWithDiamondsPending()) {
        Utils::DebugMessage("Bidding stays shut while a vehicle ordered with diamonds is on its way");
        return;
    }
    StatusBarPopups::Open(PopupType::BidVehicles);
}

void EnergyManager::OnClickOrderBigTruck() {
    StatusBarPopups::Open(PopupType::ConfirmOrderBigTruck);
}

void EnergyManager::OnClickSendFeedback() {
    if (feedbackAddress.empty()) {
        log::info("No feedback address is set; the feedback button does nothing");
        return;
    }
    AppServices* app = scene().service<AppServices>();
    if (!app) {
        log::warn("No application services in this scene; the feedback mail cannot be written");
        return;
    }
    app->composeEmail(feedbackAddress, kFeedbackSubject, "");
}

} // namespace rm
