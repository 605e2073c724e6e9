#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "data/current_route.h"
#include "data/station.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <optional>
#include <vector>

struct FerryShip;
struct Settings;

// The forecast the voyage is computed against.
struct ForecastPeriod {
    QDateTime ForecastBaseTime;  // UTC
    int StepHours = 6;
    int StepCount = 0;
};

// Leg k (1 … n − 1) joins route points k − 1 and k.
struct VoyageLeg {
    double Speed = 0.0;     // knots
    double Distance = 0.0;  // nautical miles
    double Course = 0.0;    // degrees
};

struct VoyageLegs {
    std::array<VoyageLeg, kMaxRouteWaypoints> legs{};  // index k is leg k; index 0 unused
    double TotalDistance = 0.0;                        // nautical miles
};

// Every leg at the ship's speed. A route of two points keeps distance 0: it has no waypoint
// between its harbours to forecast for.
VoyageLegs ComputeLegs(const CurrentRoute& route, int shipSpeed);

// What is asked: the route sailed from its first harbour (outbound) or back, the fields as
// typed (local time), and the zone whose rules give local time at each moment.
struct VoyageRequest {
    CurrentRoute route;
    bool outbound = true;
    int shipSpeed = 15;
    QString departureField;               // "dd/mm hh:mm"
    std::optional<QString> arrivalField;  // set in arrival mode
    int year = 0;                         // the year the fields are read in
    ForecastPeriod period;
    QTimeZone zone = QTimeZone::systemTimeZone();
};

enum class VoyageOutcome {
    Computed,
    DepartureMoved,          // STR25: before the first forecast step, moved to it; computed
    DepartureUnreadable,     // STR17
    ArrivalBeforeDeparture,  // STR24, also an arrival equal to the departure
    BeyondForecast,          // STR22
};

// Whether the voyage has times (Computed and DepartureMoved).
bool HasTimes(VoyageOutcome outcome);

struct VoyageTimes {
    VoyageOutcome outcome = VoyageOutcome::DepartureUnreadable;
    VoyageLegs legs;
    int pointCount = 0;
    bool outbound = true;
    double meanSpeed = 0.0;     // knots
    double runningHours = 0.0;  // over the legs with a speed
    QDateTime departureUtc;
    QDateTime arrivalUtc;  // departure + running time
    // Entry 0 the departure, entry k the arrival at the k-th point reached in travel order,
    // in forecast steps after the base time.
    std::array<double, kMaxRouteWaypoints> EtaSteps{};
};

VoyageTimes ComputeVoyageTimes(const VoyageRequest& request);

// The forecast steps a voyage's warnings cover: from the departure to the arrival at the last
// point before the second harbour, each rounded to a step.
struct StepRange {
    int from = 0;
    int to = 0;
};
StepRange WarningSteps(const VoyageTimes& times);

// The moment of a time in steps, and the same as local time of the zone in force then.
QDateTime StepTimeUtc(const ForecastPeriod& period, double steps);
QDateTime StepTimeLocal(const ForecastPeriod& period, double steps, const QTimeZone& zone);

// The message of an outcome that is not Computed (STR17, STR22, STR24, STR25); empty else.
QString OutcomeText(VoyageOutcome outcome, Language language);

// The forecast point among the selected ones (indexes into the list, in their order) nearest
// to the position and closer than 200 km; the first of equals. None when none is that close.
std::optional<int> NearestSelectedStation(double lat, double lon, const TobsList& list,
                                          const std::vector<int>& selected);

// A row of the voyage table: a point between the harbours, in travel order.
struct VoyageRow {
    int routePoint = 0;  // index into the route's points
    double etaSteps = 0.0;
    int step = 0;          // the forecast slot of the row's values
    int stationIndex = 0;  // into the forecast list
};

enum class RowsEnd {
    Complete,
    NotEnoughDates,   // STR23: a point is reached after the last forecast step
    BeforeFirstStep,  // a point falls on step 0, which NAVIRO and EXPLORA do not show
    NoStationNear,    // no selected forecast point within 200 km of a point
};

struct VoyageRows {
    std::vector<VoyageRow> rows;
    RowsEnd end = RowsEnd::Complete;
};

VoyageRows ComputeVoyageRows(const VoyageTimes& times, const CurrentRoute& route,
                             const TobsList& list, const std::vector<int>& selected, int stepCount,
                             Edition edition);

// STR23 for NotEnoughDates; empty else.
QString RowsEndText(RowsEnd end, Language language);

// The heights and gusts above which the warnings speak, in metres and knots.
struct WarningThresholds {
    double waveMetres = 0.0;
    double gustKnots = 0.0;
};

// NAVIRO warns against the ship's own limits (its force in Beaufort as knots); the other
// editions against the settings "Limitsea" and "Limitff".
WarningThresholds ShipThresholds(const FerryShip& ship);
WarningThresholds SettingsThresholds(const Settings& settings);

// The risks met by the selected forecast points over the steps from … to, most severe first:
// thunderstorm, fog, gusts, waves. One line of a space when no point is selected.
QStringList ComputeWarnings(const TobsList& list, const std::vector<int>& selected, int fromStep,
                            int toStep, int stepCount, WarningThresholds thresholds);

// A line of the trend and the forecast steps it covers.
struct TrendLine {
    int fromStep = 0;
    int toStep = 0;
    QString text;
};

// One line per forecast day: the day's start, the highest waves and the strongest gusts over
// the selected points.
std::vector<TrendLine> ComputeTrend(const TobsList& list, const std::vector<int>& selected,
                                    const ForecastPeriod& period);
