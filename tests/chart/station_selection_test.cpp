#include "chart/station_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A 9 x 9 degree area: every cell is one degree, centred on whole degrees counted from the
// north-east corner (9 N, 9 E).
const GeoArea kArea{9.0, 0.0, 0.0, 9.0};

TobsList Stations(const std::vector<std::pair<double, double>>& latLons)
{
    TobsList list;
    for (const auto& [lat, lon] : latLons) {
        auto s = std::make_unique<TStation>();
        s->Lat = lat;
        s->Lon = lon;
        list.Add(std::move(s));
    }
    return list;
}

// n stations in the cell around (lat, lon).
std::vector<std::pair<double, double>> Cluster(double lat, double lon, int n)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(lat + 0.01 * i, lon);
    return points;
}

const RandomIndex kFirst = [](int) { return 0; };
const RandomIndex kLast = [](int count) { return count - 1; };

}  // namespace

TEST(StationSelection, KeepsTheShareOfACell)
{
    struct Case {
        int k, density, kept;
    } cases[] = {
        {5, 1, 1}, {1, 1, 1}, {20, 10, 20}, {10, 5, 5},
        {4, 3, 2}, {3, 3, 1}, {0, 10, 0},   {7, 10, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StationsKept(c.k, c.density), c.kept) << c.k << " at " << c.density;
}

TEST(StationSelection, ShowsEveryStationInsideAtFullDensityInCellOrder)
{
    // Near the western and southern edges, in the middle and at the north-east corner.
    const TobsList list = Stations({{8.8, 0.2}, {0.2, 8.8}, {5.0, 5.0}, {8.8, 8.8}, {0.0, 0.0}});
    // Columns from the east, rows from the north within a column.
    EXPECT_EQ(SelectStations(list, kArea, 10, kFirst), (std::vector<int>{3, 1, 2, 0, 4}));
}

TEST(StationSelection, NeverShowsStationsOnTheEasternOrNorthernEdgeOrOutside)
{
    const TobsList list =
        Stations({{5.0, 9.0}, {9.0, 5.0}, {5.0, -0.1}, {-0.1, 5.0}, {5.0, 9.5}, {4.0, 4.0}});
    EXPECT_EQ(SelectStations(list, kArea, 10, kFirst), (std::vector<int>{5}));
}

TEST(StationSelection, ThinsEachCellByDroppingRandomPositions)
{
    TobsList five = Stations(Cluster(4.0, 4.0, 5));
    // Density 1 keeps one of five; which one follows the generator's choices.
    EXPECT_EQ(SelectStations(five, kArea, 1, kFirst), (std::vector<int>{4}));
    EXPECT_EQ(SelectStations(five, kArea, 1, kLast), (std::vector<int>{0}));
    // Density 5 keeps three; dropping the first position twice closes the gap each time.
    EXPECT_EQ(SelectStations(five, kArea, 5, kFirst), (std::vector<int>{2, 3, 4}));

    // A lone station stays at the lowest density.
    const TobsList one = Stations({{4.0, 4.0}});
    EXPECT_EQ(SelectStations(one, kArea, 1, kFirst), (std::vector<int>{0}));
}

TEST(StationSelection, SeededThinningRepeatsAndStaysInTheCell)
{
    const TobsList list = Stations(Cluster(4.0, 4.0, 12));
    const std::vector<int> first = SelectStations(list, kArea, 3, SeededRandomIndex(7));
    EXPECT_EQ(first, SelectStations(list, kArea, 3, SeededRandomIndex(7)));
    ASSERT_EQ(first.size(), 4u);  // round(3.6 + 0.45)
    for (size_t i = 1; i < first.size(); ++i)
        EXPECT_LT(first[i - 1], first[i]) << "the kept stations keep their list order";
}

TEST(StationSelection, CellsHoldTwentyAndTheChartAtMost801)
{
    const TobsList crowded = Stations(Cluster(4.0, 4.0, 25));
    const std::vector<int> shown = SelectStations(crowded, kArea, 10, kFirst);
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.back(), 19);

    std::vector<std::pair<double, double>> everywhere;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const auto cell = Cluster(8.6 - row, 8.6 - column, 20);
            everywhere.insert(everywhere.end(), cell.begin(), cell.end());
        }
    }
    EXPECT_EQ(SelectStations(Stations(everywhere), kArea, 10, kFirst).size(), 801u);
}

TEST(StationSelection, KeepApartDropsThoseTooNearAStationKeptBefore)
{
    MapProjection projection;
    const double scale = projection.FitProjection(500, 500, 500, 9.0, 0.0, 9.0, 0.0);
    projection.SetProjection(4.5, scale, 9.0, 0.0, 9.0, 0.0);
    const int degree = projection.LonToX(1.0) - projection.LonToX(0.0);
    ASSERT_GT(degree, 20);
    // Along 4.5 N: 0.5 and 1.7 E stand half a degree from a kept station; 1.2 and 2.5 E more
    // than a degree. North of the first: 0.6 degrees is too near, 1.5 degrees far enough.
    const TobsList list = Stations(
        {{4.5, 0.2}, {4.5, 0.7}, {4.5, 1.4}, {4.5, 1.9}, {4.5, 2.7}, {5.1, 0.2}, {6.0, 0.2}});
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(KeepApart(all, list, projection, degree), (std::vector<int>{0, 2, 4, 6}));
    // Which of two neighbours stays follows the order of the shown list.
    EXPECT_EQ(KeepApart({1, 0}, list, projection, degree), (std::vector<int>{1}));
    EXPECT_EQ(KeepApart(all, list, projection, 1), all);
}

TEST(StationSelection, MoreStationsButton)
{
    EXPECT_EQ(MoreStations(3, false), 4);
    EXPECT_EQ(MoreStations(3, true), 10);
    EXPECT_EQ(MoreStations(10, false), 10);
    EXPECT_EQ(MoreStations(10, true), 10);
}

TEST(StationSelection, FewerStationsStepsDownUntilTheCountDrops)
{
    struct Case {
        const char* name;
        int density;
        bool right;
        int dropsBelow;  // densities below this show fewer stations
        std::vector<int> selections;
        int result;
    } cases[] = {
        {"drops at once", 10, false, 10, {9}, 9},
        {"few stations: two steps a round", 10, false, 4, {9, 7, 5, 3}, 3},
        {"never drops", 10, false, 0, {9, 7, 5, 3, 1}, 1},
        {"from 3, the extra step is selected too", 3, false, 0, {2, 1}, 1},
        {"right button", 10, true, 10, {1}, 1},
        {"already 1", 1, false, 0, {1}, 1},
    };
    for (const Case& c : cases) {
        std::vector<int> selections;
        const auto selectAt = [&](int density) {
            selections.push_back(density);
            return density < c.dropsBelow ? 5 : 8;
        };
        EXPECT_EQ(FewerStations(c.density, c.right, 8, selectAt), c.result) << c.name;
        EXPECT_EQ(selections, c.selections) << c.name;
    }
}

TEST(StationSelection, UnsetDensityFollowsTheEdition)
{
    struct Case {
        Edition edition;
        int density, start;
    } cases[] = {
        {Edition::LITORA, 0, 10}, {Edition::NAVIRO, 0, 10}, {Edition::VELIRA, 0, 10},
        {Edition::MAREVA, 0, 1},  {Edition::SUPPLA, 0, 1},  {Edition::ZONARIS, 0, 1},
        {Edition::EXPLORA, 0, 1}, {Edition::MAREVA, 4, 4},  {Edition::LITORA, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DensityAtStart(c.density, c.edition), c.start)
            << EditionName(c.edition).toStdString();
}

TEST(StationSelection, CountTextOfTheStatusBarNamesReportsOrForecastPoints)
{
    EXPECT_EQ(StationCountText(12, false, Language::English), QStringLiteral("  12 Observations"));
    EXPECT_EQ(StationCountText(0, false, Language::German), QStringLiteral("  0 Meldungen"));
    EXPECT_EQ(StationCountText(336, true, Language::English),
              QStringLiteral("  336 forecast points"));
    EXPECT_EQ(StationCountText(336, true, Language::German),
              QStringLiteral("  336 Vorhersagepunkte"));
}
