/*
 * Gathers what a voyage computation needs: FindPlan reads a ship and its route from the route
 * database, and RequestOfPlan combines them with a departure and the loaded forecast. FindPlan
 * tells its failures on the error stream and returns none, so callers need no message of their
 * own.
 */
#include "cli/voyage_plan.h"

#include "ferry/route_table.h"
#include "ferry/table_handle.h"
#include "ferry/timetable.h"

#include <cstdio>

namespace {

void Fail(const QString& problem)
{
    std::fprintf(stderr, "voyage: %s\n", problem.toLocal8Bit().constData());
}

}  // namespace

std::optional<VoyagePlan> FindPlan(StartedState& started, const QString& shipName,
                                   Language language)
{
    TTable& ships = started.DModulef.TblShip;
    VoyagePlan plan;
    if (!FindFerry(ships, shipName, plan.route)) {
        Fail(QStringLiteral("no ship named \"%1\" in %2")
                 .arg(shipName, started.DModulef.Database.FilePath()));
        return std::nullopt;
    }
    // Relies on FindFerry having left the ship table on the record it found, so nothing may move
    // `ships` in between.
    const FerryShipReading reading = ReadFerryShip(ships, ships.RecNo() + 1, language);
    for (const QString& problem : reading.problems)
        std::fprintf(stderr, "voyage: %s\n", problem.toLocal8Bit().constData());
    plan.ship = reading.ship;

    TTable& routes = started.DModulef.TblStrecke;
    // Locate runs only on a table that opened. The result is kept in `stored` so that the table is
    // closed on either outcome before it is judged.
    const bool stored =
        routes.Open() && routes.Locate(QStringLiteral("RouteName"), plan.ship.RouteName);
    routes.Close();
    if (!stored || !LoadRoute(routes, plan.route)) {
        Fail(QStringLiteral("the route \"%1\" of %2 is not in %3")
                 .arg(plan.ship.RouteName, plan.ship.Name, started.DModulef.Database.FilePath()));
        return std::nullopt;
    }
    // A voyage needs at least one leg, and the rows name the first and the last point as two
    // different harbours.
    if (plan.route.PointCount < 2) {
        Fail(
            QStringLiteral("the route \"%1\" has fewer than two points").arg(plan.route.RouteName));
        return std::nullopt;
    }
    return plan;
}

VoyageRequest RequestOfPlan(const VoyagePlan& plan, const QDateTime& departureUtc, bool outbound,
                            const QTimeZone& zone, const AppState& state)
{
    VoyageRequest request;
    request.route = plan.route;
    request.outbound = outbound;
    request.shipSpeed = plan.ship.Speed;
    const QDateTime localDeparture = departureUtc.toTimeZone(zone);
    request.departureField = DepartureFieldText(localDeparture);
    // Taken from the local date, as the year can differ from the UTC one: 2023-12-31 23:30 UTC is
    // 2024-01-01 00:30 in Berlin, so the year is 2024.
    request.year = localDeparture.date().year();
    request.period = {state.ForecastBaseTime, state.Steps.hours, state.Steps.count};
    request.zone = zone;
    return request;
}
