/*
 * Checks how a pixel position is matched to the nearest station on the chart. At() turns pixels
 * into longitudes and latitudes with the fixture's projection, so the tests can reason in pixel
 * distances while FindStationAt works from the stations' coordinates. The result is a list index,
 * or -1 when no station is close enough.
 */
#include "chart/station_hit.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class StationHit : public ::testing::Test {
protected:
    void SetUp() override
    {
        const double scale = projection.FitProjection(500, 500, 500, 56, 54, 12, 8);
        projection.SetProjection(1.0, scale, 56, 54, 12, 8);
    }

    // Stations standing on the given pixels, in list order.
    TobsList At(const std::vector<std::pair<int, int>>& pixels)
    {
        TobsList list;
        for (const auto& [x, y] : pixels) {
            auto s = std::make_unique<TStation>();
            s->Lon = projection.XToLon(x);
            s->Lat = projection.YToLat(y);
            // The distances in the tests hold only if each position comes back from degrees to the
            // same whole pixel.
            EXPECT_EQ(projection.LonToX(s->Lon), x);
            EXPECT_EQ(projection.LatToY(s->Lat), y);
            list.Add(std::move(s));
        }
        return list;
    }

    MapProjection projection;
};

}  // namespace

TEST_F(StationHit, NearestWithinTheRadiusWins)
{
    // From (200, 200) the stations are 6, 3 and about 71 pixels away, so index 1 wins although
    // index 0 is also in reach.
    const TobsList list = At({{206, 200}, {203, 200}, {150, 150}});
    EXPECT_EQ(FindStationAt(list, projection, 200, 200, 1), 1);
    EXPECT_EQ(FindStationAt(list, projection, 151, 151, 1), 2);
    EXPECT_EQ(FindStationAt(list, projection, 400, 400, 1), -1);
    EXPECT_EQ(FindStationAt(TobsList(), projection, 200, 200, 1), -1);
}

TEST_F(StationHit, EqualDistancesGoToTheFirstInTheList)
{
    EXPECT_EQ(FindStationAt(At({{205, 200}, {195, 200}}), projection, 200, 200, 1), 0);
    EXPECT_EQ(FindStationAt(At({{195, 200}, {205, 200}}), projection, 200, 200, 1), 0);
    // 4.24 and 4.0 pixels are both 4 whole pixels away.
    EXPECT_EQ(FindStationAt(At({{203, 203}, {204, 200}}), projection, 200, 200, 1), 0);
}

TEST_F(StationHit, RadiusGrowsWithTheZoom)
{
    // At zoom 1 a distance of 9 pixels is a hit and 10 is not; zoom 2 brings 10 into reach.
    const TobsList nine = At({{209, 200}});
    const TobsList ten = At({{210, 200}});
    EXPECT_EQ(FindStationAt(nine, projection, 200, 200, 1), 0);
    EXPECT_EQ(FindStationAt(ten, projection, 200, 200, 1), -1);
    EXPECT_EQ(FindStationAt(ten, projection, 200, 200, 2), 0);
}
