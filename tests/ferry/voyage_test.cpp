#include "ferry/voyage.h"

#include "forecast_points.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
constexpr double kLon = 11.0;
constexpr double kStartLat = 54.0;

// Degrees of latitude that make the given nautical miles on a leg due north, by the flat-earth
// distance of the route (111.137 km a degree).
double LatitudeForMiles(double miles)
{
    return miles / 0.5395926 / 111.137;
}

// A route due north along 11 E with legs of the given lengths in nautical miles.
CurrentRoute NorthboundRoute(std::vector<double> legMiles)
{
    CurrentRoute route;
    route.RouteName = "Nordkurs";
    route.FromName = "Sued";
    route.ToName = "Nord";
    double lat = kStartLat;
    route.RouteLat[0] = lat;
    route.RouteLon[0] = kLon;
    route.PointCount = 1;
    for (const double miles : legMiles) {
        lat += LatitudeForMiles(miles);
        route.RouteLat[route.PointCount] = lat;
        route.RouteLon[route.PointCount] = kLon;
        ++route.PointCount;
    }
    return route;
}

VoyageRequest Request(const CurrentRoute& route, const QString& departure, int stepHours = 3,
                      int stepCount = 16)
{
    VoyageRequest request;
    request.route = route;
    request.shipSpeed = 15;
    request.departureField = departure;
    request.year = 2026;
    request.period = {kBase, stepHours, stepCount};
    request.zone = QTimeZone(3600);  // one hour ahead of UTC all year
    return request;
}

}  // namespace

TEST(VoyageLegs, EveryLegAtTheShipsSpeed)
{
    const VoyageLegs legs = ComputeLegs(NorthboundRoute({30, 15, 45}), 18);
    EXPECT_NEAR(legs.TotalDistance, 90, 1e-6);
    const double miles[] = {0, 30, 15, 45};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(legs.legs[k].Distance, miles[k], 1e-6) << k;
        EXPECT_NEAR(legs.legs[k].Course, 0, 1e-9) << k;
        EXPECT_EQ(legs.legs[k].Speed, 18) << k;
    }
    // Between two harbours alone there is no point to forecast for: no distance.
    const VoyageLegs direct = ComputeLegs(NorthboundRoute({30}), 18);
    EXPECT_EQ(direct.TotalDistance, 0);
    EXPECT_EQ(direct.legs[1].Distance, 0);
}

TEST(VoyageTimes, ADepartureAnHourAfterTheFirstStepInLocalTime)
{
    // Steps of 6 hours from 00 UTC; 07:00 local one hour ahead of UTC is 06 UTC.
    const VoyageTimes times =
        ComputeVoyageTimes(Request(NorthboundRoute({30, 30}), "15/12 07:00", 6, 12));
    EXPECT_EQ(times.outcome, VoyageOutcome::Computed);
    EXPECT_DOUBLE_EQ(times.EtaSteps[0], 1.0);
    EXPECT_EQ(times.departureUtc, kBase.addSecs(6 * 3600));
}

TEST(VoyageTimes, ArrivalsCountTheLegsInTravelOrder)
{
    const CurrentRoute route = NorthboundRoute({30, 15, 45});  // 2, 1 and 3 hours at 15 kn
    VoyageRequest request = Request(route, "15/12 04:00");     // 03 UTC, step 1
    const VoyageTimes out = ComputeVoyageTimes(request);
    request.outbound = false;
    const VoyageTimes back = ComputeVoyageTimes(request);
    const double outSteps[] = {1, 1 + 2 / 3.0, 2, 3};
    const double backSteps[] = {1, 2, 1 + 4 / 3.0, 3};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(out.EtaSteps[k], outSteps[k], 1e-9) << k;
        EXPECT_NEAR(back.EtaSteps[k], backSteps[k], 1e-9) << k;
    }
    EXPECT_NEAR(out.runningHours, 6, 1e-9);
    EXPECT_EQ(out.arrivalUtc, kBase.addSecs(9 * 3600));
    EXPECT_EQ(out.meanSpeed, 15);
    EXPECT_EQ(StepTimeLocal(request.period, out.EtaSteps[1], request.zone).toString(Qt::ISODate),
              "2026-12-15T06:00:00+01:00");
}

TEST(VoyageTimes, LocalArrivalsFollowTheChangeToSummerTime)
{
    // Berlin changes to summer time on 29 March 2026 at 01 UTC (02:00 becomes 03:00).
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    VoyageRequest request = Request(NorthboundRoute({30, 30, 30}), "29/03 01:00");
    request.period.ForecastBaseTime = QDateTime(QDate(2026, 3, 28), QTime(18, 0), Qt::UTC);
    request.zone = berlin;

    const VoyageTimes times = ComputeVoyageTimes(request);
    ASSERT_EQ(times.outcome, VoyageOutcome::Computed);
    // 01:00 winter time is 00 UTC, two steps of 3 hours after the base time.
    EXPECT_EQ(times.departureUtc, QDateTime(QDate(2026, 3, 29), QTime(0, 0), Qt::UTC));
    EXPECT_NEAR(times.EtaSteps[0], 2, 1e-9);
    // Each leg takes two hours; the clocks have gone forward by the first arrival.
    const char* const local[] = {"2026-03-29T01:00:00+01:00", "2026-03-29T04:00:00+02:00",
                                 "2026-03-29T06:00:00+02:00", "2026-03-29T08:00:00+02:00"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(StepTimeLocal(request.period, times.EtaSteps[k], berlin).toString(Qt::ISODate),
                  local[k])
            << k;
    EXPECT_EQ(times.arrivalUtc.toTimeZone(berlin).toString(Qt::ISODate),
              "2026-03-29T08:00:00+02:00");

    // The way back, entered in summer time, arrives in it too.
    request.departureField = "29/03 08:00";
    const VoyageTimes later = ComputeVoyageTimes(request);
    EXPECT_EQ(later.departureUtc, QDateTime(QDate(2026, 3, 29), QTime(6, 0), Qt::UTC));
}

TEST(VoyageTimes, ArrivalModeSetsTheMeanSpeed)
{
    VoyageRequest request = Request(NorthboundRoute({30, 15, 45}), "15/12 04:00");
    request.arrivalField = "15/12 10:00";  // 90 nm in 6 hours
    const VoyageTimes times = ComputeVoyageTimes(request);
    ASSERT_EQ(times.outcome, VoyageOutcome::Computed);
    EXPECT_NEAR(times.meanSpeed, 15, 1e-9);
    EXPECT_NEAR(times.legs.legs[2].Speed, 15, 1e-9);
    EXPECT_NEAR(times.EtaSteps[3], 3, 1e-9);

    request.arrivalField = "15/12 13:00";  // 9 hours: 10 kn
    EXPECT_NEAR(ComputeVoyageTimes(request).meanSpeed, 10, 1e-9);
}

TEST(VoyageTimes, OutcomesThatStopOrMoveTheDeparture)
{
    struct Case {
        const char* name;
        const char* departure;
        std::optional<QString> arrival;
        VoyageOutcome outcome;
        const char* english;
    };
    const Case cases[] = {
        {"unreadable departure", "15/12 25:00", std::nullopt, VoyageOutcome::DepartureUnreadable,
         "Incorrect time entry, please enter correct value"},
        {"arrival before departure", "15/12 09:00", "15/12 08:00",
         VoyageOutcome::ArrivalBeforeDeparture, "Wrong arrival time!"},
        {"arrival at departure", "15/12 09:00", "15/12 09:00",
         VoyageOutcome::ArrivalBeforeDeparture, "Wrong arrival time!"},
        {"unreadable arrival", "15/12 09:00", "15/12", VoyageOutcome::ArrivalBeforeDeparture,
         "Wrong arrival time!"},
        // 16 steps of 3 hours end at 17 December 00 UTC, 01:00 local.
        {"at the end of the forecast", "17/12 01:00", std::nullopt, VoyageOutcome::BeyondForecast,
         "Data are outdated, download  new ones, or change date."},
        {"before the forecast", "14/12 20:00", std::nullopt, VoyageOutcome::DepartureMoved,
         "Date is before forecast time, value changed!"},
        {"last moment", "17/12 00:59", std::nullopt, VoyageOutcome::Computed, ""},
    };
    for (const Case& c : cases) {
        VoyageRequest request = Request(NorthboundRoute({30, 30}), c.departure);
        request.arrivalField = c.arrival;
        const VoyageTimes times = ComputeVoyageTimes(request);
        EXPECT_EQ(times.outcome, c.outcome) << c.name;
        EXPECT_EQ(OutcomeText(times.outcome, Language::English), c.english) << c.name;
    }
    EXPECT_EQ(OutcomeText(VoyageOutcome::DepartureUnreadable, Language::German),
              "Abfahrtzeit verkehrt, bitte korrigieren!");

    const VoyageTimes moved = ComputeVoyageTimes(Request(NorthboundRoute({30}), "14/12 20:00"));
    EXPECT_TRUE(HasTimes(moved.outcome));
    EXPECT_EQ(moved.departureUtc, kBase.addSecs(3 * 3600));
    EXPECT_DOUBLE_EQ(moved.EtaSteps[0], 1.0);
}

TEST(VoyageTimes, WarningsCoverDepartureToTheLastPointBeforeTheHarbour)
{
    // Legs of 2 hours from step 1: points at 1 2/3, 2 1/3, 3 steps.
    const VoyageTimes times =
        ComputeVoyageTimes(Request(NorthboundRoute({30, 30, 30}), "15/12 04:00"));
    const StepRange steps = WarningSteps(times);
    EXPECT_EQ(steps.from, 1);
    EXPECT_EQ(steps.to, 2);
}

namespace {

// A five-point route with a forecast point 10 km east of each of its three inner points.
class VoyageRowsTest : public ::testing::Test {
protected:
    VoyageRowsTest() : route(NorthboundRoute({30, 30, 30, 30})), points(kBase, 3)
    {
        for (int k = 1; k <= 3; ++k) {
            points.Add(route.RouteLat[k], kLon + 0.15);
            selected.push_back(k - 1);
        }
    }

    VoyageTimes Times(const char* departure, bool outbound, int stepHours = 3, int stepCount = 16)
    {
        VoyageRequest request = Request(route, departure, stepHours, stepCount);
        request.outbound = outbound;
        return ComputeVoyageTimes(request);
    }

    static std::vector<int> RoutePoints(const VoyageRows& rows)
    {
        std::vector<int> indexes;
        for (const VoyageRow& row : rows.rows)
            indexes.push_back(row.routePoint);
        return indexes;
    }

    CurrentRoute route;
    ForecastPoints points;
    std::vector<int> selected;
};

}  // namespace

TEST_F(VoyageRowsTest, InnerPointsInTravelOrderWithTheirNearestPoint)
{
    struct Case {
        bool outbound;
        std::vector<int> routePoints;
        std::vector<int> steps;
    };
    // From step 1, two hours a leg: arrivals at 1 2/3, 2 1/3 and 3 steps.
    const Case cases[] = {{true, {1, 2, 3}, {2, 2, 3}}, {false, {3, 2, 1}, {2, 2, 3}}};
    for (const Case& c : cases) {
        const VoyageRows rows = ComputeVoyageRows(Times("15/12 04:00", c.outbound), route,
                                                  points.list, selected, 16, Edition::NAVIRO);
        EXPECT_EQ(rows.end, RowsEnd::Complete);
        EXPECT_EQ(RoutePoints(rows), c.routePoints);
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            EXPECT_EQ(rows.rows[r].step, c.steps[r]) << r;
            EXPECT_EQ(rows.rows[r].stationIndex, rows.rows[r].routePoint - 1) << r;
        }
    }
}

TEST_F(VoyageRowsTest, ThePointWithoutForecastEndsTheTable)
{
    // Point 1 lies at the selected forecast point's latitude less a degree (111 km): points 1
    // and 2 are within 200 km of it, point 3 (222 km) is not.
    points.list.Get(0)->Lat -= 1.0;
    selected = {0};
    const VoyageRows rows = ComputeVoyageRows(Times("15/12 04:00", true), route, points.list,
                                              selected, 16, Edition::NAVIRO);
    EXPECT_EQ(rows.end, RowsEnd::NoStationNear);
    EXPECT_EQ(RoutePoints(rows), std::vector<int>({1, 2}));

    // Sailed back, point 3 comes first and ends the table at once.
    const VoyageRows back = ComputeVoyageRows(Times("15/12 04:00", false), route, points.list,
                                              selected, 16, Edition::NAVIRO);
    EXPECT_EQ(back.end, RowsEnd::NoStationNear);
    EXPECT_TRUE(back.rows.empty());
}

TEST_F(VoyageRowsTest, PointsAfterTheLastStepAreLeftOut)
{
    // Departure at step 3 of 4: points at 3 2/3, 4 1/3 and 5 steps.
    const VoyageRows rows = ComputeVoyageRows(Times("15/12 10:00", true, 3, 4), route, points.list,
                                              selected, 4, Edition::NAVIRO);
    EXPECT_EQ(rows.end, RowsEnd::NotEnoughDates);
    EXPECT_EQ(RoutePoints(rows), std::vector<int>({1, 2}));
    EXPECT_EQ(RowsEndText(rows.end, Language::English),
              "Not enough dates left, download new ones.");
    EXPECT_EQ(RowsEndText(RowsEnd::NoStationNear, Language::English), "");
}

TEST_F(VoyageRowsTest, AFirstPointBeforeTheFirstStep)
{
    // Leaving at the base time with 6-hour steps, the first point (2 hours on) rounds to step 0.
    const VoyageTimes times = Times("15/12 01:00", true, 6, 12);
    ASSERT_EQ(times.outcome, VoyageOutcome::Computed);
    const VoyageRows navi =
        ComputeVoyageRows(times, route, points.list, selected, 12, Edition::NAVIRO);
    EXPECT_EQ(navi.end, RowsEnd::BeforeFirstStep);
    EXPECT_TRUE(navi.rows.empty());
    const VoyageRows mareva =
        ComputeVoyageRows(times, route, points.list, selected, 12, Edition::MAREVA);
    EXPECT_EQ(mareva.end, RowsEnd::Complete);
    ASSERT_EQ(mareva.rows.size(), 3u);
    EXPECT_EQ(mareva.rows[0].step, 1);
    EXPECT_EQ(mareva.rows[1].step, 1);  // 4 hours: 2/3 of a step
}

TEST(NearestSelectedStation, TheClosestSelectedPointWithin200Km)
{
    ForecastPoints points(kBase, 3);
    points.Add(54.0, 12.0);  // 65 km east
    points.Add(54.0, 11.5);  // 33 km east, not selected
    points.Add(54.0, 10.0);  // 65 km west
    points.Add(56.0, 11.0);  // 222 km north
    points.Add(55.5, 11.0);  // 167 km north
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::optional<int> nearest;
    };
    const Case cases[] = {
        {"nearest of the selected", {0, 2, 4}, 0},
        {"first of equals", {2, 0}, 2},
        {"closer one selected", {0, 1}, 1},
        {"within reach", {3, 4}, 4},
        {"beyond reach", {3}, std::nullopt},
        {"none selected", {}, std::nullopt},
        {"indexes off the list", {-1, 9}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestSelectedStation(54.0, 11.0, points.list, c.selected), c.nearest) << c.name;
}
