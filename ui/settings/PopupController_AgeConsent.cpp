#include "ui/settings/PopupController_AgeConsent.h"

#include "core/PlayerData.h"
#include "core/Utils.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/SettingsWidgets.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <charconv>
#include <fmt/format.h>
#include <vector>

namespace rm {

using ui::Align;
using ui::Builder;

namespace {

std::vector<std::string> languageNames() {
    std::vector<std::string> names;
    for (const auto& l : LocalisationSystem::Languages)
        names.emplace_back(l.displayName);
    return names;
}

std::optional<int> decimal(std::string_view s) {
    int v = 0;
    if (s.empty())
        return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

GameObject* OpenAgeConsent() {
    return OpenPopup<PopupController_AgeConsent>("OpenAgeConsent", PopupType::AgeConsent,
                                                 [](PopupController_AgeConsent& p) { p.Open(); });
}

// ---- Template -------------------------------------------------------------------------------

PopupController_AgeConsent* PopupController_AgeConsent::build(GameObject* parent) {
    skin::FrameStyle style;
    style.width = 1120;
    style.height = 700;
    style.closeButton = false;
    skin::PopupFrame f = skin::PopupFrame::build(parent, "PopupAgeConsent", style);
    if (!f.root)
        return nullptr;
    auto* c = f.root->addComponent<PopupController_AgeConsent>();
    LocaliseLabel(&f.LabelTitle->gameObject(), "age_consent");

    c->LabelSelectAge = skin::bodyLabel(f.content, "LabelSelectAge", "", 42)
                            .top(70, 0)
                            .with(Localised("select_age"))
                            .component<ui::Label>();

    // Day, month and year side by side, each under its caption.
    struct Column {
        const char* name;
        const char* caption;
        LocalisedString key;
        float width;
    };
    const Column columns[] = {{"DaySelector", "DayCaption", LocalisedString("day"), 220},
                              {"MonthSelector", "MonthCaption", LocalisedString("month"), 220},
                              {"YearSelector", "YearCaption", LocalisedString("year"), 300}};
    constexpr float kGap = 40;
    float total = -kGap;
    for (const Column& col : columns)
        total += col.width + kGap;
    float x = -total / 2;
    ui::Dropdown* lists[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Column& col = columns[i];
        const float mid = x + col.width / 2;
        Builder(f.content, col.caption)
            .place(Align::UpperCenter, col.width, 50, mid, -96)
            .label("", 34)
            .wrap(false)
            .autoSize(22)
            .color(skin::kYellow)
            .raycast(false)
            .with(Localised(col.key));
        lists[i] = settingsui::dropdown(f.content, col.name)
                       .place(Align::UpperCenter, col.width, 76, mid, -150)
                       .component<ui::Dropdown>();
        x += col.width + kGap;
    }
    c->DaySelector = lists[0];
    c->MonthSelector = lists[1];
    c->YearSelector = lists[2];
    if (c->DaySelector)
        c->DaySelector->onValueChanged.add([c](int i) { c->OnSelectDay(i); });
    if (c->MonthSelector)
        c->MonthSelector->onValueChanged.add([c](int i) { c->OnSelectMonth(i); });
    if (c->YearSelector)
        c->YearSelector->onValueChanged.add([c](int i) { c->OnSelectYear(i); });

    GameObject* languageRow = settingsui::row(f.content, "LanguageRow", LocalisedString("language"), 96);
    // Lined up with the date lists above it.
    Builder::on(languageRow).top(96, (1120 - 2 * skin::PopupFrame::kContentSide - total) / 2).pos(0, -262);
    c->LanguageDropdown =
        settingsui::dropdown(languageRow, "LanguageDropdown", languageNames()).component<ui::Dropdown>();
    if (c->LanguageDropdown)
        c->LanguageDropdown->onValueChanged.add([c](int v) { c->OnLanguageSelected(v); });

    c->ButtonOK = skin::primaryButton(f.content, "ButtonOK", "", [c] { c->OnClickOK(); })
                      .place(Align::LowerCenter, 340, 104, 0, 0)
                      .with(Localised("ok"))
                      .component<ui::Button>();
    return c;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void PopupController_AgeConsent::Awake() {
    BuildLists();
}

void PopupController_AgeConsent::Open() {
    if (LabelSelectAge)
        LabelSelectAge->color = kPromptColor;
    SelectStoredLanguage();
}

void PopupController_AgeConsent::BuildLists() {
    if (listsBuilt_)
        return;
    listsBuilt_ = true;
    const int thisYear = WallClock::now().year;

    std::vector<std::string> days, months, years;
    for (int d = 1; d <= 31; ++d)
        days.push_back(std::to_string(d));
    for (int m = 1; m <= 12; ++m)
        months.push_back(std::to_string(m));
    years.push_back(std::to_string(thisYear));
    for (int y = kFirstYear; y < thisYear; ++y)
        years.push_back(std::to_string(y));

    if (DaySelector) {
        DaySelector->setOptions(days);
        DaySelector->setValueWithoutNotify(0);
    }
    if (MonthSelector) {
        MonthSelector->setOptions(months);
        MonthSelector->setValueWithoutNotify(0);
    }
    if (YearSelector) {
        YearSelector->setOptions(years);
        YearSelector->setValueWithoutNotify(0);
    }
    daySelected = 1;
    monthSelected = 1;
    yearSelected = thisYear;
    if (LanguageDropdown)
        LanguageDropdown->setOptions(languageNames());
    SelectStoredLanguage();
}

void PopupController_AgeConsent::SelectStoredLanguage() {
    if (!LanguageDropdown)
        return;
    const std::string code = PlayerData::instance() ? PlayerData::instance()->language : std::string("en");
    for (size_t i = 0; i < LocalisationSystem::Languages.size(); ++i)
        if (LocalisationSystem::Languages[i].code == code)
            LanguageDropdown->setValueWithoutNotify(static_cast<int>(i));
}

// ---- Handlers -------------------------------------------------------------------------------

int PopupController_AgeConsent::NumberOf(const ui::Dropdown* list, int index, int fallback) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->options().size()) {
        log::warn("age consent: entry {} is not in the list; the choice stays {}", index, fallback);
        return fallback;
    }
    const std::optional<int> n = decimal(list->options()[static_cast<size_t>(index)]);
    if (!n) {
        log::warn("age consent: entry \"{}\" is not a number; the choice stays {}",
                  list->options()[static_cast<size_t>(index)], fallback);
        return fallback;
    }
    return *n;
}

void PopupController_AgeConsent::OnSelectDay(int index) {
    daySelected = NumberOf(DaySelector, index, daySelected);
}

void PopupController_AgeConsent::OnSelectMonth(int index) {
    monthSelected = NumberOf(MonthSelector, index, monthSelected);
}

void PopupController_AgeConsent::OnSelectYear(int index) {
    yearSelected = NumberOf(YearSelector, index, yearSelected);
}

void PopupController_AgeConsent::OnLanguageSelected(int v) {
    const int chosen = v >= 1 && v <= 9 ? v : 0;
    LocalisationSystem::ChangeLanguage(static_cast<LocalisationSystem::Language>(chosen));
}

std::optional<LocalDateTime> PopupController_AgeConsent::ParseBirthDate(std::string_view text) {
    const size_t a = text.find('-');
    const size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    if (b == std::string_view::npos || text.find('-', b + 1) != std::string_view::npos)
        return std::nullopt;
    const auto month = decimal(text.substr(0, a));
    const auto day = decimal(text.substr(a + 1, b - a - 1));
    const auto year = decimal(text.substr(b + 1));
    if (!month || !day || !year)
        return std::nullopt;
    LocalDateTime t;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    if (!WallClock::isValid(t))
        return std::nullopt;
    return t;
}

bool PopupController_AgeConsent::OldEnough(const LocalDateTime& birth, const LocalDateTime& now) {
    const int year = birth.year + kMinimumAge;
    int day = birth.day;
    if (birth.month == 2 && birth.day == 29 && !leapYear(year))
        day = 28;
    if (year != now.year)
        return year < now.year;
    if (birth.month != now.month)
        return birth.month < now.month;
    return day <= now.day;
}

bool PopupController_AgeConsent::OnClickOK() {
    const std::string text = fmt::format("{}-{}-{}", monthSelected, daySelected, yearSelected);
    Utils::DebugMessage("date = " + text);
    const std::optional<LocalDateTime> birth = ParseBirthDate(text);
    if (!birth || !OldEnough(*birth, WallClock::now())) {
        if (LabelSelectAge)
            LabelSelectAge->color = kRefusedColor;
        return false;
    }
    if (PlayerData* prefs = PlayerData::instance()) {
        try {
            prefs->SetAge(text);
        } catch (const PlayerDataError& e) {
            log::error("age consent: the birth date could not be saved: {}", e.what());
        }
    } else {
        log::warn("age consent: no preferences to store the birth date in");
    }
    if (StartAdvertising)
        StartAdvertising();
    else
        log::info("age consent: passed; there is no advertising in this scene to start");
    if (PopupsManager* hub = PopupsManager::instance())
        hub->ClosePopup(PopupType::AgeConsent);
    return true;
}

} // namespace rm
