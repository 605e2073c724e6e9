/*
 * Builds the voyage sheet of a charted route from arrival times and leg weather that are already
 * computed, and checks where the table ends and which messages, warnings and trend go with it. The
 * fixture describes a complete voyage of eight points with one forecast point. Each test spoils or
 * varies one part of it before calling RouteVoyageSheet. Arrival times are counted in forecast
 * steps from the base time, while the slots of a forecast point count from 1.
 */
#include "voyage/voyage_page_route.h"

#include "ferry/forecast_points.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kBase(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC);
constexpr int kStepHours = 3;

// An 8-point route leaving at 06 UTC (2 steps after the base time, slot 3) with legs of 20 nm at 10
// kt, as the chart computes it: every waypoint reached two hours after the one before.
class RouteSheet : public ::testing::Test {
protected:
    RouteSheet() : points(kBase, kStepHours)
    {
        voyage.route.RouteName = QStringLiteral("Skagerrak");
        voyage.route.FromName = QStringLiteral("Hirtshals");
        voyage.route.ToName = QStringLiteral("Kristiansand");
        voyage.route.PointCount = 8;
        voyage.route.Departure = kBase.addSecs(6 * 3600);
        for (int k = 0; k < 8; ++k) {
            voyage.route.RouteLat[size_t(k)] = 57.6 + 0.06 * k;
            voyage.route.RouteLon[size_t(k)] = 9.9 - 0.2 * k;
            // Leg k is the stretch that ends at point k. Nothing leads to point 0, hence its speed
            // of 0 and distance of -1.
            TStrecke& leg = voyage.weather.legs[size_t(k)];
            leg.Eta = QStringLiteral("arrival");
            leg.Speed = k == 0 ? 0 : 10;
            leg.Distance = k == 0 ? -1 : 20;
            // Wind and current grow by one per point, so a row filled from the wrong leg is
            // noticed.
            leg.WindSpeed = 20 + k;
            leg.WindDir = 250;
            leg.CurrentSpeed = k;
            leg.CurrentDir = 90;
            // Two hours are two thirds of a step. Point 3 is reached at 2 + 2 = 4 steps, 12 UTC,
            // and point 7 at about 6.67 steps, 20 UTC.
            voyage.weather.EtaSteps[size_t(k)] = 2 + k * 2.0 / kStepHours;
        }
        voyage.lastIndex = 7;
        voyage.shipName = QStringLiteral("Seeschwalbe");
        voyage.thresholds = {5.0, 34.0};
        points.Add(58.0, 9.0);
        context.edition = Edition::MAREVA;
        context.language = Language::English;
        context.forecastList = &points.list;
        // Index of the single forecast point added above; it provides the gusts for the warnings.
        context.selected = {0};
        context.forecastBaseTime = kBase;
        context.steps = {kStepHours, 16};
        context.compiledAt = kBase.addSecs(5 * 3600);
    }

    // For tests that expect a page. Without one the failure is recorded and an empty page
    // returned, so the caller never reads an empty optional.
    VoyagePage Page()
    {
        const VoyageSheet sheet = RouteVoyageSheet(voyage, context);
        EXPECT_TRUE(sheet.page.has_value());
        return sheet.page.value_or(VoyagePage());
    }

    ForecastPoints points;
    RouteSheetVoyage voyage;
    SheetContext context;
};

TEST_F(RouteSheet, EveryPointIsARowWithItsTimeWeatherAndLeg)
{
    const VoyagePage page = Page();
    ASSERT_EQ(page.rows.size(), 8u);
    EXPECT_EQ(page.pointCount, 8);
    EXPECT_EQ(page.body, VoyageBody::Route);
    EXPECT_EQ(page.arrivalName, "Kristiansand");
    EXPECT_EQ(page.departure, kBase.addSecs(6 * 3600));
    EXPECT_EQ(page.arrival, kBase.addSecs(20 * 3600));
    // Seven legs of 20 nm make 140 nm, and over the 14 hours from 06 to 20 UTC that is a mean of
    // 10 kt.
    EXPECT_DOUBLE_EQ(page.distanceNm, 140);
    EXPECT_DOUBLE_EQ(page.meanSpeedKt, 10);
    for (int r = 0; r < 8; ++r) {
        const SheetRow& row = page.rows[size_t(r)];
        EXPECT_EQ(row.number, r);
        EXPECT_EQ(row.time, kBase.addSecs((6 + 2 * r) * 3600)) << r;
        EXPECT_DOUBLE_EQ(row.windSpeed, 20 + r);
        EXPECT_DOUBLE_EQ(row.currentSpeed, r);
        EXPECT_DOUBLE_EQ(row.lat, 57.6 + 0.06 * r);
        // The starting point has no leg behind it, so its trip cells stay empty.
        EXPECT_EQ(row.trip.has_value(), r > 0) << r;
    }
}

// The table ends before the first leg without a speed, an arrival or a later time.
TEST_F(RouteSheet, RowsEndAtTheFirstLegThatWasNotSailed)
{
    // The row count equals the faulty leg's number, since rows 0 to leg - 1 remain. The "earlier
    // time" case sets leg 4 to step 1, before the 4 steps of point 3.
    const struct {
        const char* fault;
        int leg;
        size_t rows;
    } cases[] = {{"no speed", 5, 5}, {"no arrival", 6, 6}, {"earlier time", 4, 4}};
    for (const auto& c : cases) {
        // Works on a copy, so that the faults do not add up from case to case.
        RouteSheetVoyage broken = voyage;
        TStrecke& leg = broken.weather.legs[size_t(c.leg)];
        if (QByteArray(c.fault) == "no speed")
            leg.Speed = 0;
        else if (QByteArray(c.fault) == "no arrival")
            leg.Eta.clear();
        else
            broken.weather.EtaSteps[size_t(c.leg)] = 1.0;
        const VoyageSheet sheet = RouteVoyageSheet(broken, context);
        ASSERT_TRUE(sheet.page) << c.fault;
        EXPECT_EQ(sheet.page->rows.size(), c.rows) << c.fault;
        EXPECT_EQ(sheet.page->pointCount, int(c.rows)) << c.fault;
        // The destination is no longer reached, so the last listed point takes its place: with 5
        // rows that is "Waypoint 4".
        EXPECT_EQ(sheet.page->arrivalName, QStringLiteral("Waypoint %1").arg(c.rows - 1))
            << c.fault;
        // A route cut short by its legs gives no message, unlike one that runs out of forecast
        // steps.
        EXPECT_TRUE(sheet.messages.isEmpty()) << c.fault;
    }
}

TEST_F(RouteSheet, DepartureBeyondTheForecastStopsThePage)
{
    // 16 steps are numbered 0 to 15 from the base time, so 16.0 is the first value past the end.
    voyage.weather.EtaSteps[0] = 16.0;
    const VoyageSheet sheet = RouteVoyageSheet(voyage, context);
    EXPECT_FALSE(sheet.page);
    EXPECT_EQ(
        sheet.messages,
        QStringList{QStringLiteral("Data are outdated, download  new ones, or change date.")});
}

TEST_F(RouteSheet, DepartureBeforeTheForecastMovesToTheFirstStep)
{
    // Half a step, or 90 minutes, before the base time. The departure moves to step 1, 03 UTC, and
    // not to the base time itself. Point 1 at 08 UTC is still later, so the table goes on.
    voyage.weather.EtaSteps[0] = -0.5;
    const VoyageSheet sheet = RouteVoyageSheet(voyage, context);
    ASSERT_TRUE(sheet.page);
    EXPECT_EQ(sheet.messages,
              QStringList{QStringLiteral("Date is before forecast time, value changed!")});
    EXPECT_EQ(sheet.page->departure, kBase.addSecs(kStepHours * 3600));
    EXPECT_EQ(sheet.page->rows.front().time, kBase.addSecs(kStepHours * 3600));
}

// With five forecast steps (00 to 12 UTC) the point reached at 14 UTC, nearest to 15 UTC, has
// no weather: the table and the page end before it.
TEST_F(RouteSheet, ARowBeyondTheLastStepEndsTheTable)
{
    // The steps are now 0 to 4. Point 3 at exactly 4 still has weather; point 4 at about 4.67
    // rounds to 5 and has none, which leaves rows 0 to 3.
    context.steps.count = 5;
    const VoyageSheet sheet = RouteVoyageSheet(voyage, context);
    ASSERT_TRUE(sheet.page);
    EXPECT_EQ(sheet.page->rows.size(), 4u);
    EXPECT_TRUE(sheet.page->endsAfterRows);
    EXPECT_EQ(sheet.messages,
              QStringList{QStringLiteral("Not enough dates left, download new ones.")});
}

// The warnings look at the slots the rows cover: 3 (06 UTC) to 8 (21 UTC).
TEST_F(RouteSheet, WarningsCoverTheStepsOfTheVoyage)
{
    // Slots 4 and 7 lie within the voyage and must warn; slot 12 lies after the arrival and must
    // not. The 40 kt set below are the 21 m/s of the text.
    const struct {
        int gustStep;
        QStringList warnings;
    } cases[] = {
        {4, {"Risk of gusts up to 8-9 Bft (21 m/s)"}},
        {7, {"Risk of gusts up to 8-9 Bft (21 m/s)"}},
        {12, {}},
    };
    for (const auto& c : cases) {
        // Writes all 16 slots each time, which also clears the gust of the case before.
        for (int t = 1; t <= 16; ++t)
            points.list.Get(0)->Gust.Set(t, t == c.gustStep ? 40 : 0);
        EXPECT_EQ(Page().warnings, c.warnings) << c.gustStep;
    }
}

TEST_F(RouteSheet, TrendOnlyInSupplaAndExplora)
{
    const struct {
        Edition edition;
        bool trend;
    } cases[] = {{Edition::MAREVA, false},
                 {Edition::SUPPLA, true},
                 {Edition::EXPLORA, true},
                 {Edition::LITORA, false}};
    for (const auto& c : cases) {
        // The voyage stays the same, so a difference in the trend can come from the edition alone.
        context.edition = c.edition;
        EXPECT_EQ(!Page().trend.isEmpty(), c.trend) << int(c.edition);
    }
}

}  // namespace
