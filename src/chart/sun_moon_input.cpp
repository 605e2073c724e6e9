/*
 * Picks the coordinates and time for the sun and moon table, trying the marked station before the
 * one plotted last.
 */
#include "chart/sun_moon_input.h"

std::optional<SunMoonInput> SunMoonInputOf(const TobsList& list, int marked,
                                           const std::vector<int>& shown, const ChartTime& time)
{
    if (marked >= 0 && marked < list.Count()) {
        const TStation& station = *list.Get(marked);
        const QDateTime valid = station.Time[time.CurrentStep];
        // A station whose record has no valid time at this step takes the chart's time.
        return SunMoonInput{station.Lat, station.Lon, valid.isValid() ? valid : time.ShownTime};
    }
    if (shown.empty() || shown.back() < 0 || shown.back() >= list.Count())
        return std::nullopt;
    const TStation& last = *list.Get(shown.back());
    return SunMoonInput{last.Lat, last.Lon, time.ShownTime};
}
