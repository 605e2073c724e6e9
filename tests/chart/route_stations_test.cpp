#include "chart/route_stations.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The chart of 50-60 N, 0-20 E on a map of 984 x 768 pixels.
MapProjection Chart()
{
    MapProjection projection;
    const double scale = projection.FitProjection(768, 984, 768, 60, 50, 20, 0);
    projection.SetProjection(5, scale, 60, 50, 20, 0);
    return projection;
}

class LegStations : public ::testing::Test {
protected:
    // A forecast point drawn at the pixel.
    void AddAt(int x, int y)
    {
        auto s = std::make_unique<TStation>();
        s->Lon = projection.XToLon(x);
        s->Lat = projection.YToLat(y);
        ASSERT_EQ(projection.LonToX(s->Lon), x);
        ASSERT_EQ(projection.LatToY(s->Lat), y);
        list.Add(std::move(s));
    }

    std::vector<int> Indexes(const std::vector<LegCandidate>& candidates)
    {
        std::vector<int> indexes;
        for (const LegCandidate& c : candidates)
            indexes.push_back(c.index);
        return indexes;
    }

    std::vector<int> Chosen()
    {
        std::vector<int> indexes;
        for (const ChosenStation& c : choice.Entries())
            indexes.push_back(c.index);
        return indexes;
    }

    MapProjection projection = Chart();
    TobsList list;
    StationChoice choice;
};

TEST_F(LegStations, AlongTheLegAndAroundItsEndNearestFirst)
{
    // A leg of 200 pixels from (100, 300) to (300, 300): the tolerance is 200.
    AddAt(200, 350);  // 0: above the leg, 50 across
    AddAt(350, 300);  // 1: beyond the end, 50 from it
    AddAt(200, 550);  // 2: 250 across: too far
    AddAt(150, 310);  // 3: 10 across
    AddAt(50, 300);   // 4: before the start, 250 from the end: too far
    AddAt(480, 480);  // 5: 180 from the end in x and y, 255 away
    AddAt(700, 700);  // 6: far off
    const std::vector<LegCandidate> found = FindStationsAlongLeg(
        {100, 300}, {300, 300}, list, projection, 1, Edition::MAREVA, 12.4, choice);
    EXPECT_EQ(Indexes(found), std::vector<int>({3, 0, 1, 5}));
    EXPECT_DOUBLE_EQ(found[0].distance, 10);
    EXPECT_DOUBLE_EQ(found[2].distance, 50);
    EXPECT_DOUBLE_EQ(found[3].distance, 255);  // rounded from 254.6
    EXPECT_EQ(Chosen(), std::vector<int>({3, 0, 1, 5}));
    for (const ChosenStation& c : choice.Entries())
        EXPECT_EQ(c.value, 12);  // the leg's miles, rounded
}

TEST_F(LegStations, SteepLegsAreSearchedAcrossX)
{
    // From (300, 100) down to (320, 500): y is the major axis; the line has x = 305 at y = 200.
    AddAt(405, 200);  // 100 across
    AddAt(300, 50);   // above the start: outside the leg's extent, 450 from its end
    AddAt(700, 300);  // 390 across, within the tolerance of 400.5; 380 from the end in x
    const std::vector<LegCandidate> found = FindStationsAlongLeg(
        {300, 100}, {320, 500}, list, projection, 1, Edition::MAREVA, 20, choice);
    ASSERT_EQ(Indexes(found), std::vector<int>({0, 2}));
    EXPECT_DOUBLE_EQ(found[0].distance, 100);
    EXPECT_DOUBLE_EQ(found[1].distance, 390);
}

TEST_F(LegStations, ZoomWidensTheSearchExceptInTheEditionsWithFixedCharts)
{
    // 300 across a leg of 200 pixels: found only when the tolerance is doubled by the zoom.
    AddAt(200, 600);
    const struct {
        Edition edition;
        int zoom;
        bool found;
    } cases[] = {
        {Edition::MAREVA, 1, false}, {Edition::MAREVA, 2, true},   {Edition::LITORA, 2, true},
        {Edition::EXPLORA, 2, true}, {Edition::NAVIRO, 2, false},  {Edition::SUPPLA, 2, false},
        {Edition::VELIRA, 2, false}, {Edition::ZONARIS, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EditionName(c.edition).toStdString() + " zoom " + std::to_string(c.zoom));
        choice.Clear();
        const auto found = FindStationsAlongLeg({100, 300}, {300, 300}, list, projection, c.zoom,
                                                c.edition, 10, choice);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u);
        EXPECT_EQ(choice.Entries().size(), c.found ? 1u : 0u);
    }
}

TEST_F(LegStations, FiveChosenPerLegWhileTheChoiceHoldsFewerThan39)
{
    // Eight points along the leg, the nearest last in the list.
    for (int i = 0; i < 8; ++i)
        AddAt(120 + 20 * i, 300 + 8 - i);
    FindStationsAlongLeg({100, 300}, {300, 300}, list, projection, 1, Edition::MAREVA, 5, choice);
    EXPECT_EQ(Chosen(), std::vector<int>({7, 6, 5, 4, 3}));

    // Points already chosen count among the five; the choice stops at 39.
    for (int i = 100; choice.Entries().size() < 37; ++i)
        choice.Add(i, 0);
    FindStationsAlongLeg({100, 300}, {300, 300}, list, projection, 1, Edition::MAREVA, 5, choice);
    EXPECT_EQ(choice.Entries().size(), 37u);
    choice.Clear();
    for (int i = 100; choice.Entries().size() < 37; ++i)
        choice.Add(i, 0);
    FindStationsAlongLeg({100, 300}, {300, 300}, list, projection, 1, Edition::MAREVA, 5, choice);
    ASSERT_EQ(choice.Entries().size(), 39u);
    EXPECT_EQ(choice.Entries()[37].index, 7);
    EXPECT_EQ(choice.Entries()[38].index, 6);
}

TEST_F(LegStations, AtMost150CandidatesAndNothingOnAnEmptyList)
{
    StationChoice none;
    EXPECT_TRUE(
        FindStationsAlongLeg({100, 300}, {300, 300}, list, projection, 1, Edition::MAREVA, 5, none)
            .empty());
    EXPECT_TRUE(none.Entries().empty());
    for (int i = 0; i < 200; ++i)
        AddAt(100 + i, 300 + i % 7);
    const auto found = FindStationsAlongLeg({100, 300}, {300, 300}, list, projection, 1,
                                            Edition::MAREVA, 5, choice);
    EXPECT_EQ(found.size(), size_t(kMaxLegCandidates));
    EXPECT_EQ(choice.Entries().size(), 5u);
    // A leg of no length finds the points on its one pixel.
    StationChoice point;
    const auto onPoint = FindStationsAlongLeg({100, 300}, {100, 300}, list, projection, 1,
                                              Edition::MAREVA, 0, point);
    EXPECT_EQ(Indexes(onPoint), std::vector<int>({0}));
}

}  // namespace
