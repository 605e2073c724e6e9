/*
 * Checks the text lines and the rectangle of a panel that shows the values of one station.
 * MarinePoint fills a station at a single time step, the tests alter it or start from an empty
 * one, and Lines passes it to ValuePanelLines with default texts in the chosen unit and language.
 * ValuePanelRect is checked on its own, from sizes and a position alone.
 */
#include "chart/value_panel.h"

#include "chart/chart_texts.h"

#include <gtest/gtest.h>

namespace {

constexpr int kT = 2;

// The values are set at step kT and nowhere else, so they have to be read at the same step, as
// Lines does.
TStation MarinePoint()
{
    TStation s;
    s.Id = QStringLiteral("D100");
    s.WindDir.Set(kT, 270);
    s.WindSpeed.Set(kT, 20);
    s.Gust.Set(kT, 30);
    s.CloudTotal.Set(kT, 8);
    s.Weather.Set(kT, 61);
    s.AirTemp.Set(kT, 7.6);
    s.SeaTemp.Set(kT, 9.5);
    s.Pressure.Set(kT, 1013.4);
    s.WaveHeight.Set(kT, 13);
    return s;
}

QStringList Lines(const TStation& s, int unit, Language language = Language::English)
{
    return ValuePanelLines(s, kT, unit, ChartTexts(), language);
}

}  // namespace

// Printed values differ from stored ones: 270 degrees become W, the air's 7.6 is rounded to 8
// while the sea keeps its decimal, and a wave height of 13 reads 1.5 m. Gusts are given in Bft
// even while the wind is in knots.
TEST(ValuePanel, LinesOfAMarinePointWithTheirUnits)
{
    EXPECT_EQ(Lines(MarinePoint(), 0), (QStringList{
                                           "Wind: W kt: 20",
                                           "Gusts: 7 Bft",
                                           "Overcast  Rain",
                                           "Air: 8 °C",
                                           "Sea surf. 9.5 °C",
                                           "Pressure 1013 hPa",
                                           "Waves 1.5 m",
                                       }));
    EXPECT_EQ(Lines(MarinePoint(), 0, Language::German),
              (QStringList{"Wind: W kt: 20", QString::fromUtf8("Böen: 7 Bft"), "bedeckt  Regen",
                           "Luft 8 °C", "Wasser 9.5 °C", "Luftdruck 1013 hPa", "Seegang 1.5 m"}));
}

TEST(ValuePanel, WindInTheChosenUnit)
{
    const TStation s = MarinePoint();
    EXPECT_EQ(Lines(s, 0).first(), QStringLiteral("Wind: W kt: 20"));
    EXPECT_EQ(Lines(s, 1).first(), QStringLiteral("Wind: W m/s: 10"));
    EXPECT_EQ(Lines(s, 2).first(), QStringLiteral("Wind: W Bft: 5-6"));
}

// The sea values stay set and just the Id changes, so it is the Id that decides: seven lines less
// sea temperature and waves leave five.
TEST(ValuePanel, LandStationsShowNoWaterOrSea)
{
    TStation s = MarinePoint();
    s.Id = QStringLiteral("10147");
    const QStringList lines = Lines(s, 0);
    EXPECT_EQ(lines.size(), 5);
    EXPECT_FALSE(lines.join('|').contains("Sea surf."));
    EXPECT_FALSE(lines.join('|').contains("Waves"));
}

TEST(ValuePanel, MissingValuesGiveNoLines)
{
    TStation s;
    s.Id = QStringLiteral("D1");
    EXPECT_TRUE(Lines(s, 0).isEmpty());

    // Values that are set can still count as missing: 0 for gusts, waves and pressure, and -90 for
    // the temperatures.
    s.Gust.Set(kT, 0);
    s.WaveHeight.Set(kT, 0);
    s.Pressure.Set(kT, 0);
    s.AirTemp.Set(kT, -90);
    s.SeaTemp.Set(kT, -90);
    EXPECT_TRUE(Lines(s, 0).isEmpty());
}

// The cover word comes first, then two spaces and the weather; -99 means missing and leaves its
// half out. A weather code without words, such as 76, leaves the cover alone, and 86 with no cover
// leaves no line. Cover 9 appears together with weather 45 but not with 0.
TEST(ValuePanel, CoverAndWeatherWords)
{
    struct Case {
        int cover, ww;
        Language language;
        const char* line;  // nullptr: no line
    } cases[] = {
        {0, -99, Language::English, "Sky clear"},
        {9, 0, Language::English, nullptr},  // obscured sky without weather
        {9, 45, Language::English, "Sky obscured  Fog"},
        {-99, 20, Language::English, "after Drizzle"},
        {8, 21, Language::English, "Overcast  after Rain"},
        {3, 22, Language::English, "Fair  after Snow"},
        {4, 5, Language::English, "Scattered  Haze"},
        {5, 11, Language::English, "Scattered  Haze"},
        {6, 76, Language::English, "Broken"},  // 76 has no words
        {7, 26, Language::English, "Broken  after Shower"},
        {1, 28, Language::English, "Fair  after Fog"},
        {1, 29, Language::English, "Fair  after Thunderstorm"},
        {-99, 17, Language::English, "Thunderstorm"},
        {-99, 55, Language::English, "Drizzle"},
        {-99, 72, Language::English, "Snow"},
        {-99, 83, Language::English, "Shower"},
        {-99, 86, Language::English, nullptr},
        {-99, 99, Language::English, "Thunderstorm"},
        {2, 95, Language::German, "leicht bew.  Gewitter"},
        {9, 23, Language::German, "Himmel verdeckt  nach Regen"},
        {6, 50, Language::German, "stark bew.  Sprühregen"},
    };
    for (const Case& c : cases) {
        TStation s;
        s.CloudTotal.Set(kT, c.cover);
        s.Weather.Set(kT, c.ww);
        const QStringList lines = Lines(s, 0, c.language);
        if (c.line == nullptr)
            EXPECT_TRUE(lines.isEmpty()) << c.cover << "/" << c.ww;
        else
            EXPECT_EQ(lines, QStringList{QString::fromUtf8(c.line)}) << c.cover << "/" << c.ww;
    }
}

// A line takes one and a half times the font height, 21 pixels here. The panel starts 31 pixels
// below the station; from 550 it would end at 550 + 31 + 63 = 644, past the limit of 600, so it
// starts 31 pixels above instead and ends at 582.
TEST(ValuePanel, PlacedBesideTheStationInsideTheWindow)
{
    // Three lines of a 14-pixel font: 63 pixels high; 20 characters at size 8: 360 wide.
    EXPECT_EQ(ValuePanelRect({100, 100}, 3, 20, 14, 8, 600), QRect(112, 131, 360, 63));
    // Near the bottom it moves above the station.
    EXPECT_EQ(ValuePanelRect({100, 550}, 3, 20, 14, 8, 600), QRect(112, 519, 360, 63));
    // A single line takes the height of two.
    EXPECT_EQ(ValuePanelRect({100, 100}, 1, 10, 14, 8, 600).height(), 42);
}
