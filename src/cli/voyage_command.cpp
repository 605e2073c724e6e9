/*
 * Computes a ferry's voyage against the newest forecast and prints it as CSV, a row per waypoint.
 * RunVoyageCommand starts the program with its forecast, opens the route database, finds the ship
 * and its route, and has the arrival times computed in forecast steps. It then picks the forecast
 * points along the legs, and VoyageCsv joins times, weather, warnings and trend into rows. The
 * order is fixed: the plan needs the opened database, and the request needs the loaded forecast's
 * base time and steps. Arrival times run in travel order while the route's arrays keep their
 * stored order, which matters on the way back.
 */
#include "base/text_table.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/program_setup.h"
#include "cli/route_from_points.h"
#include "cli/voyage_plan.h"
#include "data/units.h"
#include "ferry/ferry_ship.h"
#include "ferry/voyage.h"
#include "state/route_database_start.h"

#include <QTimeZone>

#include <cstdio>
#include <optional>

namespace {

const char* const kVoyageUsage =
    "Usage: mareva-cli voyage --program-dir DIR --ship NAME --departure YYYY-MM-DDTHH:MM\n"
    "                         [--back] [--zone ZONE] [--edition NAME]\n";
const char* const kVoyageAbout =
    "Prints the voyage of a ferry of the route database in DIR as the ferry window computes\n"
    "it (CSV): the ship's route from its first harbour (with --back from its second), at the\n"
    "ship's speed, leaving at the departure (UTC), against the newest forecast of DIR's data\n"
    "directory, with the forecast points the chart finds along the route's legs.\n"
    "Columns: waypoint (harbour name, or \"point K\" for the route's K-th point), local time\n"
    "and UTC of arriving there (YYYY-MM-DDTHH:MM), the wind direction (degrees), wind and gust\n"
    "speed (knots) and total wave height (metres) of the nearest of those forecast points\n"
    "within 200 km (empty when there is none) at the forecast step the voyage sheet reads for\n"
    "it (the time in steps after the forecast's first step, rounded, at least 1), warning\n"
    "(the warnings that point's values at that step raise against the ship's limits in NAVIRO,\n"
    "against \"Limitsea\" and \"Limitff\" of the settings otherwise, joined by \"; \") and\n"
    "trend (the trend line of the forecast day holding that step).\n"
    "Local times follow the rules of ZONE (an IANA name such as Europe/Berlin; default the\n"
    "computer's zone) at each moment. The edition defaults to naviro.\n"
    "Exit status: 0 printed, 1 no forecast, an unknown ship or route, a departure outside\n"
    "the forecast period, or a forecast read only in part (the lines are printed then), 2 bad\n"
    "options.\n";

// The chart the forecast points along the legs are found on: the full area at this size.
const QSize kChartSize(1024, 768);

// Returns the exit status 1 so that a caller can report and leave in one statement. The message is
// in the locale's encoding, unlike the CSV, which is UTF-8.
int Fail(const QString& problem)
{
    std::fprintf(stderr, "voyage: %s\n", problem.toLocal8Bit().constData());
    return 1;
}

// Quotes a field that holds a comma or a quote and doubles the quotes inside: Pier "A", north
// becomes "Pier ""A"", north". Other text passes unchanged.
QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    // `replace` changes the string it is called on, hence the copy of the constant text.
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// To the nearest minute: a leg's time in hours rarely ends on a whole second.
QString Minute(const QDateTime& time)
{
    // The format cuts the seconds off, so adding 30 first makes the cut a rounding: 10:07:30
    // becomes 10:08, while 10:07:29 stays 10:07.
    return time.addSecs(30).toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
}

// Values at or below kMissingReal mark a missing reading and give an empty field, so that a gap is
// not mistaken for a measured number.
QString WholeOrEmpty(double value)
{
    return value <= kMissingReal ? QString() : QString::number(RoundHalfEven(value));
}

// What stays the same for all rows of a voyage. The first four members are references, so the
// list, selection, period and trend must outlive it; the thresholds and the zone are held by
// value.
struct RowInputs {
    const TobsList& list;
    const std::vector<int>& selected;
    const ForecastPeriod& period;
    const std::vector<TrendLine>& trend;
    WarningThresholds thresholds;
    QTimeZone zone;
};

// The line of one waypoint reached `etaSteps` after the base time.
QString WaypointLine(const QString& name, double lat, double lon, double etaSteps,
                     const RowInputs& in)
{
    QStringList fields{CsvField(name), Minute(StepTimeLocal(in.period, etaSteps, in.zone)),
                       Minute(StepTimeUtc(in.period, etaSteps))};
    // The printed times keep the exact arrival, while the weather is read at a whole step: 2.6
    // reads step 3, and a departure at the base time (0.0) reads step 1, the lowest one used.
    const int step = std::max(RoundHalfEven(etaSteps), 1);
    const std::optional<int> station = NearestSelectedStation(lat, lon, in.list, in.selected);
    // Both limits are checked before the step indexes the point's arrays. The six empty strings
    // stand for wind direction, wind, gust, wave, warning and trend, so that a row without weather
    // still has nine columns.
    if (!station || step > in.period.StepCount || step > kSlotCount)
        return (fields + QStringList(6, QString())).join(u',');
    const TStation& point = *in.list.Get(*station);
    // Waves are stored in tenths of a metre, and a negative value means none: 15 is printed as
    // "1.5".
    const int waves = point.WaveHeight[step];
    fields << WholeOrEmpty(point.WindDir[step]) << WholeOrEmpty(point.WindSpeed[step])
           << WholeOrEmpty(point.Gust[step])
           << (waves < 0 ? QString() : QString::number(waves / 10.0, 'f', 1));
    // The step is given as both start and end and the station list holds one entry, so the
    // warnings are those of this point at this moment.
    const QStringList warnings =
        ComputeWarnings(in.list, {*station}, step, step, in.period.StepCount, in.thresholds);
    fields << CsvField(warnings.join(QStringLiteral("; ")).trimmed());
    QString trend;
    // Both ends of a trend line's range belong to it, and the first line that holds the step wins.
    // Without a match the field stays empty.
    for (const TrendLine& line : in.trend)
        if (step >= line.fromStep && step <= line.toStep) {
            trend = line.text;
            break;
        }
    fields << CsvField(trend);
    return fields.join(u',');
}

// The header and a line per waypoint in travel order.
QString VoyageCsv(const VoyageTimes& times, const CurrentRoute& route, const RowInputs& inputs)
{
    // The column order here must match the order in which WaypointLine adds its fields.
    QString out =
        QStringLiteral("waypoint,local time,UTC,wind dir,wind kt,gust kt,wave m,warning,trend\n");
    const int n = times.pointCount;
    for (int k = 0; k < n; ++k) {
        // `k` counts in travel order and indexes EtaSteps; `point` is the place in the stored
        // route and indexes its coordinates. On the way back with 4 points, k = 0, 1, 2, 3 reads
        // points 3, 2, 1, 0.
        const int point = times.outbound ? k : n - 1 - k;
        // Numbered by the stored route, not by travel, so a point has the same name both ways:
        // back over 4 points the rows are ToName, "point 3", "point 2", FromName.
        QString name = QStringLiteral("point %1").arg(point + 1);
        if (point == 0)
            name = route.FromName;
        else if (point == n - 1)
            name = route.ToName;
        out += WaypointLine(name, route.RouteLat[point], route.RouteLon[point], times.EtaSteps[k],
                            inputs) +
               u'\n';
    }
    return out;
}

}  // namespace

// A ferry's voyage as CSV on standard output.
int RunVoyageCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("voyage"),
        .usage = QString::fromUtf8(kVoyageUsage),
        .about = QString::fromUtf8(kVoyageAbout),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory: settings, route database, forecast"),
                     true},
                    {QStringLiteral("ship"), QStringLiteral("NAME"),
                     QStringLiteral("the ship (case does not matter)")},
                    {QStringLiteral("departure"), QStringLiteral("YYYY-MM-DDTHH:MM"),
                     QStringLiteral("the departure (UTC)")},
                    {QStringLiteral("back"), QString(),
                     QStringLiteral("sail from the route's second harbour to its first")},
                    {QStringLiteral("zone"), QStringLiteral("ZONE"),
                     QStringLiteral("the time zone of the local times (default the computer's)")},
                    {QStringLiteral("edition"), QStringLiteral("NAME"),
                     QStringLiteral("the edition started (default naviro)")}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    const QString shipName = line.Value(QStringLiteral("ship"));
    const QString departureText = line.Value(QStringLiteral("departure"));
    if (programDir.isEmpty() || shipName.isEmpty() || departureText.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir, --ship and --departure are needed"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("naviro")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    const std::optional<QDateTime> departure = ParseUtcMinute(departureText);
    if (!departure)
        return line.Refuse(QStringLiteral("the departure is not a time YYYY-MM-DDTHH:MM"));
    // The computer's zone stands unless --zone is given; the zone affects the local times, while
    // the departure is always read as UTC.
    QTimeZone zone = QTimeZone::systemTimeZone();
    if (line.IsSet(QStringLiteral("zone"))) {
        // Asked by name first: the zone backend would take any word as a rule of its own.
        const QByteArray name = line.Value(QStringLiteral("zone")).toUtf8();
        if (!QTimeZone::isTimeZoneIdAvailable(name))
            return line.Refuse(QStringLiteral("unknown time zone"));
        zone = QTimeZone(name);
    }

    StartedState started;
    const std::optional<AreaChoice> choice =
        StartWithForecast(started, programDir, *edition, kChartSize, "voyage");
    // StartWithForecast has already told the reason on the error stream.
    if (!choice)
        return 1;
    ErrorStreamMessages messages;
    // Needs the started program, and must come before FindPlan, which looks up the ship and the
    // route in this database.
    OpenRouteDatabaseAtStart(started, messages);
    const Language language = LanguageOf(started.settings.Language);
    // FindPlan reports its own failures, so an empty plan just ends the command.
    const std::optional<VoyagePlan> plan = FindPlan(started, shipName, language);
    if (!plan)
        return 1;
    // `state` and `route` refer into `started` and `plan`, which therefore have to stay alive and
    // in place to the end of the function.
    const AppState& state = started.state;
    const CurrentRoute& route = plan->route;
    const bool outbound = !line.IsSet(QStringLiteral("back"));

    const VoyageRequest request = RequestOfPlan(*plan, *departure, outbound, zone, state);
    const VoyageTimes times = ComputeVoyageTimes(request);
    if (times.outcome != VoyageOutcome::Computed) {
        // The end of the forecast is the time of its last step, so the message names the period a
        // departure has to fit.
        const QDateTime end = StepTimeUtc(request.period, request.period.StepCount);
        return Fail(QStringLiteral("the departure lies outside the forecast from %1 to %2 UTC")
                        .arg(Minute(state.ForecastBaseTime), Minute(end)));
    }

    // The same size as at the start above, so that the points are sought on the chart for which
    // `choice` was made.
    const StationChoice alongLegs =
        StationsAlongRoute(route, *choice, kChartSize, state.ForecastList, *edition);
    // The trend and the search for the nearest point work on positions in the forecast list, so
    // only the index of each chosen station is kept.
    std::vector<int> selected;
    for (const ChosenStation& chosen : alongLegs.Entries())
        selected.push_back(chosen.index);
    const std::vector<TrendLine> trend = ComputeTrend(state.ForecastList, selected, request.period);
    // The ship's own limits apply in the NAVIRO edition; other editions take the general limits of
    // the settings, even though a ship was read.
    const RowInputs inputs{state.ForecastList,
                           selected,
                           request.period,
                           trend,
                           *edition == Edition::NAVIRO ? ShipThresholds(plan->ship)
                                                       : SettingsThresholds(started.settings),
                           zone};

    const QByteArray bytes = VoyageCsv(times, route, inputs).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    // An interrupted forecast still gives rows, already printed by now; the status 1 tells a
    // calling script that they may rest on partial data.
    return state.DataSetInterrupted ? 1 : 0;
}
