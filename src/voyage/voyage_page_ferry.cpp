/*
 * Turns a ferry voyage into a page ready to draw. The voyage's times come first, since they decide
 * whether there is a page at all; the names, totals, trend and warnings follow, and then the rows
 * that ComputeVoyageRows found. Messages are collected on the way and can come with a page or
 * without one.
 */
#include "voyage/voyage_page_ferry.h"

#include "data/units.h"

namespace {

// Joins the route's position with the station's weather in the forecast slot the place names. The
// number and the time are left to the caller.
SheetRow RowOf(const VoyageRow& place, const CurrentRoute& route, const TStation& station)
{
    const int slot = place.step;
    SheetRow row;
    row.lat = route.RouteLat[size_t(place.routePoint)];
    row.lon = route.RouteLon[size_t(place.routePoint)];
    row.windSpeed = station.WindSpeed[slot];
    row.windDir = station.WindDir[slot];
    row.windSeaHeight = station.WindSeaHeight[slot];
    row.windSeaDir = station.WindSeaDir[slot];
    row.windSeaPeriod = station.WindSeaPeriod[slot];
    row.windSeaLength = station.WindSeaLength[slot];
    row.swellHeight = station.SwellHeight[slot];
    row.swellDir = station.SwellDir[slot];
    row.swellPeriod = station.SwellPeriod[slot];
    row.swellLength = station.SwellLength[slot];
    row.currentSpeed = station.CurrentSpeed[slot];
    row.currentDir = station.CurrentDir[slot];
    return row;
}

}  // namespace

VoyageSheet FerryVoyageSheet(const FerrySheetVoyage& voyage, const SheetContext& context)
{
    VoyageSheet sheet;
    const VoyageRequest& request = voyage.request;
    const VoyageTimes times = ComputeVoyageTimes(request);
    if (times.outcome != VoyageOutcome::Computed)
        sheet.messages << OutcomeText(times.outcome, context.language);
    // The outcome's message is already in the sheet, so a stopped voyage returns it without a
    // page. An outcome that still has times, such as a moved departure, gives both.
    if (!HasTimes(times.outcome) || context.forecastList == nullptr)
        return sheet;
    const TobsList& list = *context.forecastList;
    const CurrentRoute& route = request.route;
    const int stepCount = request.period.StepCount;

    VoyagePage page = PageOfContext(context);
    page.body = VoyageBody::Ferry;
    page.pointCount = route.PointCount;
    page.shipName = voyage.ship.Name;
    page.departure = times.departureUtc.toTimeZone(request.zone);
    page.arrival = times.arrivalUtc.toTimeZone(request.zone);
    // The route's harbours as stored; the way back starts at its second.
    page.fromName = request.outbound ? route.FromName : route.ToName;
    page.arrivalName = request.outbound ? route.ToName : route.FromName;
    page.distanceNm = times.legs.TotalDistance;
    page.runningHours = times.runningHours;
    // The speed of leg 1 is shown as the mean; it is not worked out from the distance and the
    // hours.
    page.meanSpeedKt = times.legs.legs[1].Speed;

    for (const TrendLine& line : ComputeTrend(list, context.selected, request.period))
        page.trend << line.text;
    // With 7 points the warnings cover EtaSteps[0] to EtaSteps[5]. The lower bound keeps the index
    // valid for a route of fewer than two points.
    const int lastReached = std::max(0, route.PointCount - 2);
    page.warnings = ComputeWarnings(list, context.selected, RoundHalfEven(times.EtaSteps[0]),
                                    RoundHalfEven(times.EtaSteps[size_t(lastReached)]), stepCount,
                                    ShipThresholds(voyage.ship));

    const VoyageRows rows =
        ComputeVoyageRows(times, route, list, context.selected, stepCount, context.edition);
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        const VoyageRow& place = rows.rows[i];
        SheetRow row = RowOf(place, route, *list.Get(place.stationIndex));
        row.number = int(i) + 1;
        // The time follows the place's arrival in steps, while the weather above was read from its
        // slot number.
        row.time = StepTimeLocal(request.period, place.etaSteps, request.zone);
        page.rows.push_back(row);
    }
    if (rows.end == RowsEnd::NotEnoughDates)
        sheet.messages << RowsEndText(rows.end, context.language);
    // Both ends keep the rows found so far and drop the text blocks after them, but only the lack
    // of dates adds a message; a missing station ends the table silently.
    page.endsAfterRows = rows.end == RowsEnd::NotEnoughDates || rows.end == RowsEnd::NoStationNear;
    sheet.page = std::move(page);
    return sheet;
}
