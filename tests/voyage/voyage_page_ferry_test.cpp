/*
 * Builds the voyage sheet of a ferry from a straight northbound route and checks its rows, texts,
 * warnings and messages. The fixture holds the voyage, the sheet context and the forecast points,
 * and SetRoute adds the route together with one forecast point for each of its points. A test then
 * changes one thing, such as the direction, a position or a gust, and calls FerryVoyageSheet.
 */
#include "voyage/voyage_page_ferry.h"

#include "ferry/forecast_points.h"
#include "support/qt_printers.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
constexpr int kStepHours = 3;

// A ferry running north at 15 kt along 10° E, its points half a degree (30 nm, two hours)
// apart, a forecast point on each; it leaves at 04:00 Berlin time (03 UTC, step 1).
class FerrySheet : public ::testing::Test {
protected:
    FerrySheet() : points(kBase, kStepHours)
    {
        voyage.ship.Name = QStringLiteral("Nordlicht");
        voyage.ship.Speed = 15;
        voyage.ship.Waves_h = 4.0;
        voyage.ship.Wind_ff = 7;
        VoyageRequest& request = voyage.request;
        request.outbound = true;
        request.shipSpeed = 15;
        request.departureField = QStringLiteral("15/12 04:00");
        request.year = 2026;
        // Base time, step length and step count are given here and again in the context below; the
        // two must agree.
        request.period = {kBase, kStepHours, 16};
        request.zone = QTimeZone("Europe/Berlin");
        context.edition = Edition::NAVIRO;
        context.language = Language::English;
        // The context keeps a pointer to this list, so the list has to stay at its address while
        // sheets are built.
        context.forecastList = &points.list;
        context.forecastBaseTime = kBase;
        context.steps = {kStepHours, 16};
    }

    // Appends to the forecast list and to the selection. A second call in one test therefore needs
    // both emptied first.
    void SetRoute(int pointCount)
    {
        CurrentRoute& route = voyage.request.route;
        route.RouteName = QStringLiteral("Nordlinie");
        route.FromName = QStringLiteral("Kiel");
        route.ToName = QStringLiteral("Oslo");
        route.PointCount = pointCount;
        for (int k = 0; k < pointCount; ++k) {
            route.RouteLat[size_t(k)] = 54.0 + 0.5 * k;
            route.RouteLon[size_t(k)] = 10.0;
            TStation& station = points.Add(route.RouteLat[size_t(k)], 10.0);
            for (int t = 1; t <= 16; ++t) {
                // The wind differs from point to point, 10 kt at point 0 and 13 kt at point 3, so
                // a row shows which point it was taken from. The swell of -99 stands for a missing
                // value.
                station.WindSpeed.Set(t, 10 + k);
                station.SwellHeight.Set(t, -99);
            }
            // The selection holds list indices counted from 0, so the point just added is Count()
            // - 1.
            context.selected.push_back(points.list.Count() - 1);
        }
    }

    FerrySheetVoyage voyage;
    SheetContext context;
    ForecastPoints points;
};

TEST_F(FerrySheet, RowsArePointsBetweenTheHarboursInLocalTime)
{
    // The two harbours get no row, so 5 points give 3 rows and 12 give 10.
    const struct {
        int points;
        size_t rows;
    } cases[] = {{5, 3}, {12, 10}};
    for (const auto& c : cases) {
        // Assigning a new list empties it in place, and the pointer in the context stays valid.
        points.list = TobsList();
        context.selected.clear();
        SetRoute(c.points);
        const VoyageSheet sheet = FerryVoyageSheet(voyage, context);
        ASSERT_TRUE(sheet.page) << c.points;
        const VoyagePage& page = *sheet.page;
        EXPECT_TRUE(sheet.messages.isEmpty());
        EXPECT_EQ(page.body, VoyageBody::Ferry);
        EXPECT_EQ(page.pointCount, c.points);
        EXPECT_EQ(page.shipName, "Nordlicht");
        EXPECT_EQ(page.departure.toString(Qt::ISODate), "2026-12-15T04:00:00+01:00");
        ASSERT_EQ(page.rows.size(), c.rows) << c.points;
        // Row i belongs to route point i + 1. The first row is at 54.5° N with 11 kt of wind and
        // is reached two hours after departure, at 06:00 local time.
        for (size_t i = 0; i < page.rows.size(); ++i) {
            const SheetRow& row = page.rows[i];
            EXPECT_EQ(row.number, int(i) + 1);
            EXPECT_DOUBLE_EQ(row.lat, 54.0 + 0.5 * double(i + 1));
            // A leg of half a degree is a little short of 30 nm on the flat earth.
            EXPECT_NEAR(double(page.departure.secsTo(row.time)), double(i + 1) * 2 * 3600, 60) << i;
            // One hour ahead of UTC, Berlin's winter time.
            EXPECT_EQ(row.time.offsetFromUtc(), 3600);
            EXPECT_DOUBLE_EQ(row.windSpeed, 10 + double(i + 1));
            EXPECT_LT(row.swellHeight, 0);  // missing stays missing
        }
        EXPECT_FALSE(page.endsAfterRows);
    }
}

TEST_F(FerrySheet, TheWayBackListsThePointsBackwards)
{
    SetRoute(5);
    voyage.request.outbound = false;
    const VoyageSheet sheet = FerryVoyageSheet(voyage, context);
    ASSERT_TRUE(sheet.page);
    ASSERT_EQ(sheet.page->rows.size(), 3u);
    EXPECT_EQ(sheet.page->fromName, "Oslo");
    EXPECT_EQ(sheet.page->arrivalName, "Kiel");
    // Going back, the first row is point 3 (55.5° N) and the last is point 1 (54.5° N), though the
    // route itself is stored unchanged.
    EXPECT_DOUBLE_EQ(sheet.page->rows[0].lat, 55.5);
    EXPECT_DOUBLE_EQ(sheet.page->rows[2].lat, 54.5);
}

TEST_F(FerrySheet, APointWithoutForecastNearEndsTableAndPage)
{
    // The route is moved after its forecast points were added, so the forecast for point 2 stays
    // at 55° N. Point 1 keeps its row, and nothing after it is listed.
    SetRoute(6);
    // Point 2 lies far north of every forecast point.
    voyage.request.route.RouteLat[2] = 60.0;
    const VoyageSheet sheet = FerryVoyageSheet(voyage, context);
    ASSERT_TRUE(sheet.page);
    EXPECT_EQ(sheet.page->rows.size(), 1u);
    EXPECT_TRUE(sheet.page->endsAfterRows);
}

TEST_F(FerrySheet, ADepartureThatCannotBeReadGivesNoPage)
{
    SetRoute(5);
    // Hour 25 does not exist. The answer is one message and no page, not a page with a guessed
    // time.
    voyage.request.departureField = QStringLiteral("15/12 25:00");
    const VoyageSheet sheet = FerryVoyageSheet(voyage, context);
    EXPECT_FALSE(sheet.page);
    EXPECT_EQ(sheet.messages,
              QStringList{QStringLiteral("Incorrect time entry, please enter correct value")});
}

TEST_F(FerrySheet, WarningsAreTheShipsOwn)
{
    SetRoute(5);
    // 31 kt gusts are above the ship's force 7 (30 kt) at step 2, within the voyage.
    points.list.Get(2)->Gust.Set(2, 31);
    const VoyageSheet sheet = FerryVoyageSheet(voyage, context);
    ASSERT_TRUE(sheet.page);
    EXPECT_EQ(sheet.page->warnings, QStringList{"Risk of gusts up to 7-8 Bft (16 m/s)"});
    EXPECT_FALSE(sheet.page->trend.isEmpty());
}

}  // namespace
