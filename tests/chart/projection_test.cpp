#include "chart/projection.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Projection, FitOfTheDefaultAreaGivesTheWorkedFigures)
{
    MapProjection p;
    // Client height 748 with 48 pixels of bars: a map of 700 x 984 pixels.
    const double scale = p.FitProjection(700, 984, 748, 65.0, 47.5, 30.5, -15.0);
    EXPECT_NEAR(scale, 5091.46, 0.01);
    EXPECT_EQ(p.X0, 10);
    EXPECT_EQ(p.Y0, 645);
    p.SetProjection((65.0 - 47.5) * 0.5, scale, 65.0, 47.5, 30.5, -15.0);
    EXPECT_EQ(p.LonToX(-15), 10);
    EXPECT_EQ(p.LonToX(30.5), 993);
    EXPECT_EQ(p.LatToY(47.5), 645);
    EXPECT_EQ(p.LatToY(65), -51);
}

TEST(Projection, TallAreaIsLimitedByTheHeightAndMovedIn)
{
    MapProjection p;
    const double scale = p.FitProjection(700, 984, 748, 60.0, 50.0, 5.0, 3.0);
    ASSERT_GT(scale, 0);
    p.SetProjection(5.0, scale, 60.0, 50.0, 5.0, 3.0);
    EXPECT_EQ(p.Y0, 700);
    EXPECT_EQ(p.LatToY(50.0), 700);
    EXPECT_NEAR(p.LatToY(60.0), 0, 1);
    // The narrow area is moved in from the western edge and stays on the map.
    EXPECT_GT(p.X0, 400);
    EXPECT_LT(p.LonToX(5.0), 984);
}

TEST(Projection, InverseReturnsWithinOnePixel)
{
    MapProjection p;
    const double scale = p.FitProjection(700, 984, 748, 65.0, 47.5, 30.5, -15.0);
    p.SetProjection(8.75, scale, 65.0, 47.5, 30.5, -15.0);
    const double degreesPerPixelX = 1 / p.KLon;
    for (double lon : {-15.0, -3.3, 0.0, 10.15, 30.5}) {
        const int x = p.LonToX(lon);
        EXPECT_NEAR(p.XToLon(x), lon, degreesPerPixelX) << lon;
        EXPECT_EQ(p.LonToX(p.XToLon(x)), x);
    }
    for (double lat : {47.5, 54.5, 60.0, 64.99}) {
        const int y = p.LatToY(lat);
        const double degreesPerPixelY = std::fabs(p.YToLat(y + 1) - p.YToLat(y));
        EXPECT_NEAR(p.YToLat(y), lat, degreesPerPixelY) << lat;
    }
}

TEST(Projection, AnAreaWithoutExtentDoesNotFit)
{
    MapProjection p;
    EXPECT_EQ(p.FitProjection(700, 984, 748, 54.0, 54.0, 10.0, 9.0), 0.0);
    EXPECT_EQ(p.FitProjection(700, 984, 748, 55.0, 54.0, 10.0, 10.0), 0.0);
}

TEST(Projection, ZoomFactorGrowsAsTheAreaShrinks)
{
    EXPECT_EQ(ZoomFactor(65, 47.5, 30.5, -15, 65, 47.5, 30.5, -15), 1);
    // A quarter of the width and of the height: 4 times closer.
    EXPECT_EQ(ZoomFactor(60, 50, 20, 0, 52.5, 50, 5, 0), 4);
    EXPECT_EQ(ZoomFactor(60, 50, 20, 0, 55, 55, 5, 0), 1);  // no area: no zoom
}
