/*
 * Exercises a route drawn by clicks: RouteSketch collects waypoints in pixels, TakePositions turns
 * them into the degrees of a CurrentRoute, and Place goes the other way. Start has to come before
 * Add, which refuses clicks too close to the last waypoint and otherwise returns the leg just
 * drawn. The fixture supplies the projection these steps share and the list of stations from which
 * routes are named. Further tests cover the departure time, its text and the painted sketch.
 */
#include "chart/route_editing.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A chart of 500 x 500 pixels over the western Baltic.
class RouteEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Map height and client height are equal here, so no bars lie above the map. The 1.0
        // passed to SetProjection is half of the 2 degrees of latitude and has to change with
        // them.
        const double scale = projection.FitProjection(500, 500, 500, 56, 54, 12, 8);
        projection.SetProjection(1.0, scale, 56, 54, 12, 8);
    }

    // Places a station by pixel, so that tests can state its distance from a click directly in
    // pixels.
    void AddStation(const QString& name, QPoint at)
    {
        auto s = std::make_unique<TStation>();
        s->Name = name;
        s->Lon = projection.XToLon(at.x());
        s->Lat = projection.YToLat(at.y());
        stations.Add(std::move(s));
    }

    MapProjection projection;
    TobsList stations;
};

}  // namespace

TEST_F(RouteEditing, EveryClickIsDrawnButOnlyTwelveWaypointsBecomeTheRoute)
{
    RouteSketch sketch;
    sketch.Start({20, 20});
    // The clicks zigzag between y = 20 and y = 40: a step of 7 pixels in x alone would be too near
    // the last waypoint to be accepted.
    for (int i = 1; i < 60; ++i)
        ASSERT_TRUE(sketch.Add({20 + 7 * i, 20 + 20 * (i % 2)}, projection)) << i;
    // The start counts as well, 1 + 59 clicks. The stored pixels stop at kMaxRoutePixels, while
    // last still follows the final click.
    EXPECT_EQ(sketch.drawn, 60);
    EXPECT_EQ(int(sketch.pixels.size()), kMaxRoutePixels);
    EXPECT_EQ(sketch.last, QPoint(20 + 7 * 59, 40));

    CurrentRoute route;
    TakePositions(sketch, projection, route);
    EXPECT_EQ(route.PointCount, 12);
    // Index 11 is the twelfth and last waypoint taken, from the click with i = 11 at x = 97.
    EXPECT_NEAR(route.RouteLon[11], projection.XToLon(20 + 7 * 11), 1e-9);
    EXPECT_EQ(route.RouteLat[12 - 1] != 0.0, true);
}

TEST_F(RouteEditing, AClickNearTheLastWaypointAddsNone)
{
    // Nearness is judged in x and y separately, from the start at (100, 100): (116, 116) is 16
    // away in each and refused, although the diagonal is about 22.6. A distance of 17 in one
    // direction is enough.
    const struct {
        QPoint click;
        bool added;
    } cases[] = {{{116, 116}, false}, {{84, 84}, false}, {{117, 100}, true}, {{100, 83}, true}};
    for (const auto& c : cases) {
        RouteSketch sketch;
        sketch.Start({100, 100});
        EXPECT_EQ(sketch.Add(c.click, projection).has_value(), c.added)
            << c.click.x() << "," << c.click.y();
        EXPECT_EQ(int(sketch.pixels.size()), c.added ? 2 : 1);
    }
}

TEST_F(RouteEditing, LegsAreMeasuredInNauticalMilesAlongTheirCourse)
{
    RouteSketch sketch;
    sketch.Start({100, 300});
    // Due east, then due north, one degree of latitude being 60 nautical miles.
    const QPoint east(projection.LonToX(projection.XToLon(100) + 1.0), 300);
    const std::optional<DrawnLeg> first = sketch.Add(east, projection);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->course, 90.0, 1.0);
    const double lat = projection.YToLat(300);
    const QPoint north(east.x(), projection.LatToY(lat + 0.5));
    const std::optional<DrawnLeg> second = sketch.Add(north, projection);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->course, 0.0, 1.0);
    EXPECT_NEAR(second->nauticalMiles, 30.0, 0.5);
    // The total grows with each accepted leg and is kept unrounded; only the texts round it.
    EXPECT_NEAR(sketch.totalMiles, first->nauticalMiles + second->nauticalMiles, 1e-9);
    EXPECT_EQ(LegStatusText(*second), QString("30 nm Dir: 0"));
    EXPECT_EQ(RouteSoFarText(sketch.totalMiles, 3).endsWith(" nm (3)"), true);
}

TEST_F(RouteEditing, APressGrabsTheFirstWaypointWithinFourPixels)
{
    RouteSketch sketch;
    sketch.Start({100, 100});
    sketch.Add({200, 100}, projection);
    sketch.Add({203, 103}, projection);  // within 16 pixels: not added
    sketch.Add({300, 100}, projection);
    ASSERT_EQ(sketch.pixels.size(), 3u);
    // Waypoint 1 is at (200, 100), 5 pixels away. Had the refused click at (203, 103) been stored,
    // this press would have grabbed it.
    EXPECT_FALSE(sketch.Grab({205, 100}));
    EXPECT_TRUE(sketch.Grab({204, 96}));
    EXPECT_EQ(sketch.grabbed, 1);
    // Moves the waypoint that the successful Grab before it selected.
    sketch.MoveGrabbed({210, 150});
    EXPECT_EQ(sketch.pixels[1], QPoint(210, 150));
}

TEST_F(RouteEditing, PositionsAndPixelsGoBackAndForth)
{
    CurrentRoute route;
    route.PointCount = 3;
    route.RouteLat = {54.5, 55.0, 55.5};
    route.RouteLon = {9.0, 10.5, 11.0};
    RouteSketch sketch;
    sketch.Place(route, projection);
    ASSERT_EQ(sketch.pixels.size(), 3u);
    EXPECT_EQ(sketch.last, sketch.pixels.back());
    CurrentRoute back;
    TakePositions(sketch, projection, back);
    EXPECT_EQ(back.PointCount, 3);
    for (int i = 0; i < 3; ++i) {
        // The way through whole pixels costs precision: 500 pixels over 4 degrees make a pixel
        // 0.008 degrees of longitude.
        EXPECT_NEAR(back.RouteLat[i], route.RouteLat[i], 0.01) << i;
        EXPECT_NEAR(back.RouteLon[i], route.RouteLon[i], 0.01) << i;
    }
}

TEST_F(RouteEditing, ARouteIsNamedAfterTheForecastPointsAtItsEnds)
{
    AddStation("Kiel Leuchtturm", {100, 100});
    AddStation("Fehmarnbelt", {300, 300});
    const struct {
        Edition edition;
        QPoint first;
        QPoint last;
        const char* from;
        const char* to;
        // Four characters from each end: MAREVA takes the first four, "Kiel" and "Fehm", while
        // NAVIRO and VELIRA start at the third, giving "el L" and "hmar".
        const char* route;
    } cases[] = {
        {Edition::MAREVA, {102, 98}, {301, 303}, "Kiel Leuchtturm", "Fehmarnbelt", "KielFehm"},
        {Edition::NAVIRO, {102, 98}, {301, 303}, "Kiel Leuchtturm", "Fehmarnbelt", "el Lhmar"},
        {Edition::VELIRA, {100, 100}, {100, 100}, "Kiel Leuchtturm", "Kiel Leuchtturm", "el Lel L"},
        {Edition::MAREVA, {102, 98}, {450, 20}, "Kiel Leuchtturm", "Ende", "KielEnde"},
        {Edition::SUPPLA, {450, 450}, {450, 20}, "Start", "Ende", "StarEnde"},
    };
    for (const auto& c : cases) {
        // An end without a station near it, such as (450, 20), is called Start or Ende, and that
        // word supplies its four characters too.
        const RouteNames names =
            NameRouteFromPoints(c.first, c.last, stations, projection, 1, c.edition);
        EXPECT_EQ(names.from, QString(c.from));
        EXPECT_EQ(names.to, QString(c.to));
        EXPECT_EQ(names.route, QString(c.route));
    }
}

TEST(RouteDeparture, TheSpinnerKeepsTheDepartureWithinTheForecast)
{
    const QDateTime first(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);
    const QDateTime last = first.addSecs(33 * 3600);
    // The two limits behave differently: an hour past the last one goes round to the first, 33 + 1
    // giving 0, but an hour before the first stays there, 0 - 1 giving 0. The last hour itself can
    // be reached, 32 + 1 giving 33.
    const struct {
        int startHour;
        int hours;
        int expectedHour;
    } cases[] = {{5, 1, 6}, {5, -1, 4}, {0, -1, 0}, {33, 1, 0}, {32, 1, 33}};
    for (const auto& c : cases)
        EXPECT_EQ(SpinDeparture(first.addSecs(c.startHour * 3600), c.hours, first, last),
                  first.addSecs(c.expectedHour * 3600))
            << c.startHour << " " << c.hours;
}

TEST(RouteDeparture, TheFieldShowsTheWeekdayInTheLanguage)
{
    const QDateTime base(QDate(2026, 12, 16), QTime(7, 0), Qt::UTC);
    EXPECT_EQ(DepartureText(base, Language::German), QString("Mi 16/12 07"));
    EXPECT_EQ(DepartureText(base, Language::English), QString("Wed 16/12 07"));
}

TEST_F(RouteEditing, TheSketchIsDrawnWithMarkersOnlyWhereTheRouteArrives)
{
    RouteSketch sketch;
    sketch.Start({100, 100});
    sketch.Add({300, 100}, projection);
    sketch.state = RouteState::Complete;
    const auto draw = [&](const std::vector<bool>& arrived) {
        QImage image(500, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawRouteSketch(painter, sketch, projection, arrived, std::nullopt);
        // Painting has to be finished before the image is handed out.
        painter.end();
        return image;
    };
    const QRgb lime = qRgb(0, 255, 0);
    // An empty list of arrivals marks both waypoints; once a list is given, an entry of false
    // leaves its waypoint without the lime marker. (200, 100) lies on the leg between them.
    QImage all = draw({});
    EXPECT_EQ(all.pixel(100, 100), lime);
    EXPECT_EQ(all.pixel(300, 100), lime);
    EXPECT_EQ(all.pixel(200, 100), qRgb(0, 0, 0));
    QImage firstOnly = draw({true, false});
    EXPECT_EQ(firstOnly.pixel(100, 100), lime);
    EXPECT_NE(firstOnly.pixel(302, 102), lime);
}
