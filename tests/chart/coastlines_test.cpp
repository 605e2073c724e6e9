/*
 * Draws small hand-made coastlines into white pictures and probes single pixels to see which lines
 * appeared. Most tests encode blocks into the map files' byte format in memory, parse them back
 * and draw them through a projection, so the expected pixel follows from a longitude and latitude.
 * The name passed along with the data matters, because it decides whether drawing may stop at a
 * block north of the area. The last tests use real files in a temporary folder and check missing
 * maps and the cached background.
 */
#include "chart/coastlines.h"
#include "chart/chart_background.h"
#include "map_file_writer.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Degrees 54..56 N, 9..12 E on a 600 x 600 picture.
MapProjection TestProjection(double north = 56, double south = 54, double east = 12,
                             double west = 9)
{
    MapProjection p;
    // The scale comes from the fit and has to be handed on to SetProjection together with half the
    // latitude span, which is 1.0 for 54..56 N.
    const double scale = p.FitProjection(600, 600, 600, north, south, east, west);
    p.SetProjection((north - south) * 0.5, scale, north, south, east, west);
    return p;
}

QImage Draw(const MapData& map, const QString& name, const MapProjection& p)
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A solid red pen one pixel wide leaves pure red pixels, which IsRed and RedPixels compare
    // exactly.
    DrawCoastlines(map, name, painter, p, QPen(Qt::red, 1));
    return image;
}

MapData MapOf(const std::vector<MapBlock>& blocks)
{
    // Going through the encoder and the parser gives the drawing the same index and record layout
    // as maps read from disk.
    const MapFileBytes bytes = EncodeMapFiles(blocks);
    return ParseMapFiles(bytes.index, bytes.points);
}

bool IsRed(const QImage& image, int x, int y)
{
    return IsColour(image, x, y, Qt::red);
}

int RedPixels(const QImage& image)
{
    return CountOf(image, Qt::red);
}

}  // namespace

TEST(Coastlines, ABlockLeavingTheAreaIsDrawnAsSeparateLines)
{
    const MapProjection p = TestProjection();
    // Along 55 N from 9.5 E out of the area at 12.5 E... and back in at 9.8 E on 54.5 N.
    const MapData map = MapOf(
        {{54,
          9,
          {{9.5, 55.0}, {11.5, 55.0}, {12.5, 55.0}, {12.5, 54.5}, {11.5, 54.5}, {9.8, 54.5}}}});
    const QImage image = Draw(map, "seemap", p);
    const int y55 = p.LatToY(55.0);
    const int y545 = p.LatToY(54.5);
    EXPECT_TRUE(IsRed(image, p.LonToX(10.5), y55));
    EXPECT_TRUE(IsRed(image, p.LonToX(10.5), y545));
    // No line joins the last point inside (11.5, 55) with the first one back (11.5, 54.5).
    const int x = p.LonToX(11.5);
    // A joining line would run down the column of 11.5 E, so the row halfway between the two
    // parallels must be free of red.
    EXPECT_FALSE(IsRed(image, x, (y55 + y545) / 2));
    EXPECT_FALSE(IsRed(image, x + 5, (y55 + y545) / 2));
}

TEST(Coastlines, PointsTakeTheirHeightFromTheStoredMeridionalParts)
{
    const MapProjection p = TestProjection();
    MapFileBytes bytes = EncodeMapFiles({{55, 10, {{10.0, 55.0}, {11.0, 55.0}}}});
    // Store the parts of 55.5 N for both points while their latitude says 55 N.
    bytes.points = EncodeMapPoint(10.0, 55.0, MeridionalParts(55.5)) +
                   EncodeMapPoint(11.0, 55.0, MeridionalParts(55.5));
    const QImage image = Draw(ParseMapFiles(bytes.index, bytes.points), "seemap", p);
    EXPECT_TRUE(IsRed(image, p.LonToX(10.5), p.LatToY(55.5)));
    EXPECT_FALSE(IsRed(image, p.LonToX(10.5), p.LatToY(55.0)));
}

TEST(Coastlines, SortedMapsStopNorthOfTheAreaOthersReadOn)
{
    const MapProjection p = TestProjection();
    // A block far north first, then one inside: out of latitude order.
    const std::vector<MapBlock> blocks{{70, 10, {{10.0, 70.0}, {11.0, 70.0}}},
                                       {55, 10, {{10.0, 55.0}, {11.0, 55.0}}}};
    const MapData map = MapOf(blocks);
    const int x = p.LonToX(10.5);
    const int y = p.LatToY(55.0);
    // The label 70 lies north of the area but within its longitudes, which ends the reading of a
    // sorted map before the visible block at 55 is reached.
    EXPECT_FALSE(IsRed(Draw(map, "seemap", p), x, y));
    EXPECT_TRUE(IsRed(Draw(map, "mapnord", p), x, y));
    EXPECT_TRUE(IsRed(Draw(map, "/opt/charts/mapmean", p), x, y));
    // Only the file name counts: a directory named "nord" changes nothing.
    EXPECT_FALSE(IsRed(Draw(map, "/home/nordsee/seemap", p), x, y));
}

TEST(Coastlines, AWestEdgeBelowOneWidensTheBlockFilterByADegree)
{
    // A block labelled one degree west of the points it holds.
    const MapData map = MapOf({{54, -1, {{0.4, 54.5}, {0.9, 54.5}}}});
    // The arguments run north, south, east, west. The west edge 0.2 is cut to 0 and lowered by
    // one, so a block labelled -1 is still read.
    const MapProjection nearGreenwich = TestProjection(55, 54, 2, 0.2);
    EXPECT_GT(RedPixels(Draw(map, "seemap", nearGreenwich)), 50);
    // With the west edge at 1.2 the block's label lies outside the filter.
    const MapData east = MapOf({{54, 0, {{1.4, 54.5}, {1.9, 54.5}}}});
    EXPECT_EQ(RedPixels(Draw(east, "seemap", TestProjection(55, 54, 3, 1.2))), 0);
}

TEST(Coastlines, DrawingStopsAtABlockTheFormatCannotHold)
{
    const MapProjection p = TestProjection();
    std::vector<LonLat> longLine;
    // With 230 points the line exceeds the block limit. It runs from 9.5 to 11.79 E, so it would
    // cross the probed 10.5 E if it were drawn.
    for (int i = 0; i < 230; ++i)
        longLine.push_back({9.5 + i * 0.01, 54.8});
    MapFileBytes bytes = EncodeMapFiles({{54, 9, {{9.5, 55.5}, {11.5, 55.5}}},
                                         {54, 9, longLine},
                                         {54, 9, {{9.5, 54.2}, {11.5, 54.2}}}});
    const MapData map = ParseMapFiles(bytes.index, bytes.points);
    const QImage image = Draw(map, "seemap", p);
    EXPECT_TRUE(IsRed(image, p.LonToX(10.5), p.LatToY(55.5)));
    EXPECT_FALSE(IsRed(image, p.LonToX(10.5), p.LatToY(54.8)));
    // This last block is well formed and inside the area; it stays undrawn because reading ended
    // at the block before it.
    EXPECT_FALSE(IsRed(image, p.LonToX(10.5), p.LatToY(54.2)));
}

TEST(Coastlines, MissingFilesDrawNothing)
{
    QTemporaryDir dir;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawCoastlines(dir.filePath("seemap"), painter, TestProjection(), QPen(Qt::red));
    painter.end();
    EXPECT_EQ(RedPixels(image), 0);
    // The failed drawing above must not leave an entry behind that would pass for a loaded map.
    EXPECT_EQ(CachedMapFiles(dir.filePath("seemap")), nullptr);
}

TEST(ChartBackground, RedrawsOnlyWhenStaleAndWidensACollapsedArea)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("seemap");
    ASSERT_TRUE(WriteMapFiles(base, EncodeMapFiles({{54, 9, {{9.5, 55.0}, {11.5, 55.0}}}})));
    BackgroundStyle style;
    style.mapBase = base;
    style.coastPen = QPen(Qt::red);
    style.gridSetting = 0;  // drawn as 0.5 degree crosses
    ChartBackground background;
    // Here west comes before east, the other way round from TestProjection.
    GeoArea area{56, 54, 9, 12};
    const QImage first = background.Update({600, 600}, {600, 600}, 600, area, style);
    EXPECT_FALSE(background.IsStale());
    EXPECT_GT(RedPixels(first), 100);

    GeoArea elsewhere{60, 58, 0, 3};
    // The new area is ignored and the old picture returned, since Update redraws only after
    // MarkStale; whoever changes the area has to mark the background first.
    EXPECT_EQ(background.Update({600, 600}, {600, 600}, 600, elsewhere, style), first);
    background.MarkStale();
    EXPECT_NE(background.Update({600, 600}, {600, 600}, 600, elsewhere, style), first);

    // Update writes the widened edges back into the caller's area, which is why the checks below
    // read this variable. Without a height and a width there would be no span to fit a scale to.
    GeoArea collapsed{55, 55, 10, 10};
    background.MarkStale();
    background.Update({600, 600}, {600, 600}, 600, collapsed, style);
    EXPECT_GT(collapsed.north, collapsed.south);
    EXPECT_GT(collapsed.east, collapsed.west);
    EXPECT_GT(background.Projection().Scale, 0);
}
