#pragma once

#include "chart/chart_background.h"
#include "chart/projection.h"
#include "chart/sea_area_forecast.h"
#include "data/places.h"
#include "data/station.h"
#include "settings/settings.h"
#include "state/app_state.h"
#include "symbols/symbol_style.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

// The chart's text font: Arial, bold, 12 pixels.
QFont ChartFont();

// Everything the chart draws over its background. The lists are not owned; a null list
// leaves its layer out.
struct ChartScene {
    const TobsList* stations = nullptr;
    std::vector<int> shownStations;  // indices into `stations`
    int markedStation = -1;          // index into `stations`, -1 for none
    bool markedOnly = false;         // plot the marked station alone
    int step = 1;
    QString plotCode = QStringLiteral("F");
    SymbolStyle symbols;
    QFont font = ChartFont();
    QColor textColour = Qt::black;  // of the plots' texts without a colour of their own

    const TStadtList* harbours = nullptr;
    bool harbourNamesOnly = false;  // the weather sequence's pictures of selected stations
    const std::vector<GeoPolyline>* regionLines = nullptr;
    SeaAreaLines seaAreaLines = SeaAreaLines::None;
    const std::vector<GeoPolyline>* seaRouteLines = nullptr;
};

// The map area of a chart window of that client size with bars of that height above and
// below the map: the bars' height and 40 pixels of width are not drawn on.
QSize MapSizeOf(QSize clientSize, int barsHeight);

// The background of the settings for the map chosen (base name relative to the program
// directory): grid and coastline pen.
BackgroundStyle BackgroundStyleOf(const Settings& settings, const QString& mapBaseName);

// The scene as the loaded data set and the settings give it: the list of the data set's kind,
// the symbols' scale, colours and wind unit, and the overlays that are switched on and whose
// lists were read. The stations shown, the step and the plot code are left to the caller.
ChartScene ChartSceneOf(const AppState& state, const Settings& settings);

// Harbours strictly inside the projected area get a red dot; those marked as capitals also
// their name on the hint colour. With namesOnly only the names are written.
void DrawHarbours(QPainter& painter, const MapProjection& projection, const TStadtList& harbours,
                  bool namesOnly);

// The boundary lines of the sea areas in red, 2 pixels wide; points outside the area are
// moved onto its border.
void DrawSeaAreaLines(QPainter& painter, const MapProjection& projection,
                      const std::vector<GeoPolyline>& regionLines, SeaAreaLines which);

// The sea routes in fuchsia through their points inside the area, with an arrow showing the
// direction of travel on one segment of most routes, and the three traffic junctions circled.
void DrawSeaRoutes(QPainter& painter, const MapProjection& projection,
                   const std::vector<GeoPolyline>& seaRouteLines);

// The station plots of the shown stations, or of the marked one alone.
void DrawStationPlots(QPainter& painter, const MapProjection& projection, const ChartScene& scene);

// All layers in their order: harbours, sea areas, sea routes, station plots.
void DrawChartLayers(QPainter& painter, const MapProjection& projection, const ChartScene& scene);

// The background picture at the top left, then the layers: the one drawing of the chart that
// the window, the printout and the command-line pictures share.
void DrawChart(QPainter& painter, const QImage& background, const MapProjection& projection,
               const ChartScene& scene);
