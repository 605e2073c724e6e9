/*
 * Checks the risk warnings for a voyage and the day-by-day weather trend. Limits come from the
 * ship or the settings; the forecast values of the selected points are then searched over a range
 * of steps, and each kind of risk found adds one line of text. The fixture holds two forecast
 * points, both selected, and tests set single values at chosen steps, with wave heights in
 * decimetres and gusts in knots. The expected texts are compared exactly, blanks included.
 */
#include "ferry/ferry_ship.h"
#include "ferry/voyage.h"
#include "forecast_points.h"
#include "settings/settings.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);

// The standard ship's limits: 4.0 m and force 7 (30 kn).
WarningThresholds StandardShip()
{
    FerryShip ship;
    ship.Waves_h = 4.0;
    ship.Wind_ff = 7.0;
    return ShipThresholds(ship);
}

class VoyageWarnings : public ::testing::Test {
protected:
    VoyageWarnings() : points(kBase, 6)
    {
        points.Add(54.5, 11.0);
        points.Add(55.0, 11.5);
    }

    // Returns the stored station itself, so values set through it are what the calculation reads.
    TStation& Point(int i) { return *points.list.Get(i); }

    QStringList Warnings(int from, int to, WarningThresholds limits = StandardShip())
    {
        // The 12 is the forecast's last step, against which the range is checked.
        return ComputeWarnings(points.list, selected, from, to, 12, limits);
    }

    ForecastPoints points;
    std::vector<int> selected{0, 1};
};

}  // namespace

TEST(WarningLimits, TheShipsOwnOrTheSettings)
{
    struct Case {
        double wavesH;
        double windFf;
        double gustKnots;
    };
    // The wave limit is taken over unchanged, while the wind force becomes knots. Half forces go
    // to the even neighbour: 7.5 gives the 37 kn of force 8, but 6.5 falls below force 7's 30 kn,
    // to 24. Force 0 gives 0.
    const Case cases[] = {{4.0, 7.0, 30}, {3.5, 8.0, 37}, {0, 6.5, 24}, {2, 7.5, 37}, {2, 0, 0}};
    for (const Case& c : cases) {
        FerryShip ship;
        ship.Waves_h = c.wavesH;
        ship.Wind_ff = c.windFf;
        const WarningThresholds limits = ShipThresholds(ship);
        EXPECT_EQ(limits.waveMetres, c.wavesH);
        EXPECT_EQ(limits.gustKnots, c.gustKnots) << c.windFf;
    }
    Settings settings;
    settings.Limitsea = 5;
    settings.Limitff = 34;
    EXPECT_EQ(SettingsThresholds(settings).waveMetres, 5);
    EXPECT_EQ(SettingsThresholds(settings).gustKnots, 34);
}

TEST_F(VoyageWarnings, EachRiskAboveItsLimit)
{
    struct Case {
        const char* name;
        int gust;
        int waveDm;
        int windSeaDm;
        int weather;
        QStringList lines;
    };
    // A value must exceed its limit: 31 kn warns and 30 does not, 45 dm warns and 40 does not.
    // High waves count only where there is a wind sea too. The speed in brackets is the gust in
    // m/s, so 40 kn reads 21.
    const Case cases[] = {
        {"gusts above force 7", 31, 0, 0, 2, {"Risk of gusts up to 7-8 Bft (16 m/s)"}},
        {"gusts at force 7", 30, 0, 0, 2, {}},
        {"waves above 4 m", 0, 45, 20, 2, {"Risk of waves up to 4.5 m "}},
        {"waves at 4 m", 0, 40, 20, 2, {}},
        {"waves without wind sea", 0, 45, 0, 2, {}},
        {"thunderstorm", 0, 0, 0, 95, {"Risk of thunderstorm with gusts"}},
        {"showers", 0, 0, 0, 90, {}},
        {"fog", 0, 0, 0, 45, {"Risk of fog or haze"}},
        {"all at once",
         40,
         52,
         30,
         95,
         {"Risk of thunderstorm with gusts", "Risk of gusts up to 8-9 Bft (21 m/s)",
          "Risk of waves up to 5.2 m "}},
    };
    for (const Case& c : cases) {
        // New points for each case, so no value carries over from the case before. Only the second
        // point gets values, which shows that one point is enough for a warning.
        ForecastPoints fresh(kBase, 6);
        fresh.Add(54.5, 11.0);
        TStation& second = fresh.Add(55.0, 11.5);
        second.Gust.Set(3, c.gust);
        second.WaveHeight.Set(3, c.waveDm);
        second.WindSeaHeight.Set(3, c.windSeaDm);
        second.Weather.Set(3, c.weather);
        EXPECT_EQ(ComputeWarnings(fresh.list, selected, 2, 4, 12, StandardShip()), c.lines)
            << c.name;
    }
}

TEST_F(VoyageWarnings, FogAndThunderAreListedAboveTheLimits)
{
    Point(0).Weather.Set(2, 44);
    Point(1).Weather.Set(3, 97);
    Point(1).Gust.Set(4, 31);
    // The order is by kind of risk, not by time: the fog at step 2 comes after the thunderstorm at
    // step 3.
    EXPECT_EQ(Warnings(1, 4), QStringList({"Risk of thunderstorm with gusts", "Risk of fog or haze",
                                           "Risk of gusts up to 7-8 Bft (16 m/s)"}));
}

TEST_F(VoyageWarnings, OnlyTheVoyagesStepsCount)
{
    Point(0).Gust.Set(6, 45);
    Point(1).Weather.Set(1, 95);
    struct Case {
        const char* name;
        int from;
        int to;
        int lines;
    };
    // Both ends of the range count, so 2 to 6 includes the gust at step 6. A start of 0 is raised
    // to 1, which leaves 0 to 0 empty. A range that reaches step 12 gives no line, even with that
    // gust inside it.
    const Case cases[] = {
        {"before the gust", 2, 5, 0},          {"up to the gust", 2, 6, 1},
        {"step 0 counts from 1", 0, 3, 1},     {"both at step 0", 0, 0, 0},
        {"ending at the last step", 5, 12, 0}, {"beyond the forecast", 13, 14, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Warnings(c.from, c.to).size(), c.lines) << c.name;
}

TEST_F(VoyageWarnings, WithoutLimitsOrPointsNothingIsSaid)
{
    Point(1).Gust.Set(3, 60);
    Point(1).Weather.Set(3, 95);
    // Without limits the result is an empty list, thunderstorm included; without points, below, it
    // is one line holding a blank.
    EXPECT_TRUE(Warnings(1, 6, WarningThresholds{}).isEmpty());

    selected.clear();
    EXPECT_EQ(Warnings(1, 6), QStringList({" "}));
    selected = {-1, 1};  // the list ends at its first empty entry
    EXPECT_EQ(Warnings(1, 6), QStringList({" "}));
    // The entry after -1 is not read, but point 1 before it is, and gives its thunderstorm and its
    // gust.
    selected = {1, -1, 0};
    EXPECT_EQ(Warnings(1, 6).size(), 2);
}

TEST_F(VoyageWarnings, TrendLineADay)
{
    // Day one (steps 1 to 4): waves of 2.3 m in a wind sea, no gusts.
    for (int s = 1; s <= 3; ++s) {
        Point(0).WaveHeight.Set(s, 23);
        Point(0).WindSeaHeight.Set(s, 15);
    }
    Point(1).Gust.Set(6, 31);  // day two (steps 4 to 8)
    Point(1).WaveHeight.Set(12, 36);
    Point(1).WindSeaHeight.Set(12, 30);
    Point(1).Gust.Set(12, 52);  // day three (steps 7 to 12)
    // Twelve steps of 6 hours make three days. Neighbouring days share steps, yet the gust at step
    // 6 belongs to day two alone. Waves are rounded to whole metres: 23 dm reads 2 m and 36 dm
    // reads 4 m.
    const std::vector<TrendLine> trend = ComputeTrend(points.list, selected, {kBase, 6, 12});
    ASSERT_EQ(trend.size(), 3u);
    EXPECT_EQ(trend[0].text, "15.12/01   2 m  no data");
    EXPECT_EQ(trend[1].text, "16.12/00no data     7-8 Bft (16 m/s)");
    EXPECT_EQ(trend[2].text, "16.12/23   4 m      10-11 Bft (27 m/s)");
    EXPECT_EQ(trend[0].fromStep, 1);
    EXPECT_EQ(trend[0].toStep, 4);
    EXPECT_EQ(trend[1].fromStep, 4);
    EXPECT_EQ(trend[1].toStep, 8);
    EXPECT_EQ(trend[2].fromStep, 7);
    EXPECT_EQ(trend[2].toStep, 12);
}

TEST_F(VoyageWarnings, NoTrendWithoutADayOfForecast)
{
    // Four steps of 6 hours, exactly 24 hours, are not yet enough for a line, and a step length of
    // 0 gives none. Sixteen steps of 3 hours give two lines, although no values were set.
    EXPECT_TRUE(ComputeTrend(points.list, selected, {kBase, 6, 4}).empty());
    EXPECT_TRUE(ComputeTrend(points.list, selected, {kBase, 0, 12}).empty());
    ASSERT_EQ(ComputeTrend(points.list, selected, {kBase, 3, 16}).size(), 2u);
}
