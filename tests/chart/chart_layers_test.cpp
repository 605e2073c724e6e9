/*
 * Paints chart layers into a small image and checks them by counting pixels of known colours near
 * projected positions. The fixture sets up the projection, Paint supplies a white canvas with the
 * chart font, and At turns a latitude and longitude into the pixel to probe. Harbours, sea areas
 * and sea routes are drawn directly, stations through a ChartScene. The last tests need no
 * painting: they check which lists a scene refers to for given settings and state, and the size
 * left for the map.
 */
#include "chart/chart_layers.h"

#include <QImage>
#include <QPainter>

#include "support/image_probes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Names are found by this background colour, as counting it does not depend on the shapes of the
// letters.
const QColor kInfoBackground(255, 255, 225);

class ChartLayers : public ::testing::Test {
protected:
    // Takes west before east, but the projection wants east first, so the two are swapped in the
    // calls. A test may call it again to replace the area from SetUp.
    void Project(double north, double south, double west, double east)
    {
        const double scale = projection.FitProjection(500, 500, 500, north, south, east, west);
        projection.SetProjection((north - south) / 2, scale, north, south, east, west);
    }
    void SetUp() override { Project(56, 54, 8, 12); }

    QImage Paint(const std::function<void(QPainter&)>& draw)
    {
        QImage image(500, 500, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(ChartFont());
        draw(painter);
        // Drawing is finished before the image is handed out.
        painter.end();
        return image;
    }

    // Latitude comes first in the arguments, yet longitude gives x and latitude gives y.
    QPoint At(double lat, double lon) const
    {
        return {projection.LonToX(lon), projection.LatToY(lat)};
    }

    // Pixels of the colour within `radius` of the point.
    static int Near(const QImage& image, QPoint p, const QColor& colour, int radius = 3)
    {
        // The probe is a square, not a circle: 7 by 7 pixels for the default radius, 61 by 61 for
        // the radius of 30 used for wind barbs.
        return CountOf(image, colour,
                       QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1));
    }

    MapProjection projection;
};

void AddPlace(TStadtList& list, double lat, double lon, const QString& name, bool capital)
{
    auto place = std::make_unique<TStadt>();
    place->Lat = lat;
    place->Lon = lon;
    place->Name = name;
    place->Capitals = capital;
    // The list takes over ownership, so the pointer is empty afterwards.
    list.Add(std::move(place));
}

void AddStation(TobsList& list, double lat, double lon)
{
    auto s = std::make_unique<TStation>();
    s->Id = QStringLiteral("D1");
    s->Lat = lat;
    s->Lon = lon;
    // Values are set for step 2 alone, so a scene must use step 2 to find this wind.
    s->WindDir.Set(2, 270);
    s->WindSpeed.Set(2, 30);
    list.Add(std::move(s));
}

// Region lines with line 0 along 55 N (reaching west of the area) and line 13 along 54.5 N.
std::vector<GeoPolyline> RegionLines()
{
    // The vector has its full length because a line's index decides its sea: 0 belongs to the
    // North Sea, 13 to the Baltic. The other lines stay empty.
    std::vector<GeoPolyline> lines(kRegionLineCount);
    lines[0] = {{55.0, 7.0}, {55.0, 11.0}};
    lines[13] = {{54.5, 9.0}, {54.5, 11.0}};
    return lines;
}

}  // namespace

TEST_F(ChartLayers, HarboursInsideTheAreaWithCapitalsNamed)
{
    TStadtList harbours;
    AddPlace(harbours, 55.0, 10.0, "Marstal", false);
    AddPlace(harbours, 56.0, 9.0, "Edge", false);  // on the northern edge
    AddPlace(harbours, 54.5, 9.0, "KIEL", true);

    const QImage all = Paint([&](QPainter& p) { DrawHarbours(p, projection, harbours, false); });
    EXPECT_GT(Near(all, At(55.0, 10.0), kRed), 4);
    // A place exactly on the border counts as outside.
    EXPECT_EQ(Near(all, At(56.0, 9.0), kRed), 0);
    EXPECT_GT(Near(all, At(54.5, 9.0), kRed), 4);
    // The capital's name stands on the hint colour, to the right of and below its position.
    const QPoint kiel = At(54.5, 9.0);
    EXPECT_GT(CountOf(all, kInfoBackground, QRect(kiel, QSize(30, 12))), 20);
    EXPECT_EQ(CountOf(all, kInfoBackground, QRect(kiel - QPoint(30, 30), QSize(25, 25))), 0);
    EXPECT_EQ(CountOf(all, kInfoBackground, QRect(At(55.0, 10.0), QSize(30, 12))), 0);

    const QImage names = Paint([&](QPainter& p) { DrawHarbours(p, projection, harbours, true); });
    // With the last argument true the position marks are left out and the capital's name remains.
    EXPECT_EQ(CountOf(names, kRed), 0);
    EXPECT_GT(CountOf(names, kInfoBackground, QRect(kiel, QSize(30, 12))), 20);
}

TEST_F(ChartLayers, SeaAreaLinesOfTheChosenSeaClampedToTheArea)
{
    const std::vector<GeoPolyline> lines = RegionLines();
    const int northSeaY = At(55.0, 10).y();
    const int balticY = At(54.5, 10).y();
    const int x = At(55.0, 10).x();
    // Both lines follow a parallel and so run level across the image. Counting red in a strip one
    // pixel wide and seven high therefore measures the line's thickness, or gives 0 where it is
    // not drawn.
    const auto redAt = [&](SeaAreaLines which, int y) {
        const QImage image =
            Paint([&](QPainter& p) { DrawSeaAreaLines(p, projection, lines, which); });
        return CountOf(image, kRed, QRect(x, y - 3, 1, 7));
    };
    EXPECT_EQ(redAt(SeaAreaLines::NorthSea, northSeaY), 2);  // 2 pixels wide
    EXPECT_EQ(redAt(SeaAreaLines::NorthSea, balticY), 0);
    EXPECT_EQ(redAt(SeaAreaLines::Baltic, northSeaY), 0);
    EXPECT_EQ(redAt(SeaAreaLines::Baltic, balticY), 2);
    EXPECT_EQ(redAt(SeaAreaLines::All, northSeaY), 2);
    EXPECT_EQ(redAt(SeaAreaLines::All, balticY), 2);
    EXPECT_EQ(redAt(SeaAreaLines::None, northSeaY), 0);

    // The point west of the area is drawn on the western border.
    const QImage image =
        Paint([&](QPainter& p) { DrawSeaAreaLines(p, projection, lines, SeaAreaLines::All); });
    const int westX = projection.LonToX(8.0);
    EXPECT_GT(CountOf(image, kRed, QRect(westX, northSeaY - 2, 2, 5)), 0);
    // The strip stops one column short of the border, as a line two pixels wide may reach into
    // that column.
    EXPECT_EQ(CountOf(image, kRed, QRect(0, northSeaY - 2, westX - 1, 5)), 0);
}

TEST_F(ChartLayers, SeaRoutesWithArrowsAndJunctions)
{
    // The wider area takes in the routes from 4 E and the junction near 53.8 N, which the default
    // area would leave out.
    Project(56, 52, 3, 12);
    std::vector<GeoPolyline> routes(kSeaRouteCount);
    routes[0] = {{55.5, 4.0}, {55.5, 6.0}, {55.5, 11.0}};  // arrow on the segment to point 2
    routes[2] = {{55.0, 4.0}, {55.0, 6.0}, {55.0, 12.5}};  // point 2 lies outside: no arrow
    routes[4] = {{54.5, 4.0}, {54.5, 11.0}};               // a route without arrow
    const QImage image = Paint([&](QPainter& p) { DrawSeaRoutes(p, projection, routes); });

    // Route 0 runs east: the triangle's tip lies 8 pixels ahead of the middle, its base 5
    // pixels behind, 4 pixels to either side.
    const int y0 = At(55.5, 0).y();
    // The arrow stands halfway between points 1 and 2 of the route, counted from 0.
    const int mid = (At(55.5, 6.0).x() + At(55.5, 11.0).x()) / 2;
    EXPECT_TRUE(IsColour(image, mid + 6, y0, kFuchsia));
    EXPECT_TRUE(IsColour(image, mid - 4, y0 - 3, kFuchsia));
    EXPECT_TRUE(IsColour(image, mid - 4, y0 + 3, kFuchsia));
    // Six pixels to the side is beyond the base's half width of 4. The next probe is past the tip
    // at 8 pixels and 2 pixels off the line, because the route itself runs on there.
    EXPECT_FALSE(IsColour(image, mid - 4, y0 - 6, kFuchsia));
    EXPECT_FALSE(IsColour(image, mid + 10, y0 - 2, kFuchsia));

    // Counts across a level route: 1 means the bare line, while an arrow's middle would give about
    // five pixels.
    const auto column = [&](int x, double lat) {
        return CountOf(image, kFuchsia, QRect(x, At(lat, 0).y() - 6, 1, 13));
    };
    const int mid4 = (At(54.5, 4.0).x() + At(54.5, 11.0).x()) / 2;
    EXPECT_EQ(column(mid4, 54.5), 1);
    // Route 2 ends at its last point inside the area.
    EXPECT_EQ(column(At(55.0, 5.0).x(), 55.0), 1);
    // 8 E lies on the segment from 6 E to 12.5 E. As its end is outside, the whole segment is
    // dropped and not cut at the border, unlike the sea area lines, whose points are clamped.
    EXPECT_EQ(column(At(55.0, 8.0).x(), 55.0), 0);

    // A circle of 5 pixels around the junction at 53.786 N 6.358 E.
    const QPoint junction = At(53.786, 6.358);
    // The probe finds the outline on the right-hand side, and the one after it shows that the
    // circle is not filled.
    EXPECT_GT(CountOf(image, kFuchsia, QRect(junction.x() + 4, junction.y() - 1, 3, 3)), 0);
    EXPECT_FALSE(IsColour(image, junction.x(), junction.y(), kFuchsia));
}

TEST_F(ChartLayers, StationPlotsOfTheShownOrMarkedStations)
{
    TobsList stations;
    AddStation(stations, 55.5, 9.0);
    AddStation(stations, 54.5, 11.0);
    ChartScene scene;
    // The scene holds a pointer to the list, which therefore has to outlive it.
    scene.stations = &stations;
    scene.step = 2;
    // Entries are indexes into the station list, so this shows the second station.
    scene.shownStations = {1};
    // Barbs of 30 kt are teal.
    const auto teal = [&](const QImage& image, int i) {
        const TStation& s = *stations.Get(i);
        return Near(image, At(s.Lat, s.Lon), kTeal, 30);
    };

    QImage image = Paint([&](QPainter& p) { DrawChartLayers(p, projection, scene); });
    EXPECT_EQ(teal(image, 0), 0);
    EXPECT_GT(teal(image, 1), 10);

    // Marked-only mode overrides the shown list: station 0 appears although it is not listed
    // there, and station 1 disappears although it is.
    scene.markedOnly = true;
    scene.markedStation = 0;
    image = Paint([&](QPainter& p) { DrawChartLayers(p, projection, scene); });
    EXPECT_GT(teal(image, 0), 10);
    EXPECT_EQ(teal(image, 1), 0);
}

TEST_F(ChartLayers, DrawChartPutsTheLayersOverTheBackground)
{
    TobsList stations;
    AddStation(stations, 55.0, 10.0);
    QImage background(500, 500, QImage::Format_RGB32);
    background.fill(QColor(200, 200, 200));
    ChartScene scene;
    scene.stations = &stations;
    scene.step = 2;
    scene.shownStations = {0};
    const QImage image = Paint([&](QPainter& p) { DrawChart(p, background, projection, scene); });
    // The image has 500 × 500 = 250000 pixels, so the layers may cover fewer than 10000 of them,
    // and a background left white would fail.
    EXPECT_GT(CountOf(image, QColor(200, 200, 200)), 240000);
    EXPECT_GT(Near(image, At(55.0, 10.0), kTeal, 30), 10);
}

TEST(ChartScene, OverlaysFromTheSettingsAndTheListsRead)
{
    AppState state;
    Settings settings;
    AddPlace(state.HarbourList, 55, 10, "Kiel", false);
    // Resizing makes lists of empty lines; for the scene it is enough that the lists are not
    // empty.
    state.SeaRouteLines.resize(kSeaRouteCount);
    state.RegionLines.resize(kRegionLineCount);
    settings.Staedte = true;
    settings.Seewege = true;
    settings.RegionIV = true;
    settings.FFUnit = 2;
    state.ForecastMode = true;

    ChartScene scene = ChartSceneOf(state, settings);
    // Addresses are compared: the scene refers to the lists inside the state and does not copy
    // them.
    EXPECT_EQ(scene.stations, &state.ForecastList);
    EXPECT_EQ(scene.harbours, &state.HarbourList);
    EXPECT_EQ(scene.seaRouteLines, nullptr);  // sea routes and areas belong to SUPPLA
    EXPECT_EQ(scene.regionLines, nullptr);
    EXPECT_EQ(scene.symbols.FFUnit, 2);
    EXPECT_FALSE(scene.symbols.observationsShown);

    state.edition = Edition::SUPPLA;
    state.ForecastMode = false;
    scene = ChartSceneOf(state, settings);
    EXPECT_EQ(scene.stations, &state.ObservationList);
    EXPECT_TRUE(scene.symbols.observationsShown);
    EXPECT_EQ(scene.seaRouteLines, &state.SeaRouteLines);
    EXPECT_EQ(scene.regionLines, &state.RegionLines);
    EXPECT_EQ(scene.seaAreaLines, SeaAreaLines::All);

    // Switched off, or without the lists, the overlays stay off.
    settings.Staedte = false;
    state.SeaRouteLines.clear();
    scene = ChartSceneOf(state, settings);
    EXPECT_EQ(scene.harbours, nullptr);
    EXPECT_EQ(scene.seaRouteLines, nullptr);
}

TEST(ChartScene, MapSizeLeavesTheBarsAndAMargin)
{
    // The width loses 40 pixels, 1024 to 984, and the height loses the 48 passed in, 748 to 700.
    EXPECT_EQ(MapSizeOf(QSize(1024, 748), 48), QSize(984, 700));
}
