/*
 * Chooses the stations to list and the one to show first, from the route, the chart's selection or
 * the point the window was opened for. The result holds pointers to the stations, not copies.
 */
#include "chart/point_table_stations.h"

namespace {

const TStation* RecordAt(const TobsList* list, int index)
{
    if (list == nullptr || index < 0 || index >= list->Count())
        return nullptr;
    return list->Get(index);
}

}  // namespace

PointTableStations ChoosePointTableStations(const PointTableSources& sources,
                                            const TStation* openedFor)
{
    const TobsList* shownList =
        sources.forecastMode ? sources.forecastList : sources.observationList;
    PointTableStations result;
    if (sources.routeMode || sources.litoraSelectionActive) {
        int taken = 0;
        for (const int index : sources.routeStations) {
            // The limit counts entries, not stations found, so an index beyond the list still uses
            // up a place. Entries 4, 7, -1, 9 yield at most two stations.
            if (index < 0 || taken == kMaxPointTableStations)
                break;
            ++taken;
            if (const TStation* record = RecordAt(shownList, index))
                result.items.push_back(record);
        }
    } else if (!sources.selectedStations.empty()) {
        if (const TStation* record = RecordAt(shownList, sources.selectedStations.front()))
            result.items.push_back(record);
    }
    if (result.items.empty()) {
        result.current = openedFor;
    } else if (sources.routeMode) {
        // A route is planned on forecasts, so its first point is the forecast's even when
        // observations are shown.
        const TStation* forecast = RecordAt(sources.forecastList, sources.routeStations.front());
        // A non-empty result here came from the route stations, so front() has an entry to return.
        result.current = forecast != nullptr ? forecast : result.items.front();
    } else {
        result.current = result.items.front();
    }
    return result;
}
