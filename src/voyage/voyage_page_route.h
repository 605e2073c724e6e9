#pragma once

#include "chart/route_weather.h"
#include "data/current_route.h"
#include "ferry/voyage.h"
#include "voyage/voyage_page_body.h"

#include <QString>

// The voyage page of the chart's route (every edition but NAVIRO): the route's legs with the
// times and the weather the chart computed for them.
struct RouteSheetVoyage {
    CurrentRoute route;  // its departure in UTC
    RouteWeather weather;
    int lastIndex = 0;  // the last waypoint that took part in the computation
    QString shipName;   // setting "Name" of "Schiffsdaten"
    WarningThresholds thresholds;
};

// The rows are the route's points up to the first leg without a speed, an arrival or a later
// time. A departure beyond the forecast stops the page (STR22); one before the first step is
// moved to it (STR25); a row beyond the last step ends the table and the page (STR23). The
// warnings cover the rows' steps; SUPPLA and EXPLORA add the trend of the forecast days.
VoyageSheet RouteVoyageSheet(const RouteSheetVoyage& voyage, const SheetContext& context);
