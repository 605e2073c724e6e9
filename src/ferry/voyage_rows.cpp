/*
 * Builds the rows of the voyage table from voyage times computed before. ComputeVoyageRows walks
 * the points between the harbours in travel order, rounds each arrival to a forecast slot and asks
 * NearestSelectedStation for the forecast point that supplies the values. It stops at the first
 * point it cannot serve, keeps the rows found so far and gives the reason in `end`.
 */
#include "ferry/voyage.h"

#include "data/navigation.h"
#include "data/units.h"
#include "ferry/voyage_texts.h"

namespace {

// Forecast points further than this from a waypoint give it no weather.
constexpr double kStationReachKm = 200.0;

}  // namespace

std::optional<int> NearestSelectedStation(double lat, double lon, const TobsList& list,
                                          const std::vector<int>& selected)
{
    std::optional<int> nearest;
    double nearestKm = kStationReachKm;
    for (const int index : selected) {
        // Indexes outside the list are passed over, so Get is called only with valid ones.
        if (index < 0 || index >= list.Count())
            continue;
        const TStation& station = *list.Get(index);
        const double km = DistanceAndCourse(lon, lat, station.Lon, station.Lat).distance;
        if (km < nearestKm) {
            nearestKm = km;
            nearest = index;
        }
    }
    return nearest;
}

VoyageRows ComputeVoyageRows(const VoyageTimes& times, const CurrentRoute& route,
                             const TobsList& list, const std::vector<int>& selected, int stepCount,
                             Edition edition)
{
    VoyageRows result;
    if (!HasTimes(times.outcome))
        return result;
    const int n = times.pointCount;
    // Only the points between the two harbours get a row.
    for (int r = 1; r <= n - 2; ++r) {
        VoyageRow row;
        // Sailing back over 5 points, r = 1, 2, 3 gives the route points 3, 2, 1, while EtaSteps
        // stays in travel order and takes r itself.
        row.routePoint = times.outbound ? r : n - 1 - r;
        row.etaSteps = times.EtaSteps[r];
        row.step = RoundHalfEven(row.etaSteps);
        if (row.step > stepCount) {
            result.end = RowsEnd::NotEnoughDates;
            break;
        }
        // An arrival 0.4 steps after the base time rounds to 0. The editions not named here take
        // the values of slot 1 instead.
        if (row.step == 0) {
            if (edition == Edition::NAVIRO || edition == Edition::EXPLORA) {
                result.end = RowsEnd::BeforeFirstStep;
                break;
            }
            row.step = 1;
        }
        const std::optional<int> station = NearestSelectedStation(
            route.RouteLat[row.routePoint], route.RouteLon[row.routePoint], list, selected);
        if (!station) {
            result.end = RowsEnd::NoStationNear;
            break;
        }
        row.stationIndex = *station;
        result.rows.push_back(row);
    }
    return result;
}

QString RowsEndText(RowsEnd end, Language language)
{
    if (end == RowsEnd::NotEnoughDates)
        return VoyageTexts().Text(QStringLiteral("STR23"), language);
    return {};
}
