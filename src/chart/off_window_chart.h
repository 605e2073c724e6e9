#pragma once

#include "chart/chart_background.h"
#include "chart/chart_layers.h"
#include "chart/station_selection.h"
#include "chart/time_navigation.h"
#include "state/startup.h"

#include <QSize>
#include <QString>

// The chart drawn without its window, for picture files: the time steps, the map background
// of the picture's size and what is plotted on it.
struct OffWindowChart {
    ChartTime time;
    ChartBackground background;
    ChartScene scene;
};

// Sets the chart up for pictures of that size from the data set just loaded and the map chosen
// for it (base name from the area choice): the first step, the chart area of the settings, the
// background, and the stations shown at the density of the settings.
void SetUpOffWindowChart(OffWindowChart& chart, const StartedState& started,
                         const QString& mapBaseName, QSize size, const RandomIndex& random);
