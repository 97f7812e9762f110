#pragma once
// The status bar across the top of the yard: money, diamonds, energy with its cap and the
// countdown to the next refill, level and points with their progress, and the buttons to the
// exchange, the energy offers, the bidding, the big truck, the settings and the feedback mail.
//
// It also runs the energy refill: every mainTimer seconds of the engine clock one step adds
// incrementAmount (the increment of the level held at start) and stamps the company's last
// login, so the stamp is never more than a minute old; at its first frame it credits the
// energy earned while the game was closed and tells the player with the general message.
//
// The game state does not call it: it listens to the hub's OnMoneyChanged, OnDiamondsChanged,
// OnEnergyChanged, OnLevelChanged, OnLevelUp (which opens the level-up popup) and
// OnLanguageChanged, from its first frame until it is destroyed.
//
// At its first frame it also adds the balances and its labels to the automation driver's state
// line (StatusBarState.h).
//
// The buttons open their popups by kind through PopupsManager; a kind whose template has not
// been registered yet is the framework's to report (an error line, nothing opens).
#include "core/Forward.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/localisation/LanguageSubscription.h"

#include <functional>
#include <string>
#include <vector>

namespace rm {

namespace ui {
class Label;
class Slider;
} // namespace ui

class EnergyManager : public Component {
  public:
    // The feedback mail's subject.
    static constexpr const char* kFeedbackSubject = "Feedback";

    // ---- Fields ------------------------------------------------------------------------------

    // The energy shown; kept equal to Company.Energy by every energy change.
    int currentBallance = 0;
    // Energy per refill step: the increment of the level held at start, and kept for the run.
    int incrementAmount = 5;

    ui::Label* energyCounterText = nullptr;
    ui::Label* LabelEnergyProgress = nullptr;
    ui::Slider* EnergyProgressSlider = nullptr; // 0 .. 100
    ui::Label* LabelMoney = nullptr;
    ui::Label* LabelLevel = nullptr;
    ui::Label* LabelLevelProgress = nullptr;
    ui::Slider* LevelProgressSlider = nullptr; // 0 .. 100
    ui::Label* LabelDiamonds = nullptr;
    // The delivery's: the countdown to the next truck, and the button that offers the big one.
    ui::Label* timerLabel = nullptr;
    GameObject* ButtonOrderBigTruck = nullptr;

    // Length of a refill step in seconds.
    float mainTimer = 60;
    // Seconds left in the current step.
    float timer = 0;
    bool canCount = false;
    // Guards the step's completion.
    bool doOnce = true;

    // Where the feedback mail goes (a setting); empty keeps the feedback button quiet.
    std::string feedbackAddress;
    // Whether a vehicle ordered with diamonds is still on its way (the delivery clock answers;
    // the bidding popup stays shut meanwhile). Unset: there is no delivery clock, so none is.
    std::function<bool()> vehicleOrderedWithDiamondsPending;

    // ---- Operations --------------------------------------------------------------------------

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One refill step: the increment within the cap, the stamp to now, the label redrawn.
    void UpdateEnergy();
    void InitTimer(int currentBallance, float timerValue, int incrementAmount);
    void ResetBtn();

    // "1235$": whole dollars, halves away from zero.
    void SetMoneyLabel(double money);
    // "<sprite name=diamond> 50".
    void SetDiamondsLabel(int amount);
    // "75<color=grey>/100" and the slider at amount * 100 / MaxEnergy (whole numbers).
    void SetEnergyLabel(int amount);
    // "Level 3", "35<color=grey>/130" and the slider at points * 100 / MinPoints; at the top of
    // the level table "35<color=grey>/∞" and a full slider.
    void SetLevelLabel(int level);

    void OnClickSettings();
    void OnClickMoney();
    void OnClickEnergy();
    void OnClickBidVehicle();
    void OnClickOrderBigTruck();
    void OnClickSendFeedback();
    void OnInterstitialReady(bool /*ready*/) {}

    // The countdown text for `seconds` left: "mm:ss" of the nearest whole second, never below
    // "00:00".
    static std::string CountdownText(float seconds);

  private:
    // The hub this bar listens to, else the scene's (before the first frame).
    DataManager* Hub() const;
    void Subscribe(DataManager& hub);
    void ShowEnergyReceived(double secondsAway, int received);
    void OpenLevelUp(const Level& level);

    WeakRef<DataManager> hub_;
    std::vector<Connection> balances_; // money, diamonds, energy, level and level-up
    LanguageSubscription language_;
};

} // namespace rm
