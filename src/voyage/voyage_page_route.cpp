/*
 * Builds the page of the chart's route from its planned legs. The departure is checked against the
 * forecast first, then the legs are followed for as long as they are complete, and the count of
 * points reached shapes the names, totals, warnings and rows. Arrivals are kept as fractional
 * steps after the forecast's base time and become clock times again when the rows are made.
 */
#include "voyage/voyage_page_route.h"

#include "data/units.h"

#include <array>

namespace {

// Two and a half steps of 3 hours give 27000 seconds after the base. StepsAfter is the reverse and
// turns negative for a moment before the base.
QDateTime StepTime(const QDateTime& base, double steps, int stepHours)
{
    return base.addSecs(qRound64(steps * stepHours * 3600));
}

double StepsAfter(const QDateTime& base, const QDateTime& moment, int stepHours)
{
    return base.secsTo(moment) / 3600.0 / stepHours;
}

SheetRow RowOf(const CurrentRoute& route, const TStrecke& leg, int r)
{
    SheetRow row;
    row.number = r;
    row.lat = route.RouteLat[size_t(r)];
    row.lon = route.RouteLon[size_t(r)];
    row.windSpeed = leg.WindSpeed;
    row.windDir = leg.WindDir;
    row.windSeaHeight = leg.WindSeaHeight;
    row.windSeaDir = leg.WindSeaDir;
    row.windSeaPeriod = leg.WindSeaPeriod;
    row.windSeaLength = leg.WindSeaLength;
    row.swellHeight = leg.SwellHeight;
    row.swellDir = leg.SwellDir;
    row.swellPeriod = leg.SwellPeriod;
    row.swellLength = leg.SwellLength;
    row.currentSpeed = leg.CurrentSpeed;
    row.currentDir = leg.CurrentDir;
    // Leg r ends at point r, so the starting point has weather but no trip.
    if (r > 0)
        row.trip = TripCells{leg.Speed, leg.Distance};
    return row;
}

}  // namespace

VoyageSheet RouteVoyageSheet(const RouteSheetVoyage& voyage, const SheetContext& context)
{
    const CurrentRoute& route = voyage.route;
    const RouteWeather& weather = voyage.weather;
    // At least one hour, as StepsAfter divides by it.
    const int stepHours = std::max<int>(1, context.steps.hours);
    const int stepCount = context.steps.count;
    const QDateTime& base = context.forecastBaseTime;

    VoyageSheet sheet;
    QDateTime departure = route.Departure;
    std::array<double, kLegRecordCount> eta{};
    eta[0] = weather.EtaSteps[0].value_or(StepsAfter(base, departure, stepHours));
    if (eta[0] >= stepCount) {
        sheet.messages << OutcomeText(VoyageOutcome::BeyondForecast, context.language);
        return sheet;
    }
    // A departure before the forecast is moved to one step after its base, so eta[0] becomes 1,
    // and the page is still made.
    if (eta[0] < 0) {
        sheet.messages << OutcomeText(VoyageOutcome::DepartureMoved, context.language);
        departure = base.addSecs(qint64(stepHours) * 3600);
        eta[0] = StepsAfter(base, departure, stepHours);
    }

    const int last = std::min({voyage.lastIndex, route.PointCount - 1, kMaxRouteWaypoints - 1});
    int n = 1;
    for (int k = 1; k <= last; ++k) {
        const TStrecke& leg = weather.legs[size_t(k)];
        const std::optional<double>& arrival = weather.EtaSteps[size_t(k)];
        // The first leg without speed or arrival, or with an arrival before the previous one, ends
        // the voyage; later legs are not looked at. If leg 4 of a route of 6 points fails, n is 4
        // and the page arrives at "Waypoint 3".
        if (leg.Speed <= 0 || leg.Eta.isEmpty() || !arrival || *arrival < eta[size_t(k - 1)])
            break;
        eta[size_t(k)] = *arrival;
        ++n;
    }

    VoyagePage page = PageOfContext(context);
    page.body = VoyageBody::Route;
    page.pointCount = n;
    page.shipName = voyage.shipName;
    page.fromName = route.FromName;
    page.arrivalName =
        n < route.PointCount ? QStringLiteral("Waypoint %1").arg(n - 1) : route.ToName;
    const RouteTotals totals = TotalsOf(weather, n - 1);
    page.departure = departure;
    page.arrival = departure.addSecs(qRound64(totals.hours * 3600));
    page.distanceNm = totals.distance;
    page.runningHours = totals.hours;
    // With only the starting point reached there is no leg to take a speed from.
    page.meanSpeedKt = n > 1 ? weather.legs[1].Speed : 0;

    if (context.forecastList != nullptr) {
        page.warnings =
            ComputeWarnings(*context.forecastList, context.selected, RoundHalfEven(eta[0]),
                            RoundHalfEven(eta[size_t(n - 1)]), stepCount, voyage.thresholds);
        if (context.edition == Edition::SUPPLA || context.edition == Edition::EXPLORA)
            for (const TrendLine& line :
                 ComputeTrend(*context.forecastList, context.selected,
                              {context.forecastBaseTime, stepHours, stepCount}))
                page.trend << line.text;
    }

    for (int r = 0; r < n; ++r) {
        // The rounded step decides: with 40 steps an arrival at 40.4 still gets its row, and one
        // at 40.6 ends the table. pointCount stays n, so the frame keeps its size with fewer rows
        // in it.
        if (RoundHalfEven(eta[size_t(r)]) > stepCount) {
            sheet.messages << RowsEndText(RowsEnd::NotEnoughDates, context.language);
            page.endsAfterRows = true;
            break;
        }
        SheetRow row = RowOf(route, weather.legs[size_t(r)], r);
        row.time = StepTime(base, eta[size_t(r)], stepHours);
        page.rows.push_back(row);
    }
    sheet.page = std::move(page);
    return sheet;
}
