// The chart window's route forecast view: which stations it is given and which are ticked.
#include "chart/chart_window.h"

#include "chart/route_planner.h"
#include "chart/route_view_window.h"

#include <algorithm>

RouteStationSlots TFKarte::RouteStations() const
{
    RouteStationSlots slots;
    slots.fill(-1);
    const std::optional<RouteWeather>& weather = route_->Weather();
    if (weather) {
        std::copy_n(weather->RouteStations.begin(), kRouteStationSlots, slots.begin());
    } else {
        const std::vector<ChosenStation>& chosen = choice_.Entries();
        for (std::size_t i = 0; i < chosen.size() && i < slots.size(); ++i)
            slots[i] = chosen[i].index;
    }
    return slots;
}

PointTableSources TFKarte::TableSources() const
{
    const AppState& state = started_.state;
    PointTableSources sources;
    sources.routeMode = state.RouteMode;
    // LITORA shows its selection as stations along a route, in the kind of data shown.
    sources.litoraSelectionActive = selectionMode_ && state.edition == Edition::LITORA;
    sources.forecastMode = state.ForecastMode;
    sources.forecastList = &state.ForecastList;
    sources.observationList = &state.ObservationList;
    sources.selectedStations = choice_.Indexes();
    const RouteStationSlots slots = RouteStations();
    sources.routeStations.assign(slots.begin(), slots.end());
    return sources;
}

void TFKarte::OpenRouteView()
{
    RouteStationSlots slots = RouteStations();
    CompactRouteStations(slots);
    // The chart's check list ticks stations, not slots: a station it lists unticked is left
    // out, every other one is shown.
    std::vector<bool> ticked(kRouteStationSlots, true);
    for (int j = 0; j < kRouteStationSlots; ++j) {
        for (const ChosenStation& entry : choice_.Entries()) {
            if (entry.index == slots[j] && !entry.checked)
                ticked[j] = false;
        }
    }

    PointTableSources sources = TableSources();
    sources.routeStations.assign(slots.begin(), slots.end());
    TRoutenform view(started_, messages_, this);
    if (choosePrinter_)
        view.SetPrinterChoice(choosePrinter_);
    view.Open(slots, ticked, sources);
}
