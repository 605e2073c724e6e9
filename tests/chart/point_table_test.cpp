#include "chart/point_table.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kBase(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC);

// A forecast point in the North Sea with two steps: a windy, rainy one with a sea running and
// a calm one with missing sea temperature, pressure and swell.
TStation SeaPoint()
{
    TStation s;
    // The Id decides between sea and land: tests that replace it with "10147" get the land table
    // from otherwise equal data.
    s.Id = QStringLiteral("D100");
    s.Name = QStringLiteral("Forties");
    s.Lat = 54.5;
    s.Lon = 10.25;
    // Steps count from 1 in the station's series.
    s.Time.Set(1, kBase);
    s.Time.Set(2, kBase.addSecs(6 * 3600));
    s.WindDir.Set(1, 270);
    s.WindSpeed.Set(1, 20);
    s.AirTemp.Set(1, 7.6);
    s.SeaTemp.Set(1, 9.4);
    s.Pressure.Set(1, 1013.4);
    s.CloudTotal.Set(1, 8);
    s.Weather.Set(1, 61);
    s.Gust.Set(1, 30);
    // Heights are in tenths of a metre and are printed to the nearest half metre: 13 becomes 1.5,
    // the swell's 3 becomes 0.5 and the total of 12 becomes 1.0.
    s.WindSeaHeight.Set(1, 13);
    s.WindSeaDir.Set(1, 270);
    s.WindSeaPeriod.Set(1, 5);
    s.SwellHeight.Set(1, 3);
    s.SwellDir.Set(1, 315);
    s.SwellPeriod.Set(1, 9);
    s.WaveHeight.Set(1, 12);

    s.WindDir.Set(2, 90);
    s.WindSpeed.Set(2, 4);
    s.AirTemp.Set(2, 5.2);
    s.CloudTotal.Set(2, 0);
    s.Weather.Set(2, 0);
    s.Gust.Set(2, 24);
    // With a height of 0 the direction is printed as dashes although 90 is set below; height and
    // period still appear.
    s.WindSeaHeight.Set(2, 0);
    s.WindSeaDir.Set(2, 90);
    s.WindSeaPeriod.Set(2, 2);
    return s;
}

PointTableOptions Options(int ffUnit = 0, Language language = Language::English)
{
    PointTableOptions options;
    options.ffUnit = ffUnit;
    options.language = language;
    options.dataTime = kBase;
    // Must match the steps filled in by SeaPoint.
    options.stepCount = 2;
    return options;
}

const QString kBlank60(60, u' ');

}  // namespace

TEST(PointTable, SeaPointInKnots)
{
    // The full table is compared, so a changed blank fails too. Values are rounded to whole
    // numbers: 7.6 gives 8, 9.4 gives 9 and 1013.4 gives 1013.
    const QStringList expected{
        "F o r e c a s t of  Fri 18 Dec 2026 06 UTC",
        kBlank60,
        "   Forties    54.50N    10.25E",
        kBlank60,
        kBlank60,
        "date  time   wind    temperature  air  cloud coverage    weather & gusts ",
        "              dir.  kt air/sea surf.   pressure         past 6 hours",
        "Fri/18 06 UTC    W   20    8   9      1013    Overcast        Rain      30",
        // Sea temperature (4) and pressure (10) missing, no weather (12), a gust of 24 kt unshown.
        "Fri/18 12 UTC    E    4    5" + QString(14, u' ') + "   Sky clear" + QString(12, u' '),
        "  ",
        "                    W A V E S",
        "date  time    wind waves         swell         total",
        "          dir.  height  per.  dir.  height  per.  height",
        "                    [m]  [s]          [m]   [s]      [m] ",
        "Fri/18 06 UTC    W  1.5     5     NW  0.5     9       1.0",
        "Fri/18 12 UTC ----  0.0     2 ------ ---- -----",
    };
    EXPECT_EQ(PointTableLines(SeaPoint(), Options()), expected);
}

TEST(PointTable, GermanTextsAndDegreesAndMinutes)
{
    PointTableOptions options = Options(0, Language::German);
    // The fraction of a degree becomes minutes: 54.5 is 54° 30' and 10.25 is 10° 15'.
    options.degreesAndMinutes = true;
    const QStringList lines = PointTableLines(SeaPoint(), options);
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("V o r h e r s a g e  vom  Fr 18 Dez 2026 06 UTC"));
    EXPECT_EQ(lines[2], QString::fromUtf8("   Forties  54° 30'N  10° 15'E"));
    EXPECT_EQ(lines[6], QStringLiteral("              Richt. kn Luft/Wasser  druck            der "
                                       "letzten 6 Std."));
    EXPECT_EQ(lines[7],
              QStringLiteral("Fr/18 06 UTC    W   20    8   9      1013     bedeckt       "
                             "Regen      30"));
    EXPECT_EQ(lines[10], QStringLiteral("                     S E E G A N G"));
}

// Station values are in knots and are converted for display. 20 kt are 10.3 m/s, printed as 10,
// and 30 kt are 15.4, printed as 15. In Beaufort the wind column shows a range, 5-6, while the
// gust is the single number 7.
TEST(PointTable, WindAndGustFollowTheSpeedUnit)
{
    const struct {
        int ffUnit;
        const char* header;
        const char* wind;  // direction and speed columns
        const char* gust;
    } cases[] = {
        {0, "dir.  kt air", "    W   20", "      30"},
        {1, "dir.  m/s air", "    W   10", "      15"},
        {2, "dir.  bft air", "    W  5-6", "       7"},
    };
    for (const auto& c : cases) {
        const QStringList lines = PointTableLines(SeaPoint(), Options(c.ffUnit));
        EXPECT_TRUE(lines[6].startsWith(QString(14, u' ') + QLatin1String(c.header))) << c.ffUnit;
        // The date and time fill the first 13 characters; direction and speed follow with 5 each.
        EXPECT_EQ(lines[7].mid(13, 10), QLatin1String(c.wind)) << c.ffUnit;
        EXPECT_TRUE(lines[7].endsWith(QLatin1String(c.gust))) << c.ffUnit;
    }
}

// Texts as wide as their field (12) or wider keep a space before them, so the pressure, the
// cover and the weather stay apart.
TEST(PointTable, AValueAsWideAsItsFieldKeepsASpaceBeforeIt)
{
    const struct {
        Language language;
        int weather;
        const char* columns;  // from the pressure to the end of the line
    } cases[] = {
        {Language::German, 61, "1013 Himmel verdeckt       Regen      30"},
        {Language::English, 61, "1013 Sky obscured        Rain      30"},
        {Language::German, 20, "1013 Himmel verdeckt nach Sprühregen      30"},
    };
    for (const auto& c : cases) {
        TStation s = SeaPoint();
        // Cloud value 9 is an obscured sky. Its English text is exactly 12 characters long and the
        // German one 15, which covers both the equal and the wider case.
        s.CloudTotal.Set(1, 9);
        s.Weather.Set(1, c.weather);
        const QStringList lines = PointTableLines(s, Options(0, c.language));
        ASSERT_GE(lines.size(), 8);
        EXPECT_TRUE(lines[7].endsWith(QString::fromUtf8(c.columns))) << lines[7].toStdString();
    }
}

// The sea temperature is still set, but its four characters stay blank so that the pressure keeps
// its column. The table ends after the second step, which makes 9 lines.
TEST(PointTable, LandPointHasBlankSeaColumnAndNoSeaState)
{
    TStation s = SeaPoint();
    s.Id = QStringLiteral("10147");
    const QStringList lines = PointTableLines(s, Options());
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[7],
              QStringLiteral("Fri/18 06 UTC    W   20    8          1013    Overcast       "
                             " Rain      30"));
}

// An air temperature of -90 is left blank instead of being printed. The 15 characters are
// direction, speed and air temperature, 5 each.
TEST(PointTable, ColdAirAndWindDirectionInDegrees)
{
    TStation s = SeaPoint();
    s.AirTemp.Set(1, -90);
    PointTableOptions options = Options();
    options.windInDegrees = true;
    EXPECT_EQ(PointTableLines(s, options)[7].mid(13, 15), QStringLiteral("  270   20     "));
}

TEST(PointTable, ObservationsWithoutAReportShowDashes)
{
    PointTableOptions options = Options();
    options.forecastMode = false;
    // Indexed by step from 1, like the station's series. Step 2 is not marked, so its line is all
    // dashes although the station holds values for it.
    options.available[1] = true;
    TStation s = SeaPoint();
    s.Id = QStringLiteral("10147");
    const QStringList lines = PointTableLines(s, options);
    EXPECT_EQ(lines[0], QStringLiteral("O b s e  r v a t i o n  of  Fri 18 Dec 2026 06 UTC"));
    EXPECT_TRUE(lines[7].startsWith(QLatin1String("Fri/18 06 UTC")));
    EXPECT_EQ(lines[8], QStringLiteral(" ---- ---- ---- --- -------- ----------- -----------"));
}

// Without a time, the date and the wind waves become dashes, while swell and total height of the
// same step are still printed.
TEST(PointTable, SeaStepWithoutTimeShowsMissingWindWaves)
{
    TStation s = SeaPoint();
    s.Time.Set(1, QDateTime());
    const QStringList lines = PointTableLines(s, Options());
    EXPECT_EQ(lines[14], QStringLiteral(" ---- ---- -----     NW  0.5     9       1.0"));
}
