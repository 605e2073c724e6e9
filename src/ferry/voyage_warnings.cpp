/*
 * Sums up the weather of the selected forecast points in words, as risk warnings for a voyage and
 * as a trend by day. Both go the same way: WarningStations turns the selection into a list of
 * points, MaximaOver takes the worst values over a run of steps, and the lines are written from
 * those. Warnings are measured against limits that come from the ship or from the settings, while
 * the trend shows the maxima as they are.
 */
#include "ferry/voyage.h"

#include "data/text_helpers.h"
#include "data/units.h"
#include "ferry/ferry_ship.h"
#include "settings/settings.h"

#include <algorithm>

namespace {

// The warnings look at no more than this many selected points, and none after a negative one.
constexpr int kMaxWarningStations = 40;

// The pointers lead into the given list, which has to outlive them. An index past the end of the
// list is skipped and does not count towards the limit.
std::vector<const TStation*> WarningStations(const TobsList& list, const std::vector<int>& selected)
{
    std::vector<const TStation*> stations;
    for (const int index : selected) {
        if (index < 0 || int(stations.size()) == kMaxWarningStations)
            break;
        if (index < list.Count())
            stations.push_back(list.Get(index));
    }
    return stations;
}

// The worst of the selected points over a run of steps. Waves count only where a wind sea is
// forecast, which leaves out points whose total height is a placeholder.
struct StepsMaxima {
    // The maxima start at 0, so negative values never show and 0 also stands for nothing found.
    int gustKnots = 0;
    int waveDecimetres = 0;
    bool fog = false;
    bool thunderstorm = false;
};

// The range is cut to the slots 1 to kSlotCount, so a voyage starting at step 0 is read from slot
// 1. Without points, or with an empty range, the maxima stay at their defaults.
StepsMaxima MaximaOver(const std::vector<const TStation*>& stations, int from, int to)
{
    StepsMaxima maxima;
    for (const TStation* station : stations)
        for (int s = std::max(from, 1); s <= std::min(to, kSlotCount); ++s) {
            maxima.gustKnots = std::max(maxima.gustKnots, station->Gust[s]);
            if (station->WindSeaHeight[s] > 0)
                maxima.waveDecimetres = std::max(maxima.waveDecimetres, station->WaveHeight[s]);
            const int weather = station->Weather[s];
            maxima.fog = maxima.fog || (weather >= 40 && weather <= 49);
            maxima.thunderstorm = maxima.thunderstorm || (weather >= 91 && weather <= 99);
        }
    return maxima;
}

QString GustText(int knots)
{
    return KnotsToBeaufortText(knots) + QStringLiteral(" Bft (") +
           QString::number(RoundHalfEven(KnotsToMetresPerSecond(knots))) + QStringLiteral(" m/s)");
}

}  // namespace

WarningThresholds ShipThresholds(const FerryShip& ship)
{
    // The force is rounded to a whole number first, so 6.4 gives the same limit as 6.
    return {ship.Waves_h, double(BeaufortToKnots(RoundHalfEven(ship.Wind_ff)))};
}

WarningThresholds SettingsThresholds(const Settings& settings)
{
    return {double(settings.Limitsea), double(settings.Limitff)};
}

QStringList ComputeWarnings(const TobsList& list, const std::vector<int>& selected, int fromStep,
                            int toStep, int stepCount, WarningThresholds thresholds)
{
    const std::vector<const TStation*> stations = WarningStations(list, selected);
    // Also taken when every selected index is outside the list. The cases below return an empty
    // list instead.
    if (stations.empty())
        return {QStringLiteral(" ")};
    QStringList lines;
    // Both ends must lie before stepCount: of 12 steps, a range that reaches step 12 gives no
    // lines.
    const bool withinForecast =
        fromStep < stepCount && toStep < stepCount && !(fromStep == 0 && toStep == 0);
    // When neither limit is above zero, the fog and thunderstorm lines are left out as well.
    if (!withinForecast || (thresholds.waveMetres <= 0 && thresholds.gustKnots <= 0))
        return lines;
    const StepsMaxima maxima = MaximaOver(stations, fromStep, toStep);
    // Heights are held in decimetres, so 25 is 2.5 m. A value equal to its limit gives no warning.
    const double waveMetres = maxima.waveDecimetres / 10.0;
    // Each line goes on top of the list, so the last found reads first.
    if (waveMetres > thresholds.waveMetres)
        lines.prepend(QStringLiteral("Risk of waves up to ") + FormatFixed(waveMetres, 3, 1) +
                      QStringLiteral(" m "));
    if (maxima.gustKnots > thresholds.gustKnots)
        lines.prepend(QStringLiteral("Risk of gusts up to ") + GustText(maxima.gustKnots));
    if (maxima.fog)
        lines.prepend(QStringLiteral("Risk of fog or haze"));
    if (maxima.thunderstorm)
        lines.prepend(QStringLiteral("Risk of thunderstorm with gusts"));
    return lines;
}

std::vector<TrendLine> ComputeTrend(const TobsList& list, const std::vector<int>& selected,
                                    const ForecastPeriod& period)
{
    std::vector<TrendLine> lines;
    const int h = period.StepHours;
    if (h <= 0)
        return lines;
    const std::vector<const TStation*> stations = WarningStations(list, selected);
    // The windows are a day long; each starts an hour earlier in the day than the one before.
    int a = 1;
    int b = 24;
    // A forecast that does not go beyond the first day gets no trend: with steps of 6 hours the
    // day ends at step 24 / 6 = 4, so at least 5 steps are needed.
    if (std::max(a / h, 1) >= period.StepCount || b / h >= period.StepCount)
        return lines;
    // With steps of 6 hours the windows cover steps 1 to 4, 4 to 8 and 7 to 12, so neighbouring
    // lines share steps. The last window may end exactly on the last step.
    for (; b / h <= period.StepCount; a += 23, b += 24) {
        TrendLine line;
        line.fromStep = std::max(a / h, 1);
        line.toStep = b / h;
        const StepsMaxima maxima = MaximaOver(stations, line.fromStep, line.toStep);
        const double waveMetres = maxima.waveDecimetres / 10.0;
        // The start is given in UTC: the first line of a forecast based at 12:00 is marked with
        // hour 13.
        line.text = period.ForecastBaseTime.toUTC()
                        .addSecs(qint64(a) * 3600)
                        .toString(QStringLiteral("dd.MM/hh"));
        // The added 0.1 lifts heights just below the half: 1.4 m is written as 2. With no point
        // selected the maxima are 0 and both parts read as no data.
        line.text += waveMetres <= 0.1 ? QStringLiteral("no data")
                                       : QStringLiteral("   ") +
                                             QString::number(RoundHalfEven(waveMetres + 0.1)) +
                                             QStringLiteral(" m ");
        line.text += maxima.gustKnots <= 0.1 ? QStringLiteral(" no data")
                                             : QStringLiteral("     ") + GustText(maxima.gustKnots);
        lines.push_back(line);
    }
    return lines;
}
