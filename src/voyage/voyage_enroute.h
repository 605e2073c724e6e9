#pragma once

#include "base/messages.h"
#include "chart/route_planner.h"
#include "state/startup.h"

#include "voyage/voyage_print.h"

class QWidget;

// The voyage sheet of the chart's computed route (every edition but NAVIRO): the warnings
// against the ship settings, the navigation texts of the data directory and the route's
// picture, made again in the program directory as the route may have changed since the last
// sheet. The checks' messages are shown; a page they leave opens in the preview, modal over
// the main window, and "drucken" prints it.
void ShowEnrouteSheet(StartedState& started, MessageSink& messages, const EnrouteVoyage& voyage,
                      QWidget* mainWindow, const VoyagePrinterSetup& setUpPrinter = {});
