#include "chart/route_weather.h"
#include "settings/settings_rules.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// Degrees of latitude that make the given nautical miles on a leg due north, by the flat-earth
// distance of the route planner (111.137 km a degree).
double LatitudeForMiles(double miles)
{
    return miles / 0.5395926 / 111.137;
}

// Nautical miles of a leg along 54 N over the given degrees of longitude.
double MilesAlong54(double degrees)
{
    return std::cos(54 * 0.0174533) * degrees * 111.137 * 0.5395926;
}

struct Position {
    double lat;
    double lon;
};

class RouteWeatherTest : public ::testing::Test {
protected:
    RouteWeatherTest()
    {
        inputs.forecastList = &list;
        inputs.selectedStations = &choice;
        inputs.ForecastBaseTime = kBase;
        inputs.steps = {3, 48};
        inputs.CurrentStep = 1;
        inputs.language = Language::English;
        inputs.ship = {8.5, 3.0, true, true};
    }

    // A forecast point chosen along the route with the same wind at every step; a negative
    // speed is a missing wind.
    TStation& AddPoint(Position at, double speed, double dir)
    {
        auto s = std::make_unique<TStation>();
        s->Id = QStringLiteral("D%1").arg(list.Count());
        s->Lat = at.lat;
        s->Lon = at.lon;
        for (int t = 1; t <= kSlotCount; ++t) {
            s->Time.Set(t, kBase.addSecs(qint64(t - 1) * 3 * 3600));
            s->WindSpeed.Set(t, speed < 0 ? kMissingReal : speed);
            s->WindDir.Set(t, speed < 0 ? kMissingReal : dir);
        }
        TStation* added = list.Add(std::move(s));
        choice.Add(list.Count() - 1, 0);
        return *added;
    }

    void SetRoute(const std::vector<Position>& points)
    {
        route.PointCount = int(points.size());
        for (size_t k = 0; k < points.size(); ++k) {
            route.RouteLat[k] = points[k].lat;
            route.RouteLon[k] = points[k].lon;
        }
    }

    RouteWeather Compute(const QDateTime& departure = kBase)
    {
        return ComputeRouteWeather(route, route.PointCount - 1, departure, inputs);
    }

    TobsList list;
    StationChoice choice;
    CurrentRoute route;
    RouteWeatherInputs inputs;
};

// One leg due east along 54 N, a point at each end with the same wind.
struct LegCase {
    const char* name;
    RouteShip ship;
    double windSpeed;  // negative: no wind at the points
    double windDir;
    double speed;
    int underEngine;
};

TEST_F(RouteWeatherTest, SpeedOfALegFromShipAndWind)
{
    // Wind from 180 is on the beam of a course of 90, wind from 90 is right ahead.
    const double beam12 = (28.3 * std::log(12.0) + 14.02) * 0.085;
    const double ahead12 = 0.68 * 8.5 * (26.21 * std::log(12.0) - 1.23) / 100;
    const double beam20 = (28.3 * std::log(20.0) + 14.02) * 0.085;
    const LegCase cases[] = {
        {"beam reach", {8.5, 3.0, true, true}, 12, 180, beam12, 0},
        {"wind from ahead", {8.5, 3.0, true, true}, 12, 90, ahead12, 0},
        {"too slow: engine", {8.5, 4.0, true, true}, 12, 90, 8.5 * 0.75, 1},
        {"too slow without engine", {8.5, 4.0, false, true}, 12, 90, ahead12, 0},
        {"25 kt counted as 20", {8.5, 3.0, true, true}, 25, 180, beam20, 0},
        {"20 kt", {8.5, 3.0, true, true}, 20, 180, beam20, 0},
        {"motor yacht", {10.0, 3.0, true, false}, 12, 90, 10.0, 0},
        {"calm: half speed", {8.5, 3.0, true, true}, 0, 0, 4.25, 0},
        {"no wind data: half speed", {8.5, 3.0, true, true}, -1, 0, 4.25, 0},
        {"calm, half speed under the threshold", {8.5, 5.0, true, true}, 0, 0, 6.375, 1},
    };
    EXPECT_NEAR(beam12, 7.17, 0.005);
    EXPECT_NEAR(ahead12, 3.69, 0.005);
    for (const LegCase& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        choice.Clear();
        AddPoint({54.0, 7.0}, c.windSpeed, c.windDir);
        AddPoint({54.0, 7.5}, c.windSpeed, c.windDir);
        SetRoute({{54.0, 7.0}, {54.0, 7.5}});
        inputs.ship = c.ship;
        const RouteWeather weather = Compute();
        const TStrecke& leg = weather.legs[1];
        EXPECT_NEAR(leg.Speed, c.speed, 1e-4);
        EXPECT_EQ(leg.UnderEngine, c.underEngine);
        EXPECT_NEAR(leg.Course, 90.0, 1e-4);
        EXPECT_NEAR(leg.Distance, MilesAlong54(0.5), 1e-3);
        ASSERT_TRUE(weather.EtaSteps[1].has_value());
        EXPECT_NEAR(*weather.EtaSteps[1], MilesAlong54(0.5) / c.speed / 3, 1e-4);
    }
}

TEST_F(RouteWeatherTest, MotorYachtOfTenKnotsAdvancesTwoHourlyStepsOnTwentyMiles)
{
    inputs.ship = {10.0, 3.0, true, false};
    inputs.steps = {1, 48};
    AddPoint({54.0, 7.0}, 10, 270);
    AddPoint({54.0 + LatitudeForMiles(20), 7.0}, 10, 270);
    SetRoute({{54.0, 7.0}, {54.0 + LatitudeForMiles(20), 7.0}});
    const RouteWeather weather = Compute(kBase.addSecs(4 * 3600));
    ASSERT_TRUE(weather.EtaSteps[0] && weather.EtaSteps[1]);
    EXPECT_NEAR(*weather.EtaSteps[0], 4.0, 1e-9);
    EXPECT_NEAR(*weather.EtaSteps[1] - *weather.EtaSteps[0], 2.0, 1e-5);
    EXPECT_NEAR(weather.legs[1].Distance, 20.0, 1e-4);
    EXPECT_NEAR(weather.legs[1].Course, 0.0, 1e-9);
}

TEST_F(RouteWeatherTest, WithoutWindTheFirstLegRunsAtHalfSpeedAndLaterLegsKeepTheLastSpeed)
{
    // Leg 1 has wind on the beam at its start only (the mean is half of it); from waypoint 1
    // on it is calm.
    AddPoint({54.0, 7.0}, 12, 180);
    AddPoint({54.0, 7.5}, 0, 0);
    AddPoint({54.0, 8.0}, 0, 0);
    SetRoute({{54.0, 7.0}, {54.0, 7.5}, {54.0, 8.0}});
    const RouteWeather weather = Compute();
    const double beam6 = (28.3 * std::log(6.0) + 14.02) * 0.085;
    EXPECT_NEAR(weather.legs[1].Speed, beam6, 1e-4);
    EXPECT_NEAR(weather.legs[2].Speed, beam6, 1e-4);
    EXPECT_EQ(weather.legs[2].UnderEngine, 0);
}

TEST_F(RouteWeatherTest, ArrivalTextsDepartureMonthInDigitsArrivalsMonthInTheLanguage)
{
    inputs.ship = {10.0, 3.0, true, false};
    const QDateTime departure(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC);
    inputs.ForecastBaseTime = departure.addSecs(-3 * 3600);
    const double north = 54.5 + LatitudeForMiles(26);  // 2.6 hours at 10 kt
    AddPoint({54.5, 7.25}, 10, 270);
    AddPoint({north, 7.25}, 10, 270);
    SetRoute({{54.5, 7.25}, {north, 7.25}});
    RouteWeather weather = Compute(departure);
    EXPECT_EQ(weather.legs[0].Eta, "5/03 09:00    54.50N   7.25E");
    EXPECT_EQ(weather.legs[1].Eta, "5/Mar 11:36    54.93N    7.25E");
    EXPECT_NEAR(*weather.EtaSteps[1], 1.0 + 2.6 / 3, 1e-5);

    inputs.language = Language::German;
    inputs.degreesAndMinutes = true;
    weather = Compute(departure);
    EXPECT_EQ(weather.legs[0].Eta, QString::fromUtf8("5/03 09:00  54° 30'N7° 15'E"));
    EXPECT_EQ(weather.legs[1].Eta, QString::fromUtf8("5/Mär 11:36  54° 56'N 7° 15'E"));
}

TEST_F(RouteWeatherTest, WeatherOfTheNearestChosenPointAtTheArrivalStep)
{
    inputs.ship = {10.0, 3.0, true, false};
    // Two points near waypoint 1; the nearer one comes later in the list. A point off the
    // route that is not chosen lies nearest of all.
    AddPoint({54.0, 7.0}, 10, 270);
    TStation& farther = AddPoint({54.0 + LatitudeForMiles(30) + 0.1, 7.0}, 10, 270);
    TStation& nearer = AddPoint({54.0 + LatitudeForMiles(30) + 0.05, 7.0}, 10, 270);
    auto unchosen = std::make_unique<TStation>(nearer);
    unchosen->Lat = 54.0 + LatitudeForMiles(30);
    list.Add(std::move(unchosen));
    farther.WindSpeed.Set(3, 40);
    nearer.WindDir.Set(3, 200);
    nearer.WindSpeed.Set(3, 22);
    nearer.AirTemp.Set(3, -3.5);
    nearer.SeaTemp.Set(3, 4.5);
    nearer.WindSeaHeight.Set(3, 14);
    nearer.WindSeaDir.Set(3, 210);
    nearer.WindSeaPeriod.Set(3, 5);
    nearer.WindSeaLength.Set(3, 40);
    nearer.SwellHeight.Set(3, 8);
    nearer.SwellDir.Set(3, 300);
    nearer.SwellPeriod.Set(3, 9);
    nearer.SwellLength.Set(3, 120);
    nearer.CurrentSpeed.Set(3, 7);
    nearer.CurrentDir.Set(3, 45);
    SetRoute({{54.0, 7.0}, {54.0 + LatitudeForMiles(30), 7.0}});
    // 30 nm at 10 kt: 3 hours, one step after the departure at step 2.
    const RouteWeather weather = Compute(kBase.addSecs(3 * 3600));
    EXPECT_EQ(weather.RouteStations[0], 0);
    EXPECT_EQ(weather.RouteStations[1], 2);
    EXPECT_EQ(weather.RouteStations[2], -1);
    const TStrecke& r = weather.legs[1];
    EXPECT_NEAR(*weather.EtaSteps[1], 2.0, 1e-5);
    EXPECT_FLOAT_EQ(r.WindDir, 200);
    EXPECT_FLOAT_EQ(r.WindSpeed, 22);
    EXPECT_FLOAT_EQ(r.AirTemp, -3.5);
    EXPECT_FLOAT_EQ(r.SeaTemp, 4.5);
    EXPECT_FLOAT_EQ(r.WindSeaHeight, 14);
    EXPECT_FLOAT_EQ(r.WindSeaDir, 210);
    EXPECT_EQ(r.WindSeaPeriod, 5);
    EXPECT_EQ(r.WindSeaLength, 40);
    EXPECT_FLOAT_EQ(r.SwellHeight, 8);
    EXPECT_FLOAT_EQ(r.SwellDir, 300);
    EXPECT_EQ(r.SwellPeriod, 9);
    EXPECT_EQ(r.SwellLength, 120);
    EXPECT_FLOAT_EQ(r.CurrentSpeed, 7);
    EXPECT_FLOAT_EQ(r.CurrentDir, 45);
}

TEST_F(RouteWeatherTest, AnArrivalBetweenTwoStepsMeetsTheWeatherOfTheNearer)
{
    // Steps of 3 hours from 06:00: step 1 at 06:00, 2 at 09:00, 3 at 12:00, 4 at 15:00. A
    // motor yacht of 10 kt leaving at 06:00 runs 40 nm to waypoint 1 and 40 nm more to
    // waypoint 2: it arrives at 10:00, nearest to step 2, and at 14:00, nearest to step 4.
    inputs.ship = {10.0, 3.0, true, false};
    const double lats[] = {54.0, 54.0 + LatitudeForMiles(40), 54.0 + LatitudeForMiles(80)};
    for (double lat : lats) {
        TStation& point = AddPoint({lat, 7.0}, 10, 270);
        for (int t = 1; t <= kSlotCount; ++t)
            point.AirTemp.Set(t, 100 + t);  // the temperature names the step it was read at
    }
    SetRoute({{lats[0], 7.0}, {lats[1], 7.0}, {lats[2], 7.0}});
    const RouteWeather weather = Compute(kBase);
    const struct {
        int waypoint;
        double steps;
        const char* arrival;
        float airTemp;
    } cases[] = {
        {0, 0.0, "15/12 06:00", 101},
        {1, 4.0 / 3, "15/Dec 10:00", 102},
        {2, 8.0 / 3, "15/Dec 14:00", 104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waypoint);
        const TStrecke& record = weather.legs[size_t(c.waypoint)];
        ASSERT_TRUE(weather.EtaSteps[size_t(c.waypoint)].has_value());
        EXPECT_NEAR(*weather.EtaSteps[size_t(c.waypoint)], c.steps, 1e-4);
        EXPECT_TRUE(record.Eta.startsWith(QLatin1String(c.arrival))) << record.Eta.toStdString();
        EXPECT_FLOAT_EQ(record.AirTemp, c.airTemp);
    }
}

TEST_F(RouteWeatherTest, WaypointFarFromEveryPointIsSkippedAndTheTimesCountOnPastIt)
{
    inputs.ship = {10.0, 3.0, true, false};
    AddPoint({54.0, 7.0}, 10, 270);
    AddPoint({54.5, 7.0}, 10, 270);
    // Waypoint 1 lies some 330 km north of both points.
    SetRoute({{54.0, 7.0}, {57.0, 7.0}, {54.5, 7.0}});
    const RouteWeather weather = Compute();
    EXPECT_TRUE(weather.legs[1].Eta.isEmpty());
    EXPECT_FALSE(weather.EtaSteps[1].has_value());
    EXPECT_EQ(weather.RouteStations[1], -1);
    EXPECT_FLOAT_EQ(weather.legs[1].Distance, -1);
    EXPECT_FLOAT_EQ(weather.legs[1].Speed, 0);

    // Waypoint 2's leg is the one from waypoint 1; its time runs from the departure over both.
    const double miles = (3.0 + 2.5) * 111.137 * 0.5395926;
    EXPECT_FALSE(weather.legs[2].Eta.isEmpty());
    EXPECT_NEAR(weather.legs[2].Distance, 2.5 * 111.137 * 0.5395926, 1e-3);
    EXPECT_NEAR(weather.legs[2].Course, 180, 1e-4);
    EXPECT_NEAR(*weather.EtaSteps[2], miles / 10 / 3, 1e-4);
    EXPECT_EQ(weather.RouteStations[2], 1);
}

TEST_F(RouteWeatherTest, ArrivalBeyondTheForecastEndsTheRoute)
{
    inputs.ship = {10.0, 3.0, true, false};
    inputs.steps = {3, 4};
    for (double lat : {54.0, 54.5, 55.0, 56.0, 56.1})
        AddPoint({lat, 7.0}, 10, 270);
    SetRoute({{54.0, 7.0}, {54.5, 7.0}, {55.0, 7.0}, {56.0, 7.0}, {56.1, 7.0}});
    // Departure at step 2: waypoints 1 and 2 arrive at steps 3 and 4, the last there is;
    // waypoint 3 would arrive at step 6.
    const RouteWeather weather = Compute(kBase.addSecs(3 * 3600));
    for (int k = 0; k <= 2; ++k) {
        EXPECT_FALSE(weather.legs[k].Eta.isEmpty()) << k;
        EXPECT_TRUE(weather.EtaSteps[k].has_value()) << k;
    }
    for (int k = 3; k < kLegRecordCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(weather.legs[k].Eta.isEmpty());
        EXPECT_FALSE(weather.EtaSteps[k].has_value());
        EXPECT_FLOAT_EQ(weather.legs[k].Distance, -1);
        EXPECT_FLOAT_EQ(weather.legs[k].Speed, 0);
        EXPECT_FLOAT_EQ(weather.legs[k].WindSpeed, -1);
    }
}

TEST_F(RouteWeatherTest, ArrivalBeyondTheForecastLooksForWindAtLaterSteps)
{
    // No wind anywhere at step 1; at step 2 a wind on the beam at waypoint 1. With the half
    // speed of a calm 25 nm would take 6 steps of an hour, beyond the 5 there are; with the
    // wind of step 2 they take 3.5. The arrival step counts the step advanced.
    inputs.steps = {1, 5};
    AddPoint({54.0, 7.0}, -1, 0);
    TStation& end = AddPoint({54.0, 7.0 + 25 / MilesAlong54(1.0)}, -1, 0);
    end.WindSpeed.Set(2, 12);
    end.WindDir.Set(2, 0);
    end.AirTemp.Set(5, 11);
    end.AirTemp.Set(4, 3);
    SetRoute({{54.0, 7.0}, {54.0, 7.0 + 25 / MilesAlong54(1.0)}});
    const RouteWeather weather = Compute();
    const double beam12 = (28.3 * std::log(12.0) + 14.02) * 0.085;
    EXPECT_NEAR(weather.legs[1].Speed, beam12, 1e-4);
    ASSERT_TRUE(weather.EtaSteps[1].has_value());
    EXPECT_NEAR(*weather.EtaSteps[1], 25 / beam12, 1e-4);
    // Step round(3.49) + 1 = 4, and 5 with the step advanced.
    EXPECT_FLOAT_EQ(weather.legs[1].AirTemp, 11);
}

TEST_F(RouteWeatherTest, DepartureStepAndShipFromTheSettings)
{
    EXPECT_EQ(DepartureStep(kBase, kBase, 3), 1);
    EXPECT_EQ(DepartureStep(kBase.addSecs(3 * 3600), kBase, 3), 2);
    EXPECT_EQ(DepartureStep(kBase.addSecs(-12 * 3600), kBase, 3), 1);

    Settings settings;
    settings.Schiffstyp = true;
    settings.Class = 4;
    settings.Motor = 2.5;
    settings.MitMotor = false;
    RouteShip ship = RouteShipOf(settings, Edition::MAREVA);
    EXPECT_DOUBLE_EQ(ship.ShipSpeed, HullSpeedOfClass(4));
    EXPECT_DOUBLE_EQ(ship.Motor, 2.5);
    EXPECT_FALSE(ship.MitMotor);
    EXPECT_TRUE(ship.SailingYacht);

    settings.Schiffstyp = false;
    settings.Class = 14;
    ship = RouteShipOf(settings, Edition::MAREVA);
    EXPECT_DOUBLE_EQ(ship.ShipSpeed, 14.0);
    EXPECT_FALSE(ship.SailingYacht);
    // EXPLORA serves motor vessels only, whatever the ship type says.
    settings.Schiffstyp = true;
    EXPECT_FALSE(RouteShipOf(settings, Edition::EXPLORA).SailingYacht);
}

struct PanelCase {
    int speedUnit;
    Language language;
    QStringList lines;
};

TEST(LegPanel, LinesInTheSpeedUnitAndLanguage)
{
    TStrecke r;
    r.Eta = QStringLiteral("15/Dec 11:59    54.50N    7.25E");
    r.WindDir = 7;
    r.WindSpeed = 15;
    r.AirTemp = -1.5;
    r.SeaTemp = 6.4;
    r.WindSeaDir = 300;
    r.WindSeaHeight = 24;
    r.SwellDir = 0;
    r.SwellHeight = 5;
    r.CurrentDir = 90;
    r.CurrentSpeed = 8;
    const QString eta = r.Eta;
    const PanelCase cases[] = {
        {0,
         Language::English,
         {eta, QString::fromUtf8("Wind: 007°  15 kt"),
          QString::fromUtf8("Air: -2 °C   Sea surf. 6 °C"), QString::fromUtf8("Waves 300°  2.5 m"),
          QString::fromUtf8("Swell 000°  0.5 m"), QString::fromUtf8("Current 090°  0.8 kt")}},
        {1,
         Language::German,
         {eta, QString::fromUtf8("Wind: 007°  8 m/s"),
          QString::fromUtf8("Luft -2 °C   Wasser 6 °C"), QString::fromUtf8("Seegang 300°  2.5 m"),
          QString::fromUtf8("Dünung 000°  0.5 m"), QString::fromUtf8("Strom 090°  0.8 kt")}},
    };
    for (const PanelCase& c : cases)
        EXPECT_EQ(LegPanelLines(r, c.speedUnit, c.language), c.lines);

    // Beaufort right-aligned in five; no wind, sea, swell or current: only arrival and
    // temperatures.
    EXPECT_EQ(LegPanelLines(r, 2, Language::English)[1],
              QString::fromUtf8("Wind: 007°    4-5 Bft"));
    r.WindSpeed = 0;
    r.WindSeaHeight = 0;
    r.SwellHeight = -1;
    r.CurrentSpeed = -99;
    EXPECT_EQ(LegPanelLines(r, 0, Language::English),
              QStringList({eta, QString::fromUtf8("Air: -2 °C   Sea surf. 6 °C")}));
    EXPECT_TRUE(LegPanelLines(TStrecke(), 0, Language::English).isEmpty());

    // A point over land has no water temperature: never the file's -99.
    r.SeaTemp = -99;
    r.AirTemp = -99;
    EXPECT_EQ(LegPanelLines(r, 0, Language::English)[1],
              QString::fromUtf8("Air: -- °C   Sea surf. -- °C"));
}

TEST(LegResults, TotalsLabelsAndMarkersOnTheChart)
{
    RouteWeather weather;
    weather.legs[0].Eta = QStringLiteral("departure");
    weather.legs[0].WindSpeed = 30;
    weather.legs[0].WindDir = 270;
    // Leg 1: 20.4 nm at 4.5 kt under engine; leg 2: 10.6 nm at 5.3 kt; waypoint 3 not reached.
    weather.legs[1].Eta = QStringLiteral("arrival 1");
    weather.legs[1].Distance = 20.4f;
    weather.legs[1].Speed = 4.5f;
    weather.legs[1].UnderEngine = 1;
    weather.legs[2].Eta = QStringLiteral("arrival 2");
    weather.legs[2].Distance = 10.6f;
    weather.legs[2].Speed = 5.3f;
    const RouteTotals totals = TotalsOf(weather, 3);
    EXPECT_NEAR(totals.distance, 31.0, 1e-5);
    EXPECT_NEAR(totals.hours, 20.4 / 4.5 + 10.6 / 5.3, 1e-5);
    EXPECT_EQ(TotalsText(totals), "31 nm (7h)");

    QImage image(600, 400, QImage::Format_RGB32);
    const std::vector<QPoint> pixels{{100, 300}, {500, 300}, {500, 100}, {100, 100}};
    const auto draw = [&](bool mitMotor) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TextAnchor anchor = TextAnchor::TopLeft;
        const LegResultsShown shown =
            DrawLegResults(painter, pixels, 3, weather, QStringLiteral("KielSkag"), mitMotor,
                           SymbolStyle(), 96, anchor);
        EXPECT_EQ(shown.status1, "KielSkag");
        EXPECT_EQ(shown.status2, "31 nm (7h)");
    };
    const SymbolStyle style;
    const QColor blue = style.colour(kColourBlue);
    const QColor red = style.colour(kColourRed);
    const QColor grey(128, 128, 128);

    draw(true);
    // Leg 1 along y = 300 under engine in blue, leg 2 along x = 500 in red.
    EXPECT_GT(CountOf(image, blue, QRect(100, 290, 400, 30)), 20);
    EXPECT_EQ(CountOf(image, red, QRect(100, 290, 380, 30)), 0);
    EXPECT_GT(CountOf(image, red, QRect(480, 110, 40, 180)), 20);
    // The unreached waypoint's grey marker; the barb of the departure (30 kt is coloured).
    EXPECT_GT(CountOf(image, grey, QRect(96, 96, 9, 9)), 8);
    EXPECT_GT(CountOf(image, kTeal, QRect(60, 260, 41, 80)), 10);

    draw(false);
    EXPECT_EQ(CountOf(image, blue, QRect(100, 290, 400, 30)), 0);
    EXPECT_GT(CountOf(image, red, QRect(100, 290, 380, 30)), 20);
}

}  // namespace
