#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "data/current_route.h"
#include "data/station.h"
#include "data/station_choice.h"
#include "data/weather_file.h"
#include "settings/settings.h"
#include "symbols/symbol_style.h"
#include "symbols/symbols.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

// The leg records have one place more than a route has waypoints.
constexpr int kLegRecordCount = kMaxRouteWaypoints + 1;
constexpr int kMaxRouteStations = 40;

// Forecast points further than this from a waypoint give it no weather.
constexpr double kRouteStationReachKm = 200.0;

// The result of waypoint k (k = 0 the departure point): the leg that ends there and the weather
// met there on arrival. A record without arrival text holds the empty values below.
struct TStrecke {
    QString Eta;               // arrival time and position; empty when not reached in the forecast
    float Speed = 0;           // ship's speed on the leg ending here, knots
    float Distance = -1;       // length of that leg, nautical miles
    float Course = -1;         // course of that leg, degrees
    float WindDir = -1;        // degrees
    float WindSpeed = -1;      // knots
    uint8_t UnderEngine = 0;   // 1 when the leg is run under engine
    float AirTemp = -1;        // °C
    float SeaTemp = -1;        // °C
    float WindSeaHeight = -1;  // decimetres
    float WindSeaDir = -1;
    int WindSeaPeriod = -1;
    int WindSeaLength = -1;  // metres
    float SwellHeight = -1;  // decimetres
    float SwellDir = -1;
    int SwellPeriod = -1;
    int SwellLength = -1;     // metres
    float CurrentSpeed = -1;  // tenths of a knot
    float CurrentDir = -1;
};

// What the route computation reads of the ship settings.
struct RouteShip {
    double ShipSpeed = 5.0;     // nominal speed, knots
    double Motor = 3.0;         // below this speed the engine is used
    bool MitMotor = true;       // the engine may be used
    bool SailingYacht = false;  // the speed depends on the wind
};

// The ship of the settings, its nominal speed derived as the settings dialog shows it: the hull
// speed of the length class for a sailing yacht, the entered speed for a motor vessel.
RouteShip RouteShipOf(const Settings& settings, Edition edition);

// Everything besides the route that the computation reads.
struct RouteWeatherInputs {
    const TobsList* forecastList = nullptr;
    // The forecast points chosen along the legs (or on the chart); their weather is used.
    const StationChoice* selectedStations = nullptr;
    QDateTime ForecastBaseTime;  // UTC
    TimeSteps steps;             // hours between steps and the step count
    int CurrentStep = 1;         // the step shown when the computation starts
    RouteShip ship;
    bool degreesAndMinutes = false;  // setting "Grad Min" for the positions in the arrival texts
    Language language = Language::German;
};

struct RouteWeather {
    std::array<TStrecke, kLegRecordCount> legs{};
    // Arrival of waypoint k in forecast steps after the base time; index 0 is the departure.
    // A waypoint without arrival text has none.
    std::array<std::optional<double>, kLegRecordCount> EtaSteps{};
    // Entry k: the index in the forecast list of the point whose weather waypoint k got; -1 none.
    std::array<int, kMaxRouteStations> RouteStations;

    RouteWeather() { RouteStations.fill(-1); }
};

// The step shown for a departure time: round((departure - base) in steps + 0.6), at least 1.
int DepartureStep(const QDateTime& departure, const QDateTime& forecastBaseTime, int stepHours);

// The arrival times of the waypoints 0 to lastIndex (at most 11) leaving at `departure` (UTC),
// and the forecast weather met at each from the nearest chosen point within 200 km. The speed
// of a leg comes from the ship and, for a sailing yacht, the vector mean of the winds at both
// ends; a leg slower than "Motor" runs at three quarters of the nominal speed under engine when
// "mit Motor" is set. A waypoint without a point near it gets no result; the times of the later
// ones count on from the last waypoint that has one. The first waypoint whose arrival lies
// beyond the forecast ends the computation: it and all after it stay empty.
RouteWeather ComputeRouteWeather(const CurrentRoute& route, int lastIndex,
                                 const QDateTime& departure, const RouteWeatherInputs& inputs);

// Distance (nautical miles) and running time (hours) over the legs that have results.
struct RouteTotals {
    double distance = 0.0;
    double hours = 0.0;
};
RouteTotals TotalsOf(const RouteWeather& weather, int lastIndex);

// Status panel 2 under the legs: "35 nm (5h)".
QString TotalsText(const RouteTotals& totals);

// The lines of the panel shown over waypoint k: arrival, wind in the speed unit ("FF Unit":
// 0 knots, 1 m/s, 2 Beaufort), air and water temperature, and the wind sea, swell and current
// when there are any. Empty when the waypoint has no arrival text.
QStringList LegPanelLines(const TStrecke& record, int speedUnit, Language language);

// What the leg display leaves in the status bar.
struct LegResultsShown {
    RouteTotals totals;
    QString status1;  // the route name
    QString status2;  // TotalsText
};

// Draws the results on the chart over the waypoints' pixels: a coloured wind barb at every
// waypoint with a result, "distance / speed" along every leg with a result (blue when it runs
// under engine and `mitMotor` is set, red otherwise) and a grey marker on a waypoint without.
LegResultsShown DrawLegResults(QPainter& painter, const std::vector<QPoint>& pixels, int lastIndex,
                               const RouteWeather& weather, const QString& routeName, bool mitMotor,
                               const SymbolStyle& style, double pixelsPerInch, TextAnchor& anchor);
