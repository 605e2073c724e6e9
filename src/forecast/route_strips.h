#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "data/station.h"
#include "data/weather_file.h"
#include "settings/settings.h"
#include "state/app_state.h"
#include "symbols/symbol_style.h"

#include <QSize>
#include <QString>

#include <array>
#include <vector>

class QPainter;

// The route station list the chart keeps: indexes into the forecast list, below 0 empty.
constexpr int kRouteStationSlots = 40;
using RouteStationSlots = std::array<int, kRouteStationSlots>;

// At most this many strips fit the window.
constexpr int kMaxRouteStrips = 6;

// Empties every repeat of an earlier entry, then moves the entries left to the front in their
// order. The chart's check list follows the slots, so this is done in place.
void CompactRouteStations(RouteStationSlots& slots);

// The stations the view draws, in order: the ticked entries among the first 38 of the
// compacted slots, at most six. `ticked` has one flag per slot; a missing flag is unticked.
std::vector<int> RouteStripStations(RouteStationSlots& slots, const std::vector<bool>& ticked);

// Pixel places of the strips in a window of the given outer size.
struct RouteStripLayout {
    int R = 0;         // right edge
    int H = 0;         // strip height
    double dx = 0;     // width of a step
    int x0 = 0;        // x of step 2
    int d3 = 0;        // a third of a step
    int r = 0;         // row offset from the middle and the base line
    int textLine = 0;  // the text line's distance below a strip's top

    int X(int step) const;
    int Base(int strip) const { return H * (strip + 1); }
    int Top(int strip) const { return Base(strip) - H; }
    int Middle(int strip) const { return Top(strip) + H / 2; }
    // The time axis under `strips` strips.
    int AxisY(int strips) const;
};

RouteStripLayout ComputeRouteStripLayout(QSize window, double symbolScale);

// The strips show the forecast steps 2 to 12.
constexpr int kFirstStripStep = 2;
constexpr int kLastStripStep = 12;

// A gust is written below the wind arrow when the wind comes from 210 degrees or more, from
// 100 degrees or less or from nowhere; otherwise the arrow points down and the gust goes above.
bool GustBelowArrow(double windDirection);

// The temperature's colour: blue at 0 and below, red above; none for a missing value.
enum class TemperatureInk { None, Blue, Red };
TemperatureInk TemperatureInkOf(double airTemp);

// The title of the printout: service, edition and the forecast's time.
QString RouteViewPrintHeading(Edition edition, Language language, const QString& forecastTimeText);

// The window's caption while the picture is drawn and afterwards.
QString RouteViewDrawingCaption(Language language);
QString RouteViewCaption(Language language);

// What the strips are drawn from.
struct RouteStripScene {
    const TobsList* forecastList = nullptr;
    std::vector<int> stations;  // indexes into the forecast list, top strip first
    TimeSteps steps;
    SymbolStyle symbols;
    bool degreesAndMinutes = false;
    bool rasterVertical = false;
    Language language = Language::German;
    int fontPoints = 8;
};

// The scene of the stations as the loaded data set and the settings give it.
RouteStripScene RouteStripSceneOf(const AppState& state, const Settings& settings,
                                  std::vector<int> stations);

// Draws the strips and the time axis under them on a white surface of the window's size.
void DrawRouteStrips(QPainter& painter, QSize window, const RouteStripScene& scene);
