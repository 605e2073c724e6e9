#pragma once

#include "data/station.h"

#include <vector>

// Where the stations of the point forecast window's look-out bar come from.
struct PointTableSources {
    bool routeMode = false;
    // The LITORA edition while the chart's station selection is on: the selection is then
    // copied into the route stations, which are shown as along a route.
    bool litoraSelectionActive = false;
    bool forecastMode = true;
    std::vector<int> routeStations;     // indexes into the forecast list, -1 for none
    std::vector<int> selectedStations;  // the chart's selection, indexes, -1 for none
    const TobsList* forecastList = nullptr;
    const TobsList* observationList = nullptr;
};

// The look-out bar has room for this many route stations.
constexpr int kMaxPointTableStations = 20;

struct PointTableStations {
    std::vector<const TStation*> items;  // one look-out item each, in list order
    const TStation* current = nullptr;   // the station shown first
};

// The stations of the look-out bar and the one shown first. Along a route (or the LITORA
// selection) the route stations up to the first empty entry; otherwise the first selected
// station. Without any, the point the window was opened for is shown.
PointTableStations ChoosePointTableStations(const PointTableSources& sources,
                                            const TStation* openedFor);
