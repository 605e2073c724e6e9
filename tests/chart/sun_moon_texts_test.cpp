/*
 * Checks the wording of sun and moon data in English and German, and the choice of place and
 * moment that such data is computed for. The text tests are tables or single calls that compare
 * whole strings, so spacing and rounding count as much as the words. The input tests share a
 * fixture with three stations and a chart time, and differ in whether a station is marked. All
 * moments are built in UTC, so the results don't depend on the time zone of the machine.
 */
#include "chart/sun_moon_texts.h"
#include "chart/sun_moon_input.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QDateTime Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

struct PhaseCase {
    double fraction;
    Language language;
    const char* text;
};

TEST(MoonPhaseText, SignChoosesTheWordAndHalvesGoToEven)
{
    // The sign picks the word, and zero counts as waxing. The fractions -0.625 and -0.875 are
    // exact in binary, so 62.5 and 87.5 are true ties: they go to the even neighbours 62 and 88,
    // where rounding half up would give 63.
    const PhaseCase cases[] = {
        {0.454, Language::English, "moon is waxing:  45 %"},
        {0.0, Language::English, "moon is waxing:  0 %"},
        {-0.625, Language::English, "moon is waning:  62 %"},
        {-0.875, Language::German, "Mondphase: abnehmend  88 %"},
        {1.0, Language::German, "Mondphase: zunehmend   100 %"},
    };
    for (const PhaseCase& c : cases)
        EXPECT_EQ(MoonPhaseText(c.fraction, c.language), QString::fromUtf8(c.text)) << c.text;
}

struct MissingCase {
    HorizonTimes times;
    HorizonRow row;
    Language language;
    const char* rise;
    const char* set;
};

TEST(RiseAndSetText, TimesToTheNearestMinuteAndWordsForWhatTheDayLacks)
{
    // One second past and one second short of the half minute: 07:36:31 goes up to 07:37, 15:16:29
    // down to 15:16.
    const HorizonTimes both{Utc(2026, 1, 9, 7, 36, 31), Utc(2026, 1, 9, 15, 16, 29),
                            HorizonDay::Crosses};
    // A missing rise on a day that still crosses the horizon gets its own words, while the set
    // time is printed as usual.
    const HorizonTimes onlySet{std::nullopt, Utc(2026, 1, 9, 9, 55), HorizonDay::Crosses};
    const HorizonTimes above{std::nullopt, std::nullopt, HorizonDay::AboveAllDay};
    const HorizonTimes below{std::nullopt, std::nullopt, HorizonDay::BelowAllDay};
    const MissingCase cases[] = {
        {both, HorizonRow::Sun, Language::English, "07:37", "15:16"},
        {above, HorizonRow::Sun, Language::English, "polar day", "polar day"},
        {below, HorizonRow::Sun, Language::German, "Polarnacht", "Polarnacht"},
        {above, HorizonRow::Twilight, Language::German, "die ganze Nacht hell",
         "die ganze Nacht hell"},
        {onlySet, HorizonRow::Moon, Language::English, "no moonrise", "09:55"},
        {onlySet, HorizonRow::Moon, Language::German, "kein Mondaufgang", "09:55"},
        {below, HorizonRow::Moon, Language::German, "den ganzen Tag unter dem Horizont",
         "den ganzen Tag unter dem Horizont"},
    };
    for (const MissingCase& c : cases) {
        // The same times give different words per row: above all day is "polar day" for the sun
        // but bright all night for twilight.
        EXPECT_EQ(RiseText(c.times, c.row, c.language), QString::fromUtf8(c.rise)) << c.rise;
        EXPECT_EQ(SetText(c.times, c.row, c.language), QString::fromUtf8(c.set)) << c.set;
    }
}

TEST(SunMoonTexts, DurationDatesAndPositionLine)
{
    EXPECT_EQ(DurationText(0), "00:00");
    // The argument is in minutes: 459 = 7 x 60 + 39. A full day stays 24:00 and doesn't wrap to
    // 00:00.
    EXPECT_EQ(DurationText(459), "07:39");
    EXPECT_EQ(DurationText(1440), "24:00");

    EXPECT_EQ(DayAndTimeText(Utc(2026, 3, 3, 11, 37, 50), Language::English), "03/Mar 11:38");
    EXPECT_EQ(DayAndTimeText(Utc(2026, 3, 3, 11, 37, 50), Language::German),
              QString::fromUtf8("03/Mär 11:38"));
    // Rounding may carry into the next year.
    EXPECT_EQ(DayAndTimeText(Utc(2026, 12, 31, 23, 59, 40), Language::English), "01/Jan 00:00");

    EXPECT_EQ(PositionLineText(Utc(2026, 1, 9, 6, 0), 54.32, 10.13, Language::English),
              QString::fromUtf8("09/Jan 06:00 Lat:  54.3°  Lon:  10.1°"));
    EXPECT_EQ(PositionLineText(Utc(2026, 10, 5, 18, 30), 38.72, -9.14, Language::German),
              QString::fromUtf8("05/Okt 18:30 Lat:  38.7°  Lon:  -9.1°"));
}

class SunMoonInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Three forecast points; the current step is 3, whose valid time differs per record.
        for (int i = 0; i < 3; ++i) {
            auto station = std::make_unique<TStation>();
            station->Lat = 54.0 + i;
            station->Lon = 10.0 + i;
            // Stored under the same step number as CurrentStep below, so a lookup by the current
            // step finds 06:00, 07:00 and 08:00 for stations 0 to 2.
            station->Time.Set(3, Utc(2026, 1, 9, 6 + i, 0));
            list.Add(std::move(station));
        }
        time.CurrentStep = 3;
        time.ShownTime = Utc(2026, 1, 9, 12, 0);
    }

    TobsList list;
    ChartTime time;
};

TEST_F(SunMoonInputTest, MarkedStationAtItsOwnTimeOfTheStep)
{
    // Station 1 is not in the shown list {0, 2}, yet the mark decides.
    const std::optional<SunMoonInput> input = SunMoonInputOf(list, 1, {0, 2}, time);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->latitude, 55.0);
    EXPECT_EQ(input->longitude, 11.0);
    EXPECT_EQ(input->moment, Utc(2026, 1, 9, 7, 0));
}

TEST_F(SunMoonInputTest, WithoutAMarkTheStationPlottedLastAtTheShownTime)
{
    // -1 means no mark. The last entry of {2, 0} is station 0, and the moment is the shown 12:00,
    // not that station's own 06:00.
    const std::optional<SunMoonInput> input = SunMoonInputOf(list, -1, {2, 0}, time);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->latitude, 54.0);
    EXPECT_EQ(input->longitude, 10.0);
    EXPECT_EQ(input->moment, time.ShownTime);

    // With neither a mark nor a plotted station there is no place to compute for, so the result is
    // empty.
    EXPECT_FALSE(SunMoonInputOf(list, -1, {}, time));
}

}  // namespace
