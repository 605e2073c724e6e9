/*
 * Turns a command line with points and a departure into a computed route with its weather, for the
 * commands that print or draw it. ComputeRouteOfLine leads: it checks the options, starts the
 * program through StartWithForecast, copies the points into the route, collects stations with
 * StationsAlongRoute and computes the weather last. Everything is gathered in the caller's
 * RouteRun, which also owns the started state the inputs point into. The start, the station
 * search, the option list and the time parser are usable on their own too.
 */
#include "cli/route_from_points.h"

#include "chart/chart_background.h"
#include "chart/chart_data_set.h"
#include "chart/chart_layers.h"
#include "chart/route_stations.h"
#include "cli/program_setup.h"
#include "data/navigation.h"

#include <QDate>
#include <QTime>

#include <cstdio>

std::optional<QDateTime> ParseUtcMinute(const QString& text)
{
    // Exactly one capital T must separate date and time. 2024-03-05T14:30 passes; 2024-03-05 14:30
    // has one part and is refused, and 14:30:00 does not match the minute format.
    const QStringList parts = text.trimmed().split(u'T');
    if (parts.size() != 2)
        return std::nullopt;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm"));
    // Catches days that do not exist as well as malformed text: 2024-02-30 gives an invalid date.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

namespace {

struct Position {
    double lat = 0;
    double lon = 0;
};

// "LAT,LON;LAT,LON;..." with latitudes within ±90 and longitudes within ±180; none, with the
// problem, when a part is not such a position.
std::optional<std::vector<Position>> ParsePoints(const QString& text, QString& problem)
{
    std::vector<Position> points;
    // Empty parts are skipped, so a trailing semicolon does no harm. A text of semicolons alone
    // gives an empty list without a problem; the caller checks the number of points.
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList numbers = part.split(u',');
        bool latOk = false, lonOk = false;
        // value() gives an empty string for a missing part, which then fails the conversion, so a
        // lone "57.7" is refused without reading past the list.
        const double lat = numbers.value(0).trimmed().toDouble(&latOk);
        const double lon = numbers.value(1).trimmed().toDouble(&lonOk);
        // The count catches surplus numbers, such as decimal commas: 57,7,11,9 splits into four
        // parts.
        if (numbers.size() != 2 || !latOk || !lonOk || lat < -90 || lat > 90 || lon < -180 ||
            lon > 180) {
            problem = u'"' + part +
                      QStringLiteral(
                          "\" is not a position (LAT,LON in decimal degrees, within "
                          "±90 and ±180)");
            return std::nullopt;
        }
        points.push_back({lat, lon});
    }
    return points;
}

}  // namespace

std::vector<CommandOption> RouteOptions()
{
    return {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
             QStringLiteral("the program directory: settings, ship and forecast"), true},
            {QStringLiteral("points"), QStringLiteral("LAT,LON;LAT,LON;..."),
             QStringLiteral("the waypoints, 2 to 12")},
            {QStringLiteral("departure"), QStringLiteral("YYYY-MM-DDTHH:MM"),
             QStringLiteral("the departure (UTC)")},
            {QStringLiteral("edition"), QStringLiteral("NAME"),
             QStringLiteral("the edition started (default mareva)")}};
}

std::optional<AreaChoice> StartWithForecast(StartedState& started, const QString& programDir,
                                            Edition edition, QSize screen, const char* command)
{
    // The start comes first because it fills the settings and state that the loading and the
    // message below rely on.
    StartProgram(started, programDir, edition, screen);
    ErrorStreamMessages messages;
    const std::optional<AreaChoice> choice = LoadChartDataSet(started, messages, true, false);
    // A data set that loads but holds no forecast entries counts as a failure too, so a caller
    // that gets an area also has a list that is not empty.
    if (!choice || started.state.ForecastList.Count() == 0) {
        std::fprintf(stderr, "%s: no forecast data set in %s\n", command,
                     started.settings.DataDir.toLocal8Bit().constData());
        return std::nullopt;
    }
    return choice;
}

StationChoice StationsAlongRoute(const CurrentRoute& route, const AreaChoice& choice, QSize screen,
                                 const TobsList& list, Edition edition)
{
    // The projection is fitted on a local copy of the area, at the given screen size. That size
    // therefore influences which stations are found, as the legs are measured in its pixels.
    GeoArea area = choice.fullArea;
    const MapProjection projection =
        FitChartProjection(MapSizeOf(screen, 0), screen.height(), area).projection;
    StationChoice chosen;
    // Each pass handles the leg from point k-1 to point k, so four points make three legs, and
    // fewer than two make none and leave the choice empty.
    for (int k = 1; k < route.PointCount; ++k) {
        const QPoint from(projection.LonToX(route.RouteLon[k - 1]),
                          projection.LatToY(route.RouteLat[k - 1]));
        const QPoint to(projection.LonToX(route.RouteLon[k]), projection.LatToY(route.RouteLat[k]));
        // The length comes from the coordinates, not from the rounded pixels. The factor converts
        // kilometres to nautical miles: 185.2 km is about 100.
        const double legNm = DistanceAndCourse(route.RouteLon[k - 1], route.RouteLat[k - 1],
                                               route.RouteLon[k], route.RouteLat[k])
                                 .distance *
                             kNauticalMilesPerKm;
        // The same choice is passed for every leg, so the stations of the whole route collect in
        // it.
        FindStationsAlongLeg(from, to, list, projection, 1, edition, legNm, chosen);
    }
    return chosen;
}

// Returns an exit status when the run has to stop and nothing when run is complete. After a stop,
// run may be partly filled and must not be used.
std::optional<int> ComputeRouteOfLine(const CommandLine& line, QSize screen, RouteRun& run)
{
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    const QString pointsText = line.Value(QStringLiteral("points"));
    const QString departureText = line.Value(QStringLiteral("departure"));
    const QString editionName = line.Value(QStringLiteral("edition"), QStringLiteral("mareva"));
    if (programDir.isEmpty() || pointsText.isEmpty() || departureText.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir, --points and --departure are needed"));
    const std::optional<Edition> edition = EditionFromName(editionName);
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    // Refused here, before the start, so the code below deals only with editions that compute
    // along a route.
    if (*edition == Edition::NAVIRO)
        return line.Refuse(
            QStringLiteral("NAVIRO computes its voyages in the ferry window, not along a route"));
    const std::optional<QDateTime> departure = ParseUtcMinute(departureText);
    if (!departure)
        return line.Refuse(QStringLiteral("the departure is not a time YYYY-MM-DDTHH:MM"));
    QString problem;
    const std::optional<std::vector<Position>> points = ParsePoints(pointsText, problem);
    if (!points)
        return line.Refuse(problem);
    if (points->size() < 2)
        return line.Refuse(QStringLiteral("a route needs at least two points"));
    // Must stay ahead of the loop that fills the route arrays by index. The message spells out 12,
    // as does the help text of RouteOptions, so both have to follow a change of
    // kMaxRouteWaypoints.
    if (points->size() > size_t(kMaxRouteWaypoints))
        return line.Refuse(QStringLiteral("a route has at most 12 points"));

    run.edition = *edition;
    StartedState& started = run.started;
    const std::optional<AreaChoice> choice =
        StartWithForecast(started, programDir, *edition, screen, "route");
    if (!choice)
        return 1;
    AppState& state = started.state;
    const Settings& settings = started.settings;

    CurrentRoute& route = run.route;
    // Set before the copying, which it bounds, and before StationsAlongRoute, which reads it for
    // the number of legs.
    route.PointCount = int(points->size());
    for (int k = 0; k < route.PointCount; ++k) {
        route.RouteLat[k] = (*points)[k].lat;
        route.RouteLon[k] = (*points)[k].lon;
    }

    route.Departure = *departure;
    run.area = *choice;
    run.chosen = StationsAlongRoute(route, *choice, screen, state.ForecastList, *edition);
    // A reference, not a copy: the inputs below take its address, and the callers read the same
    // choice from run afterwards.
    const StationChoice& chosen = run.chosen;

    const Language language = LanguageOf(settings.Language);
    RouteWeatherInputs inputs;
    // The inputs borrow the list and the stations from run, so both stay valid throughout the
    // computation.
    inputs.forecastList = &state.ForecastList;
    inputs.selectedStations = &chosen;
    inputs.ForecastBaseTime = state.ForecastBaseTime;
    inputs.steps = state.Steps;
    // Derived from the requested departure and the forecast's base time, as there is no chart
    // window here in which a step could be selected.
    inputs.CurrentStep = DepartureStep(*departure, state.ForecastBaseTime, state.Steps.hours);
    inputs.ship = RouteShipOf(settings, *edition);
    inputs.degreesAndMinutes = settings.GradMin;
    inputs.language = language;
    // Index of the final waypoint, so the whole route is computed: three points give 2.
    run.lastIndex = route.PointCount - 1;
    run.weather = ComputeRouteWeather(route, run.lastIndex, *departure, inputs);
    return std::nullopt;
}
