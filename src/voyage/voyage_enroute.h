#pragma once

#include "base/messages.h"
#include "chart/route_planner.h"
#include "state/startup.h"
#include "voyage/voyage_page_body.h"

#include <QPrinter>

#include <functional>

class QWidget;

// How the preview's "drucken" gets its printer: the default printer, unless replaced (by tests
// that print into a file).
using VoyagePrinterSetup = std::function<void(QPrinter&)>;

// What a sheet takes from the program: the forecast, the points chosen along the route, the
// page's settings, the navigation texts of the data directory and the route's picture.
SheetContext ProgramSheetContext(const StartedState& started, std::vector<int> selected,
                                 QImage routePicture);

// The sheet's messages shown; a page they leave opens in the preview, modal over the main
// window, and "drucken" prints it. With `printAtOnce` the page goes to the printer without the
// preview.
void ShowVoyageSheet(const VoyageSheet& sheet, MessageSink& messages, QWidget* mainWindow,
                     const VoyagePrinterSetup& setUpPrinter, bool printAtOnce = false);

// The voyage sheet of the chart's computed route (every edition but NAVIRO): the warnings
// against the ship settings, the navigation texts of the data directory and the route's
// picture, made again in the program directory as the route may have changed since the last
// sheet. The checks' messages are shown; a page they leave opens in the preview, modal over
// the main window, and "drucken" prints it.
void ShowEnrouteSheet(StartedState& started, MessageSink& messages, const EnrouteVoyage& voyage,
                      QWidget* mainWindow, const VoyagePrinterSetup& setUpPrinter = {});
