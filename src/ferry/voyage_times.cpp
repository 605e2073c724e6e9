/*
 * Works out when a voyage reaches each of its points and converts between moments and forecast
 * steps. ComputeVoyageTimes takes the legs from ComputeLegs, reads the typed departure, in arrival
 * mode replaces the ship's speed by the one that meets the arrival, and then adds up the running
 * time leg by leg. Each early return leaves an outcome for which HasTimes is false; the arrival
 * and the later steps are then not filled in.
 */
#include "ferry/voyage.h"

#include "data/navigation.h"
#include "data/units.h"
#include "ferry/timetable.h"
#include "ferry/voyage_texts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecondsPerHour = 3600.0;

// Hours to run a leg; a leg without speed adds nothing, as a route of two points has no
// distance to divide in arrival mode.
double LegHours(const VoyageLeg& leg)
{
    return leg.Speed > 0 ? leg.Distance / leg.Speed : 0.0;
}

// The wall-clock time of a field in the zone's rules at that date, as a moment.
QDateTime FieldMoment(const QDateTime& wallClock, const QTimeZone& zone)
{
    // Only the date and clock time of the parsed value are used. Where the zone is two hours ahead
    // of UTC on that date, 12:00 becomes 10:00 UTC.
    return QDateTime(wallClock.date(), wallClock.time(), zone).toUTC();
}

// Fractions are kept and moments before the base are negative: 9 hours after it, with steps of 6
// hours, give 1.5.
double StepsBetween(const QDateTime& base, const QDateTime& moment, int stepHours)
{
    return base.secsTo(moment) / kSecondsPerHour / stepHours;
}

}  // namespace

VoyageLegs ComputeLegs(const CurrentRoute& route, int shipSpeed)
{
    VoyageLegs result;
    const int n = route.PointCount;
    // The speeds are set before the return for short routes, so a route of two points has a speed
    // but no distance. The second bound keeps k inside the fixed array.
    for (int k = 1; k < n && k < kMaxRouteWaypoints; ++k)
        result.legs[k].Speed = shipSpeed;
    if (n <= 2)
        return result;
    for (int k = 1; k < n && k < kMaxRouteWaypoints; ++k) {
        const DistanceCourse leg = DistanceAndCourse(route.RouteLon[k - 1], route.RouteLat[k - 1],
                                                     route.RouteLon[k], route.RouteLat[k]);
        result.legs[k].Distance = leg.distance * kNauticalMilesPerKm;
        result.legs[k].Course = leg.course;
        result.TotalDistance += result.legs[k].Distance;
    }
    return result;
}

bool HasTimes(VoyageOutcome outcome)
{
    return outcome == VoyageOutcome::Computed || outcome == VoyageOutcome::DepartureMoved;
}

VoyageTimes ComputeVoyageTimes(const VoyageRequest& request)
{
    VoyageTimes times;
    const ForecastPeriod& period = request.period;
    times.pointCount = std::min(request.route.PointCount, kMaxRouteWaypoints);
    times.outbound = request.outbound;
    times.legs = ComputeLegs(request.route, request.shipSpeed);

    const std::optional<QDateTime> departure =
        ParseDepartureField(request.departureField, request.year);
    // A step length of zero or less ends here too, because the step times below divide by it.
    if (!departure || period.StepHours <= 0) {
        times.outcome = VoyageOutcome::DepartureUnreadable;
        return times;
    }
    times.departureUtc = FieldMoment(*departure, request.zone);

    times.meanSpeed = request.shipSpeed;
    if (request.arrivalField) {
        const std::optional<QDateTime> arrival =
            ParseDepartureField(*request.arrivalField, request.year);
        // An arrival that cannot be read counts as 0 seconds and so ends as
        // ArrivalBeforeDeparture. Past this check the time is positive and can be divided by.
        const qint64 seconds =
            arrival ? times.departureUtc.secsTo(FieldMoment(*arrival, request.zone)) : 0;
        if (seconds <= 0) {
            times.outcome = VoyageOutcome::ArrivalBeforeDeparture;
            return times;
        }
        // 120 nautical miles in 8 hours give 15 knots. All legs get this speed, so the sum below
        // comes out at the wanted running time.
        times.meanSpeed = times.legs.TotalDistance / (seconds / kSecondsPerHour);
        for (int k = 1; k < times.pointCount; ++k)
            times.legs.legs[k].Speed = times.meanSpeed;
    }

    times.EtaSteps[0] = StepsBetween(period.ForecastBaseTime, times.departureUtc, period.StepHours);
    // With 12 steps of 6 hours, a departure 72 hours or more after the base time is refused.
    if (times.EtaSteps[0] >= period.StepCount) {
        times.outcome = VoyageOutcome::BeyondForecast;
        return times;
    }
    times.outcome = VoyageOutcome::Computed;
    if (times.EtaSteps[0] < 0) {
        times.outcome = VoyageOutcome::DepartureMoved;
        // The departure moves to step 1, one step length after the base time, and not to the base
        // time itself.
        times.departureUtc = period.ForecastBaseTime.addSecs(qint64(period.StepHours) * 3600);
        times.EtaSteps[0] =
            StepsBetween(period.ForecastBaseTime, times.departureUtc, period.StepHours);
    }

    const int n = times.pointCount;
    for (int k = 1; k < n; ++k) {
        // Sailing back, the k-th point reached ends the route's leg n − k.
        const VoyageLeg& leg = times.legs.legs[request.outbound ? k : n - k];
        // A leg of 90 nautical miles at 15 knots takes 6 hours, which is one step of 6 hours.
        times.EtaSteps[k] = times.EtaSteps[k - 1] + LegHours(leg) / period.StepHours;
        times.runningHours += LegHours(leg);
    }
    times.arrivalUtc =
        times.departureUtc.addSecs(std::llround(times.runningHours * kSecondsPerHour));
    return times;
}

StepRange WarningSteps(const VoyageTimes& times)
{
    // With 5 points the last one before the harbour is entry 3. With two points or fewer the index
    // is 0, and the range begins and ends at the departure.
    const int last = std::max(times.pointCount - 2, 0);
    return {RoundHalfEven(times.EtaSteps[0]), RoundHalfEven(times.EtaSteps[last])};
}

QDateTime StepTimeUtc(const ForecastPeriod& period, double steps)
{
    // The reverse of StepsBetween, to the nearest second: 1.5 steps of 6 hours are 32400 seconds.
    return period.ForecastBaseTime.addSecs(
        std::llround(steps * period.StepHours * kSecondsPerHour));
}

QDateTime StepTimeLocal(const ForecastPeriod& period, double steps, const QTimeZone& zone)
{
    return StepTimeUtc(period, steps).toTimeZone(zone);
}

QString OutcomeText(VoyageOutcome outcome, Language language)
{
    switch (outcome) {
        case VoyageOutcome::Computed:
            return {};
        case VoyageOutcome::DepartureMoved:
            return VoyageTexts().Text(QStringLiteral("STR25"), language);
        case VoyageOutcome::DepartureUnreadable:
            return VoyageTexts().Text(QStringLiteral("STR17"), language);
        case VoyageOutcome::ArrivalBeforeDeparture:
            return VoyageTexts().Text(QStringLiteral("STR24"), language);
        case VoyageOutcome::BeyondForecast:
            return VoyageTexts().Text(QStringLiteral("STR22"), language);
    }
    // Reached only by a value outside the enumeration. Without a default case the compiler can
    // warn when a new outcome is not handled.
    return {};
}
