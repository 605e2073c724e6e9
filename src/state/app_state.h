#pragma once

#include "base/edition.h"
#include "base/palette.h"
#include "data/current_route.h"
#include "data/places.h"
#include "data/station.h"
#include "data/station_choice.h"
#include "data/weather_file.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <array>

// Smallest and largest latitude and longitude of the forecast points, widened by 15 %.
struct GeoExtent {
    double latMin = 0.0;
    double latMax = 0.0;
    double lonMin = 0.0;
    double lonMax = 0.0;
};

// The colours in use: the first half of the palette.
inline std::array<QColor, 12> FirstTwelve(const ColourTable& palette)
{
    std::array<QColor, 12> colours;
    std::copy_n(palette.begin(), colours.size(), colours.begin());
    return colours;
}

// Process-wide state: the running edition, the modes of the views and the loaded data set.
// One instance lives for the whole run; windows and logic receive it by reference.
struct AppState {
    Edition edition = Edition::MAREVA;
    bool StartedWithArgument = false;  // display mode

    bool ForecastMode = false;
    bool OutlookMode = false;
    bool RouteMode = false;
    CurrentRoute Route;  // the route of route planning and of the ferry window
    // The forecast points chosen on the chart or along a route's legs. Kept here rather than
    // in the chart, as the meteogram's text view and the route view read it as well.
    StationChoice SelectedStations;

    TobsList ObservationList;
    TobsList ForecastList;
    TStadtList HarbourList;
    std::vector<GeoPolyline> RegionLines;    // sea-area boundaries (SUPPLA)
    std::vector<GeoPolyline> SeaRouteLines;  // sea routes (SUPPLA)
    TRegion4 SeaAreas;                       // filled for SUPPLA only
    TimeSteps Steps;                         // StepHours and StepCount of the file read last
    bool DataSetInterrupted = false;  // a file of the data set loaded last was not read whole
    // The settings dialog's "Logfile" box: transfers through the proxy keep the engine's trace.
    // Not a setting: it holds for this run only.
    bool ProxyLogOn = false;
    // A forecast file the user chose from the chart's data menu (an imported GRIB run, say), by
    // its name in the data directory: shown instead of the newest until another is chosen.
    // Empty: the newest.
    QString ChosenForecastRun;
    QString ForecastFileName;  // the name of the file ForecastList was read from

    QDateTime ObservationTime;
    QDateTime ForecastBaseTime;
    int StationCount = 0;
    QString ObservationTimeText;
    QString ForecastTimeText;
    QString ObservationHeading;
    QString ForecastHeading;
    GeoExtent ForecastExtent;
    std::array<bool, kSlotCount + 1> ObservationAvailable{};  // index = slot number

    int ScreenWidth = 1024;
    int ScreenHeight = 768;
    float ScaleFactor = 1.6f;
    float SymbolScale = 0.88f;
    ColourTable Palette = DefaultPalette();
    std::array<QColor, 12> CurrentColours = FirstTwelve(DefaultPalette());
};
