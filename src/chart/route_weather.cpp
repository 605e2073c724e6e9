/*
 * Works out when a ship reaches the waypoints of a route and what forecast weather it meets there,
 * then turns the results into panel lines, totals and chart drawing. ComputeRouteWeather walks the
 * waypoints in order: a leg builds on the arrival, wind and speed left by the last waypoint with a
 * result, so legs cannot be computed out of order. Times run as fractional forecast steps after
 * the base time, whereas weather slots count from one. After the departure point, an empty arrival
 * text marks a waypoint without a result, and the functions for totals, panel and drawing rely on
 * that.
 */
#include "chart/route_weather.h"

#include "chart/chart_texts.h"
#include "chart/time_navigation.h"
#include "data/navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"
#include "settings/settings_rules.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The grey of a waypoint the forecast does not reach.
const QColor kUnreachedGrey(128, 128, 128);

struct Wind {
    double speed = 0.0;
    double dir = 0.0;
};

// The wind of the point at a step; none when the point has no wind there.
std::optional<Wind> WindAt(const TStation& point, int step)
{
    const double speed = point.WindSpeed[step];
    const double dir = point.WindDir[step];
    // Zero speed is a reading, a calm, and passes; only negative values count as missing.
    if (speed < 0 || dir < 0)
        return std::nullopt;
    return Wind{speed, dir};
}

// The vector mean of the winds that are there. Winds cancelling out, calms and missing winds
// give no wind (speed 0), so that the leg runs at the speed kept for a calm.
Wind MeanWind(const std::optional<Wind>& a, const std::optional<Wind>& b)
{
    double u = 0, v = 0;
    int n = 0;
    for (const std::optional<Wind>& w : {a, b}) {
        // A missing wind is left out of the mean, while a calm counts in it: 10 kt and a missing
        // wind average 10 kt, but 10 kt and a calm average 5 kt.
        if (!w)
            continue;
        const WindComponents c = WindToComponents(w->speed, w->dir);
        u += c.u;
        v += c.v;
        ++n;
    }
    // This also keeps n = 0 away from the division below.
    if (n == 0 || (u == 0 && v == 0))
        return {};
    const WindVector mean = ComponentsToWind(u / n, v / n);
    return {mean.speed, mean.dir};
}

// A step as a slot of the records, which hold 48.
int Slot(int step)
{
    // Step 0 reads slot 1 and step 60 reads slot 48, so callers may pass a step outside the range.
    return std::clamp(step, 1, kSlotCount);
}

// Fills just the weather fields; arrival text, speed, distance, course and engine flag stay as the
// caller set them.
void TakeWeather(TStrecke& record, const TStation& point, int step)
{
    const int t = Slot(step);
    record.WindDir = float(point.WindDir[t]);
    record.WindSpeed = float(point.WindSpeed[t]);
    record.AirTemp = float(point.AirTemp[t]);
    record.SeaTemp = float(point.SeaTemp[t]);
    record.WindSeaHeight = float(point.WindSeaHeight[t]);
    record.WindSeaDir = float(point.WindSeaDir[t]);
    record.WindSeaPeriod = point.WindSeaPeriod[t];
    record.WindSeaLength = point.WindSeaLength[t];
    record.SwellHeight = float(point.SwellHeight[t]);
    record.SwellDir = float(point.SwellDir[t]);
    record.SwellPeriod = point.SwellPeriod[t];
    record.SwellLength = point.SwellLength[t];
    record.CurrentSpeed = float(point.CurrentSpeed[t]);
    record.CurrentDir = float(point.CurrentDir[t]);
}

// The chosen point nearest to the position within reach, as its index in the list; the first
// on ties.
int NearestChosenPoint(double lat, double lon, const RouteWeatherInputs& inputs)
{
    if (inputs.forecastList == nullptr || inputs.selectedStations == nullptr)
        return -1;
    int best = -1;
    // Starting at the reach makes one comparison do two jobs: a point at exactly 200 km is not
    // taken, and of two equally near points the earlier entry stays.
    double bestKm = kRouteStationReachKm;
    for (const ChosenStation& chosen : inputs.selectedStations->Entries()) {
        // A chosen index may not fit the list passed in; such an entry is skipped rather than
        // read.
        if (chosen.index < 0 || chosen.index >= inputs.forecastList->Count())
            continue;
        const TStation& s = *inputs.forecastList->Get(chosen.index);
        const double km = DistanceAndCourse(lon, lat, s.Lon, s.Lat).distance;
        if (km < bestKm) {
            bestKm = km;
            best = chosen.index;
        }
    }
    return best;
}

QString PositionsText(double lat, double lon, bool degreesAndMinutes, const QString& between)
{
    return PositionText(0, lat, degreesAndMinutes) + between +
           PositionText(1, lon, degreesAndMinutes);
}

// The departure as "d/MM hh:mm", the month as a number.
QString DepartureText(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    return QString::number(utc.date().day()) + u'/' + TwoDigits(utc.date().month()) + u' ' +
           utc.time().toString(QStringLiteral("hh:mm"));
}

// An arrival as "d/MMM hh:mm", the month abbreviated as the chart's times write it in the
// language; seconds are dropped, not rounded, as a clock shows them.
QString ArrivalText(const QDateTime& time, Language language)
{
    const QDateTime utc = time.toUTC();
    return QString::number(utc.date().day()) + u'/' + MonthAbbreviation(utc.date(), language) +
           u' ' + utc.time().toString(QStringLiteral("hh:mm"));
}

QString ThreeDigits(double degrees)
{
    // Zero-padded to three places, so 7.4 becomes "007".
    return QStringLiteral("%1").arg(RoundHalfEven(degrees), 3, 10, QLatin1Char('0'));
}

}  // namespace

RouteShip RouteShipOf(const Settings& settings, Edition edition)
{
    RouteShip ship;
    ship.ShipSpeed = ShipSpeed(settings, edition);
    ship.Motor = settings.Motor;
    ship.MitMotor = settings.MitMotor;
    // The wind sets the speed only when the settings say sailing yacht and the edition is not one
    // for motor vessels.
    ship.SailingYacht = settings.Schiffstyp && !IsMotorVesselEdition(edition);
    return ship;
}

int DepartureStep(const QDateTime& departure, const QDateTime& forecastBaseTime, int stepHours)
{
    // Without a valid step length there is nothing to divide by, so the first step is shown.
    if (stepHours <= 0)
        return 1;
    const double steps = forecastBaseTime.msecsTo(departure) / 3600000.0 / stepHours;
    // Adding 0.6 switches to a step once the departure is within a tenth of a step of it. With
    // 3-hour steps, 5 h after the base time gives 1.67 + 0.6 = 2.27, step 2; 6 h gives 2.6, step
    // 3. Departures before the base time end at step 1.
    return std::max(1, RoundHalfEven(steps + 0.6));
}

RouteWeather ComputeRouteWeather(const CurrentRoute& route, int lastIndex,
                                 const QDateTime& departure, const RouteWeatherInputs& inputs)
{
    RouteWeather result;
    const int hours = inputs.steps.hours;
    if (hours <= 0 || inputs.forecastList == nullptr)
        return result;
    // Records hold 48 slots, whatever a damaged header claims.
    const int stepCount = std::min<int>(inputs.steps.count, kSlotCount);
    // The smallest bound wins, so neither the route's points nor the result arrays are read past
    // their end; a negative value skips the loop.
    const int last = std::min({lastIndex, kMaxRouteWaypoints - 1, route.PointCount - 1});
    const TobsList& list = *inputs.forecastList;
    const RouteShip& ship = inputs.ship;

    // Set before the loop even if the departure point has no weather, because the first leg reads
    // its start time from here.
    result.EtaSteps[0] = inputs.ForecastBaseTime.msecsTo(departure) / 3600000.0 / hours;
    // The weather step starts from the step shown, not from the departure time, and is carried
    // from waypoint to waypoint.
    int s = std::max(inputs.CurrentStep, 1);

    // The waypoint the time chain counts on from, and what its leg left for the next one.
    int lastReached = 0;
    std::optional<Wind> previousWind;
    std::optional<float> previousSpeed;

    for (int k = 0; k <= last; ++k) {
        const double lat = route.RouteLat[k];
        const double lon = route.RouteLon[k];
        const int pointIndex = NearestChosenPoint(lat, lon, inputs);
        // Stored before the arrival is known, so the waypoint that ends the computation keeps its
        // index although its record is emptied.
        result.RouteStations[k] = pointIndex;
        // Skipping leaves the step, previous wind, previous speed and lastReached untouched, so
        // the next waypoint continues from the last one with a result.
        if (pointIndex < 0)
            continue;
        const TStation& point = *list.Get(pointIndex);
        TStrecke& record = result.legs[k];

        if (k == 0) {
            record.Eta = DepartureText(departure) + QStringLiteral("  ") +
                         PositionsText(lat, lon, inputs.degreesAndMinutes, QString());
            TakeWeather(record, point, s);
            previousWind = WindAt(point, Slot(s));
            continue;
        }

        const DistanceCourse leg =
            DistanceAndCourse(route.RouteLon[k - 1], route.RouteLat[k - 1], lon, lat);
        record.Distance = float(leg.distance * kNauticalMilesPerKm);
        record.Course = float(leg.course);
        // Legs since the last waypoint reached whose ends had no weather are run too.
        double skipped = 0.0;
        // The leg from k - 1 to k is measured above, so only the ones before it are added. With
        // lastReached = 1 and k = 3 this adds leg 1 to 2, while the record holds leg 2 to 3.
        for (int j = lastReached + 1; j < k; ++j)
            skipped += DistanceAndCourse(route.RouteLon[j - 1], route.RouteLat[j - 1],
                                         route.RouteLon[j], route.RouteLat[j])
                           .distance *
                       kNauticalMilesPerKm;
        // Index 0 is filled before the loop and lastReached moves only after an arrival is stored,
        // so this optional has a value.
        const double startSteps = *result.EtaSteps[lastReached];

        double eta = 0.0;
        // Computes speed and arrival from the wind at the last reached waypoint and the wind here
        // at the given step. Without a mean wind, the previous leg's speed is kept, or half the
        // nominal speed if there is none. Skipped legs run at this leg's speed.
        const auto runLeg = [&](int step) {
            const Wind mean = MeanWind(previousWind, WindAt(point, Slot(step)));
            double speed = 0.0;
            if (mean.speed > 0)
                speed = SailingSpeed(mean.speed, mean.dir, record.Course, ship.ShipSpeed,
                                     ship.SailingYacht);
            else
                speed = previousSpeed ? *previousSpeed : ship.ShipSpeed / 2;
            // Reset on each call, as the leg may be run again with another step's wind.
            record.UnderEngine = 0;
            if (speed < ship.Motor && ship.MitMotor) {
                // With a nominal speed of 5 kt and a threshold of 3 kt, a leg at 2 kt is run at
                // 3.75 kt under engine.
                speed = ship.ShipSpeed * 0.75;
                record.UnderEngine = 1;
            }
            record.Speed = float(speed);
            // Hours become steps: from step time 2.0, 18 nm at 6 kt take 3 h, which in 3-hour
            // steps gives 3.0. A speed of zero gives a value that is not finite, which beyond
            // catches.
            eta = startSteps + (skipped + record.Distance) / record.Speed / hours;
        };
        // The steps count from one, step 1 being valid at the base time: an arrival nearest to
        // i steps after it meets the weather of step i + 1.
        const auto arrivalStep = [](double steps) { return RoundHalfEven(steps) + 1; };
        // Beyond the forecast the wind is looked for at later steps, as far as there are any.
        const auto beyond = [&](double steps) {
            // Tested in floating point, so an infinite or huge arrival is sorted out before
            // arrivalStep converts it to int. With 48 steps, 47.4 still meets step 48, while 47.6
            // lies beyond.
            return !std::isfinite(steps) || std::nearbyint(steps) + 1 > stepCount;
        };

        runLeg(s);
        int n = 0;
        while (beyond(eta)) {
            ++s;
            if (s >= stepCount)  // never beyond the 48 slots: stepCount is at most 48
                break;
            // Counts the later steps tried; the count is added to the arrival step below, so a leg
            // that needed 2 of them takes its weather 2 steps after the one nearest its arrival.
            ++n;
            runLeg(s);
        }
        // The loop may have ended without a usable arrival, and the added steps may also pass the
        // last one. The record already holds distance, course and speed, so it is reset as a
        // whole.
        if (beyond(eta) || arrivalStep(eta) + n > stepCount) {
            record = TStrecke();
            break;
        }
        // An arrival before the base time gives zero or less, which becomes step 1.
        s = std::max(arrivalStep(eta) + n, 1);

        result.EtaSteps[k] = eta;
        const QDateTime arrival =
            inputs.ForecastBaseTime.addMSecs(std::llround(eta * hours * 3600000.0));
        record.Eta = ArrivalText(arrival, inputs.language) + QStringLiteral("  ") +
                     PositionsText(lat, lon, inputs.degreesAndMinutes, QStringLiteral(" "));
        TakeWeather(record, point, s);
        previousWind = WindAt(point, Slot(s));
        // This is the speed actually run, including the engine's, and serves the next leg if it
        // has no wind.
        previousSpeed = record.Speed;
        lastReached = k;
    }
    return result;
}

RouteTotals TotalsOf(const RouteWeather& weather, int lastIndex)
{
    RouteTotals totals;
    const int last = std::min(lastIndex, kMaxRouteWaypoints - 1);
    // Starts at 1 because no leg ends at the departure point. Each leg is divided by its own
    // speed: 30 nm at 6 kt and 5 nm at 5 kt make 35 nm in 6 h.
    for (int k = 1; k <= last; ++k) {
        const TStrecke& record = weather.legs[k];
        // The speed test guards the division; legs to waypoints without a result add neither
        // distance nor time.
        if (record.Eta.isEmpty() || record.Speed <= 0)
            continue;
        totals.hours += record.Distance / record.Speed;
        totals.distance += record.Distance;
    }
    return totals;
}

QString TotalsText(const RouteTotals& totals)
{
    return QString::number(RoundHalfEven(totals.distance)) + QStringLiteral(" nm (") +
           QString::number(RoundHalfEven(totals.hours)) + QStringLiteral("h)");
}

QStringList LegPanelLines(const TStrecke& record, int speedUnit, Language language)
{
    if (record.Eta.isEmpty())
        return {};
    const TextTable& texts = ChartTexts();
    const auto text = [&](const char* key) {
        return texts.Text(QString::fromLatin1(key), language);
    };
    const QString degrees = QString(QChar(0x00B0));

    QStringList lines{record.Eta};
    // Leaves the line out for a calm as well as for a missing wind.
    if (record.WindSpeed > 0) {
        QString speed;
        if (speedUnit == 1)
            speed = QString::number(RoundHalfEven(KnotsToMetresPerSecond(record.WindSpeed))) +
                    QStringLiteral(" m/s");
        else if (speedUnit == 2)
            speed = PadLeft(KnotsToBeaufortText(record.WindSpeed), 5) + QStringLiteral(" Bft");
        else
            speed = QString::number(RoundHalfEven(record.WindSpeed)) + QStringLiteral(" kt");
        lines << QStringLiteral("Wind: ") + ThreeDigits(record.WindDir) + degrees +
                     QStringLiteral("  ") + speed;
    }
    // A point without a reading says so rather than showing the file's -99.
    const auto temperature = [](float value) {
        return value <= kMissingReal ? QStringLiteral("--") : QString::number(RoundHalfEven(value));
    };
    lines << text("STR3") + u' ' + temperature(record.AirTemp) + u' ' + degrees +
                 QStringLiteral("C   ") + text("STR4") + u' ' + temperature(record.SeaTemp) + u' ' +
                 degrees + u'C';
    const auto sea = [&](const char* key, float dir, float height) {
        return text(key) + u' ' + ThreeDigits(dir) + degrees + QStringLiteral("  ") +
               WaveHeightText(height) + QStringLiteral(" m");
    };
    // Heights of zero and the negative value of an empty record both drop the line; swell and
    // current below follow the same rule.
    if (record.WindSeaHeight > 0)
        lines << sea("STR6", record.WindSeaDir, record.WindSeaHeight);
    if (record.SwellHeight > 0)
        lines << sea("STR43", record.SwellDir, record.SwellHeight);
    // The record holds tenths of a knot, so 12 is shown as 1.2 kt.
    if (record.CurrentSpeed > 0)
        lines << text("STR44") + u' ' + ThreeDigits(record.CurrentDir) + degrees +
                     QStringLiteral("  ") + FormatFixed(record.CurrentSpeed / 10.0, 3, 1) +
                     QStringLiteral(" kt");
    return lines;
}

LegResultsShown DrawLegResults(QPainter& painter, const std::vector<QPoint>& pixels, int lastIndex,
                               const RouteWeather& weather, const QString& routeName, bool mitMotor,
                               const SymbolStyle& style, double pixelsPerInch, TextAnchor& anchor)
{
    LegResultsShown shown;
    // With no pixels the bound is -1 and the loop does not run, so pixels[0] is not touched.
    const int last = std::min({lastIndex, kMaxRouteWaypoints - 1, int(pixels.size()) - 1});
    const auto barb = [&](const QPoint& at, const TStrecke& record) {
        // A calm is still passed on for drawing, while negative values, as in an empty record,
        // draw nothing.
        if (record.WindSpeed >= 0 && record.WindDir >= 0)
            DrawWindBarb(at.x(), at.y(), painter, style, 1, true, true, record.WindSpeed,
                         record.WindDir);
    };
    for (int k = 0; k <= last; ++k) {
        const TStrecke& record = weather.legs[k];
        // The departure point has no leg and so no label; without weather it gets neither a barb
        // nor the grey marker.
        if (k == 0) {
            barb(pixels[0], record);
        } else if (!record.Eta.isEmpty()) {
            barb(pixels[k], record);
            const QColor colour = record.UnderEngine == 1 && mitMotor ? style.colour(kColourBlue)
                                                                      : style.colour(kColourRed);
            const QString label = QString::number(RoundHalfEven(record.Distance)) +
                                  QStringLiteral(" / ") +
                                  QString::number(RoundHalfEven(record.Speed));
            // The label belongs to the leg from the waypoint just before, even if that one has no
            // result, and its distance covers this leg alone.
            DrawLegLabel(pixels[k - 1], pixels[k], pixelsPerInch, colour, label, painter, anchor);
        } else {
            DrawMarker(pixels[k].x(), pixels[k].y(), MarkerKind::Square, kUnreachedGrey, painter);
        }
    }
    shown.totals = TotalsOf(weather, lastIndex);
    shown.status2 = TotalsText(shown.totals);
    shown.status1 = routeName;
    return shown;
}
