#pragma once
// The age-consent popup: the player's date of birth and language, asked before the
// advertising service starts. A player younger than 13 cannot pass it: the prompt turns red
// and the popup stays. Passing stores the birth date in the preferences and starts the
// advertising service through the class-wide StartAdvertising hook, which the advertising set-up
// fills (the user interface cannot reach up into the services); then the popup closes.
//
// Nothing in the game opens it by itself; OpenAgeConsent is there for whoever decides to. It has
// no close button: the only way on is a date of birth that passes.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/time/WallClock.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rm {

namespace ui {
class Button;
class Dropdown;
class Label;
} // namespace ui

GameObject* OpenAgeConsent();

class PopupController_AgeConsent : public Component {
  public:
    static constexpr int kMinimumAge = 13;
    static constexpr int kFirstYear = 1930;

    // Starts the advertising service once the age check has passed; unset in a scene without
    // advertising (the pass is logged and stored all the same).
    static inline std::function<void()> StartAdvertising;

    static PopupController_AgeConsent* build(GameObject* parent);

    ui::Dropdown* LanguageDropdown = nullptr;
    ui::Dropdown* DaySelector = nullptr;
    ui::Dropdown* MonthSelector = nullptr;
    ui::Dropdown* YearSelector = nullptr;
    ui::Label* LabelSelectAge = nullptr;
    ui::Button* ButtonOK = nullptr;
    // The prompt's colour while nothing is wrong; red (1, 0, 0, 1) after a failed check.
    static constexpr Color kPromptColor = Color::rgb(0xF4F1EA);
    static constexpr Color kRefusedColor{1, 0, 0, 1};

    int daySelected = 1;
    int monthSelected = 1;
    int yearSelected = kFirstYear;

    // Refreshes the language list and puts the prompt back in its own colour.
    void Open();

    void OnSelectDay(int index);
    void OnSelectMonth(int index);
    void OnSelectYear(int index);
    // v is the chosen position: 1 to 9 choose "es" to "no"; 10 and anything else English.
    void OnLanguageSelected(int v);
    // The age check; true when it passed.
    bool OnClickOK();

    // "month-day-year" read back as a date; none for text that is not three decimal numbers
    // or not a real date (31 February).
    static std::optional<LocalDateTime> ParseBirthDate(std::string_view text);
    // Whether someone born on `birth` is 13 or older on the day of `now`: the 13th birthday
    // begins at midnight, so it counts as passed the whole day. A 29 February birthday falls
    // on 28 February in a year without one.
    static bool OldEnough(const LocalDateTime& birth, const LocalDateTime& now);

    // The lists are made when the popup first wakes, the frame it is first shown in.
    void Awake() override;

  private:
    void BuildLists();
    void SelectStoredLanguage();
    static int NumberOf(const ui::Dropdown* list, int index, int fallback);

    bool listsBuilt_ = false;
};

} // namespace rm
