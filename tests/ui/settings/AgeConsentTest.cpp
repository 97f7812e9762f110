// The age-consent popup: its lists, the date check and what passing does.
#include "SettingsFixture.h"
#include "engine/ui/Dropdown.h"

namespace rm::test {
namespace {

class AgeConsentTest : public SettingsFixture {
  protected:
    // Opens the popup and lets it start; its controller.
    PopupController_AgeConsent& OpenAge() {
        // A function returning a reference cannot use ASSERT_NE, which leaves with a plain return,
        // so a failure here is only recorded.
        GameObject* root = OpenAgeConsent();
        EXPECT_NE(root, nullptr);
        Frame();
        return *root->getComponent<PopupController_AgeConsent>();
    }
};

TEST(AgeCheck, BirthDatesAreReadAsMonthDayYear) {
    // The numbers are compared for valid rows only; the zeros in the others are fillers.
    struct Case {
        const char* text;
        bool valid;
        int y, m, d;
    };
    // The refused rows cover a day past the month's end, 29 February in a common year, month or
    // day out of range, too few or too many parts, a letter, a doubled dash and a leading space.
    // 2000 was a leap year, so its 29 February is accepted.
    const Case cases[] = {
        {"5-6-2011", true, 2011, 5, 6}, {"2-29-2000", true, 2000, 2, 29}, {"12-31-1930", true, 1930, 12, 31},
        {"2-31-2000", false, 0, 0, 0},  {"2-29-2001", false, 0, 0, 0},    {"4-31-2010", false, 0, 0, 0},
        {"13-1-2000", false, 0, 0, 0},  {"0-1-2000", false, 0, 0, 0},     {"1-0-2000", false, 0, 0, 0},
        {"1-1", false, 0, 0, 0},        {"1-1-2000-1", false, 0, 0, 0},   {"a-1-2000", false, 0, 0, 0},
        {"1--1-2000", false, 0, 0, 0},  {" 1-1-2000", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto d = PopupController_AgeConsent::ParseBirthDate(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text;
        // EXPECT_EQ does not stop the test, so this check keeps an empty result from being
        // dereferenced when a valid date is wrongly refused.
        if (d && c.valid) {
            EXPECT_EQ(d->year, c.y) << c.text;
            EXPECT_EQ(d->month, c.m) << c.text;
            EXPECT_EQ(d->day, c.d) << c.text;
        }
    }
}

TEST(AgeCheck, ThirteenthBirthdayCountsFromItsMidnight) {
    // Leaving out the time means midnight, which is what every birth date here uses.
    auto date = [](int y, int m, int d, int h = 0, int min = 0, int s = 0) {
        return LocalDateTime{y, m, d, h, min, s};
    };
    struct Case {
        LocalDateTime birth, now;
        bool oldEnough;
        const char* why;
    };
    // The limit is the birth date plus 13 years at 00:00, and reaching it exactly is enough. Born
    // on 7 May 2011, the player passes from 7 May 2024 at 00:00, so 23:59:59 the evening before is
    // one second too early. Born on 29 February 2008, the thirteenth year has no such day, and 28
    // February 2021 counts instead.
    const Case cases[] = {
        {date(2011, 5, 6), date(2024, 5, 6, 12), true, "exactly 13 years, at noon"},
        {date(2011, 5, 6), date(2024, 5, 6, 0, 0, 0), true, "exactly 13 years, at the stroke of midnight"},
        {date(2011, 5, 7), date(2024, 5, 6, 23, 59, 59), false, "one day short"},
        {date(2011, 6, 1), date(2024, 5, 6), false, "a month short"},
        {date(2010, 12, 31), date(2024, 1, 1), true, "13 and a day"},
        {date(2008, 2, 29), date(2021, 2, 28), true, "a leap-day birthday falls on 28 February"},
        {date(2008, 2, 29), date(2021, 2, 27), false, "the day before that"},
        {date(2004, 2, 29), date(2017, 3, 1), true, "past it"},
        {date(2024, 1, 1), date(2024, 5, 6), false, "a baby"},
        {date(2030, 1, 1), date(2024, 5, 6), false, "not born yet"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupController_AgeConsent::OldEnough(c.birth, c.now), c.oldEnough) << c.why;
}

TEST_F(AgeConsentTest, ListsStartAtDayOneMonthOneAndTheCurrentYear) {
    PopupController_AgeConsent& a = OpenAge();
    ASSERT_EQ(a.DaySelector->options().size(), 31u);
    EXPECT_EQ(a.DaySelector->options().front(), "1");
    EXPECT_EQ(a.DaySelector->options().back(), "31");
    ASSERT_EQ(a.MonthSelector->options().size(), 12u);
    const auto& years = a.YearSelector->options();
    // The current year comes first, then 1930 up to last year: 1 + 94 = 95 entries. From position
    // 1 on, the year is 1929 plus the position, so 71 gives 2000 and 82 gives 2011.
    ASSERT_EQ(years.size(), 1u + (2024 - 1930));
    EXPECT_EQ(years[0], "2024");
    EXPECT_EQ(years[1], "1930");
    EXPECT_EQ(years.back(), "2023");
    // The lists hold positions counted from 0, while the selected fields below hold the real day,
    // month and year.
    EXPECT_EQ(a.DaySelector->value(), 0);
    EXPECT_EQ(a.YearSelector->value(), 0);
    EXPECT_EQ(a.daySelected, 1);
    EXPECT_EQ(a.monthSelected, 1);
    EXPECT_EQ(a.yearSelected, 2024);
    EXPECT_NE(a.ButtonOK, nullptr);
    EXPECT_EQ(a.gameObject().findDeep("ButtonClose"), nullptr) << "no way past the check but the check";
}

TEST_F(AgeConsentTest, ThirtyFirstOfFebruaryTurnsThePromptRedAndStaysOpen) {
    int started = 0;
    // The hook is static and this lambda refers to a local counter, so it must not outlive the
    // test; the fixture clears it in TearDown.
    PopupController_AgeConsent::StartAdvertising = [&] { ++started; };
    PopupController_AgeConsent& a = OpenAge();
    // Going through the lists themselves checks that their change events reach the controller; the
    // later tests call the handlers directly.
    a.DaySelector->setValue(30);  // "31"
    a.MonthSelector->setValue(1); // "2"
    a.YearSelector->setValue(71); // 1930 + 70 = "2000"
    ASSERT_EQ(a.daySelected, 31);
    ASSERT_EQ(a.monthSelected, 2);
    ASSERT_EQ(a.yearSelected, 2000);
    LogCapture log;
    EXPECT_FALSE(a.OnClickOK());
    EXPECT_TRUE(log.contains("date = 2-31-2000"));
    EXPECT_EQ(a.LabelSelectAge->color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::AgeConsent));
    EXPECT_EQ(prefs().age, "");
    EXPECT_EQ(started, 0);

    // Reopened, the prompt is in its own colour again.
    OpenAgeConsent();
    // The popup was still up when it was opened again, so the colour has to be restored on
    // opening, not just on closing.
    EXPECT_EQ(a.LabelSelectAge->color, PopupController_AgeConsent::kPromptColor);
}

TEST_F(AgeConsentTest, ExactlyThirteenYearsPassesStoresTheDateStartsAdvertisingAndCloses) {
    int started = 0;
    PopupController_AgeConsent::StartAdvertising = [&] { ++started; };
    PopupController_AgeConsent& a = OpenAge();
    // The fixture's clock stands at noon on 6 May 2024, so 6 May 2011 is thirteen years back to
    // the day.
    a.OnSelectDay(5);   // 6
    a.OnSelectMonth(4); // 5
    a.OnSelectYear(82); // 1930 + 81 = 2011
    EXPECT_TRUE(a.OnClickOK());
    EXPECT_EQ(prefs().age, "5-6-2011");
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::AgeConsent));

    // It is on disk: a fresh read sees it.
    PlayerData reread;
    // A separate object pointed at the same file leaves the shared instance alone, so its value
    // must come from disk.
    reread.saveFile = prefs().saveFile;
    reread.Read();
    EXPECT_EQ(reread.age, "5-6-2011");
}

TEST_F(AgeConsentTest, OneDayShortOfThirteenIsRefused) {
    PopupController_AgeConsent& a = OpenAge();
    // Born on 7 May 2011, the player turns 13 twelve hours after the simulated noon.
    a.OnSelectDay(6);   // 7
    a.OnSelectMonth(4); // 5
    a.OnSelectYear(82); // 2011
    EXPECT_FALSE(a.OnClickOK());
    EXPECT_EQ(prefs().age, "");
}

TEST_F(AgeConsentTest, TheDefaultChoiceIsTooYoung) {
    // 1 January of this year: a baby.
    PopupController_AgeConsent& a = OpenAge();
    EXPECT_FALSE(a.OnClickOK());
}

TEST_F(AgeConsentTest, LanguagePositionTenIsEnglishHere) {
    PopupController_AgeConsent& a = OpenAge();
    struct Case {
        int position;
        const char* code;
    };
    // Positions 10 and 0 each follow another language, so the change back to English is visible.
    // Position 42 has no language of its own and must still end in English.
    for (Case c :
         {Case{9, "no"}, Case{10, "en"}, Case{2, "ro"}, Case{1, "es"}, Case{0, "en"}, Case{42, "en"}}) {
        a.OnLanguageSelected(c.position);
        EXPECT_EQ(prefs().language, c.code) << c.position;
    }
}

TEST_F(AgeConsentTest, AnEntryOutsideTheListKeepsTheChoice) {
    PopupController_AgeConsent& a = OpenAge();
    // Position 40 lies past the 31 days and -1 before the first year, so the starting choices of 1
    // and 2024 must survive.
    a.OnSelectDay(40);
    a.OnSelectYear(-1);
    EXPECT_EQ(a.daySelected, 1);
    EXPECT_EQ(a.yearSelected, 2024);
}

} // namespace
} // namespace rm::test
