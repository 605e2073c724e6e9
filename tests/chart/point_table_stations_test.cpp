/*
 * Checks which stations the point table offers and which one it opens with. A test fills
 * PointTableSources with station indices, list pointers and mode flags, and
 * ChoosePointTableStations returns the stations as pointers together with the current one. Route
 * stations are taken in route mode or for an active Litora selection, otherwise the first selected
 * station, and failing that the point that was opened.
 */
#include "chart/point_table_stations.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace {

// Forecast and observation lists of four stations each; an observation's name tells the
// station it was made at.
struct Lists {
    TobsList forecasts;
    TobsList observations;
    TStation opened;

    Lists()
    {
        // Both lists are filled in the same order, so one index means the same place in each.
        for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"}) {
            auto forecast = std::make_unique<TStation>();
            forecast->Name = QString::fromLatin1(name);
            forecasts.Add(std::move(forecast));
            auto observation = std::make_unique<TStation>();
            observation->Name = QString::fromLatin1(name) + QStringLiteral(" obs");
            observations.Add(std::move(observation));
        }
        opened.Name = QStringLiteral("Opened");
    }

    // The sources only point to the lists, so this object must outlive them. The mode flags keep
    // their defaults, which the tests rely on: without a change the forecast list is used.
    PointTableSources Sources(std::span<const int> route, std::span<const int> selected) const
    {
        PointTableSources sources;
        sources.routeStations.assign(route.begin(), route.end());
        sources.selectedStations.assign(selected.begin(), selected.end());
        sources.forecastList = &forecasts;
        sources.observationList = &observations;
        return sources;
    }
};

QStringList Names(const PointTableStations& stations)
{
    QStringList names;
    for (const TStation* s : stations.items)
        names << s->Name;
    return names;
}

// Entries are indices from 0: 2 is Charlie and 0 is Alpha. The 9 is skipped, while -1 ends the
// route, so Delta at 3 is not reached.
const std::array<int, 5> kRoute{2, 0, 9, -1, 3};  // 9 lies beyond the list
const std::array<int, 2> kSelected{1, 2};

}  // namespace

TEST(PointTableStations, RouteStationsUpToTheFirstEmptyEntry)
{
    const Lists lists;
    PointTableSources sources = lists.Sources(kRoute, kSelected);
    sources.routeMode = true;
    const PointTableStations stations = ChoosePointTableStations(sources, &lists.opened);
    EXPECT_EQ(Names(stations), (QStringList{"Charlie", "Alpha"}));
    EXPECT_EQ(stations.current->Name, QStringLiteral("Charlie"));
}

// The items come from the observation list, but the current station is the forecast at the same
// index. It is therefore not one of the items.
TEST(PointTableStations, RouteModeShowsObservationsButStartsWithTheForecast)
{
    const Lists lists;
    PointTableSources sources = lists.Sources(kRoute, kSelected);
    sources.routeMode = true;
    sources.forecastMode = false;
    const PointTableStations stations = ChoosePointTableStations(sources, &lists.opened);
    EXPECT_EQ(Names(stations), (QStringList{"Charlie obs", "Alpha obs"}));
    EXPECT_EQ(stations.current->Name, QStringLiteral("Charlie"));
}

// Uses the route without routeMode being set. Unlike route mode, the current station here comes
// from the same list as the items.
TEST(PointTableStations, LitoraSelectionTakesTheRouteStationsOfItsMode)
{
    const Lists lists;
    PointTableSources sources = lists.Sources(kRoute, kSelected);
    sources.litoraSelectionActive = true;
    sources.forecastMode = false;
    const PointTableStations stations = ChoosePointTableStations(sources, &lists.opened);
    EXPECT_EQ(Names(stations), (QStringList{"Charlie obs", "Alpha obs"}));
    EXPECT_EQ(stations.current->Name, QStringLiteral("Charlie obs"));
}

TEST(PointTableStations, AtMostTwentyRouteStations)
{
    const Lists lists;
    std::array<int, 30> route;
    // Thirty valid entries for the same station: repeats are kept, and only the limit shortens the
    // result to 20.
    route.fill(1);
    PointTableSources sources = lists.Sources(route, {});
    sources.routeMode = true;
    EXPECT_EQ(ChoosePointTableStations(sources, &lists.opened).items.size(), 20u);
}

TEST(PointTableStations, OtherwiseTheFirstSelectedStationOnly)
{
    const Lists lists;
    // The temporary sources are gone after this statement; the result stays usable because it
    // points to stations in `lists`. The route is filled in but ignored, as neither flag is set.
    const PointTableStations stations =
        ChoosePointTableStations(lists.Sources(kRoute, kSelected), &lists.opened);
    EXPECT_EQ(Names(stations), (QStringList{"Bravo"}));
    EXPECT_EQ(stations.current->Name, QStringLiteral("Bravo"));
}

TEST(PointTableStations, WithoutStationsTheOpenedPointIsShown)
{
    const Lists lists;
    // Only the first entry counts: -1 there means nothing is selected, even though a valid 2
    // follows.
    const std::array<int, 2> none{-1, 2};
    for (const std::span<const int> selected :
         {std::span<const int>(none), std::span<const int>()}) {
        const PointTableStations stations =
            ChoosePointTableStations(lists.Sources(kRoute, selected), &lists.opened);
        EXPECT_TRUE(stations.items.empty());
        // Compares addresses: the opened station itself is returned, not a copy.
        EXPECT_EQ(stations.current, &lists.opened);
    }
}
