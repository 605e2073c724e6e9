#pragma once

#include "voyage/ferries_window.h"

class TFKarte;

// The ferry window tied to the chart: the window draws its routes on the chart and takes the
// forecast points the chart chose along them.
FerriesChartLink ChartLinkOf(TFKarte& chart);

// The chart's en-route action of NAVIRO: the ferry window, modally; when it closes the chart
// shows the current route again as the route table holds it.
void SetFerriesAsEnroute(TFKarte& chart, TFerries& ferries);
