/*
 * Checks the conversion between degrees and map pixels in both directions. FitProjection takes the
 * map's size and the edges of an area and returns a scale; SetProjection then needs that scale,
 * half the area's height in degrees and the same edges before LonToX, LatToY and their inverses
 * are used. ZoomFactor needs no projection: it compares two areas.
 */
#include "chart/projection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

TEST(Projection, AnAreaIsCentredInTheMapBetweenItsMargins)
{
    // Client height 748 with 48 pixels of bars: a map of 700 x 984 pixels from x = 10.
    const struct {
        const char* what;
        double north, south, east, west;
    } cases[] = {
        {"wide, limited by the width", 65.0, 47.5, 30.5, -15.0},
        {"tall, limited by the height", 60.0, 50.0, 5.0, 3.0},
        {"the coastal area", 58.5, 53.0, 17.0, 3.0},
        {"square in degrees", 56.0, 54.0, 12.0, 10.0},
    };
    for (const auto& c : cases) {
        MapProjection p;
        const double scale = p.FitProjection(700, 984, 748, c.north, c.south, c.east, c.west);
        ASSERT_GT(scale, 0) << c.what;
        p.SetProjection((c.north - c.south) * 0.5, scale, c.north, c.south, c.east, c.west);
        // The margins are measured from the map's own edges, y = 48 to 748 and x = 10 to 994, so a
        // negative one means that the area sticks out of the map.
        const int top = p.LatToY(c.north) - 48;
        const int bottom = 748 - p.LatToY(c.south);
        const int left = p.LonToX(c.west) - 10;
        const int right = 994 - p.LonToX(c.east);
        EXPECT_GE(std::min({top, bottom, left, right}), 0) << c.what;
        EXPECT_NEAR(top, bottom, 1) << c.what;
        EXPECT_NEAR(left, right, 1) << c.what;
        // One direction fills the map.
        EXPECT_LE(std::min(top + bottom, left + right), 2) << c.what;
    }
}

TEST(Projection, TheDefaultAreaFillsTheWidth)
{
    MapProjection p;
    const double scale = p.FitProjection(700, 984, 748, 65.0, 47.5, 30.5, -15.0);
    // Read before SetProjection: the left edge must already be in place after the fit alone.
    EXPECT_EQ(p.X0, 10);
    p.SetProjection((65.0 - 47.5) * 0.5, scale, 65.0, 47.5, 30.5, -15.0);
    EXPECT_EQ(p.LonToX(-15), 10);
    EXPECT_EQ(p.LonToX(30.5), 994);
}

TEST(Projection, InverseReturnsWithinOnePixel)
{
    MapProjection p;
    const double scale = p.FitProjection(700, 984, 748, 65.0, 47.5, 30.5, -15.0);
    p.SetProjection(8.75, scale, 65.0, 47.5, 30.5, -15.0);
    // With 984 pixels over 45.5 degrees, one pixel is about 0.046 degrees of longitude.
    const double degreesPerPixelX = 1 / p.KLon;
    for (double lon : {-15.0, -3.3, 0.0, 10.15, 30.5}) {
        const int x = p.LonToX(lon);
        EXPECT_NEAR(p.XToLon(x), lon, degreesPerPixelX) << lon;
        // Degrees lose up to a pixel on the way, but a whole pixel has to come back exactly.
        EXPECT_EQ(p.LonToX(p.XToLon(x)), x);
    }
    for (double lat : {47.5, 54.5, 60.0, 64.99}) {
        const int y = p.LatToY(lat);
        // The height of a pixel in degrees is measured at the pixel itself; y grows southwards
        // while the latitude falls, hence the absolute value.
        const double degreesPerPixelY = std::fabs(p.YToLat(y + 1) - p.YToLat(y));
        EXPECT_NEAR(p.YToLat(y), lat, degreesPerPixelY) << lat;
    }
}

TEST(Projection, AnAreaWithoutExtentDoesNotFit)
{
    MapProjection p;
    // A return of 0 is the sign for an area that cannot be fitted, first without height, then
    // without width.
    EXPECT_EQ(p.FitProjection(700, 984, 748, 54.0, 54.0, 10.0, 9.0), 0.0);
    EXPECT_EQ(p.FitProjection(700, 984, 748, 55.0, 54.0, 10.0, 10.0), 0.0);
}

TEST(Projection, ZoomFactorGrowsAsTheAreaShrinks)
{
    // The whole area comes first, then the part shown, each as north, south, east, west.
    EXPECT_EQ(ZoomFactor(65, 47.5, 30.5, -15, 65, 47.5, 30.5, -15), 1);
    // A quarter of the width and of the height: 4 times closer.
    EXPECT_EQ(ZoomFactor(60, 50, 20, 0, 52.5, 50, 5, 0), 4);
    EXPECT_EQ(ZoomFactor(60, 50, 20, 0, 55, 55, 5, 0), 1);  // no area: no zoom
}
