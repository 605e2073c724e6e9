#pragma once

#include "voyage/ferries_window.h"
#include "voyage/voyage_print.h"

class TFKarte;

// The ferry window tied to the chart: the window draws its routes on the chart and takes the
// forecast points the chart chose along them.
FerriesChartLink ChartLinkOf(TFKarte& chart);

// The voyage sheet of the ferry window's voyage, with the route's picture in the direction
// sailed drawn on the chart's map; previewed over the main window, or printed at once.
FerriesSheet FerriesSheetOf(StartedState& started, MessageSink& messages, TFKarte& chart,
                            QWidget* mainWindow, VoyagePrinterSetup setUpPrinter = {});

// The chart's en-route action of NAVIRO: the ferry window, modally, with its sheet; when it
// closes the chart shows the current route again as the route table holds it.
void SetFerriesAsEnroute(TFKarte& chart, TFerries& ferries, StartedState& started,
                         MessageSink& messages, QWidget* mainWindow);
