#include "sea_state.h"

#include "data/navigation.h"
#include "data/sea_mask.h"
#include "data/units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGravity = 9.81;
constexpr double kRad = M_PI / 180.0;
constexpr double kWindDurationHours = 12.0;
constexpr double kTidalPeriodHours = 12.42;  // the principal lunar tide

int RoundedDirection(double deg)
{
    const int d = int(std::lround(NormalisedDirection(deg)));
    return d == 0 ? 360 : d;
}

// Deep-water wave length of a period, metres.
int WaveLength(double periodS)
{
    return int(std::lround(kGravity * periodS * periodS / (2.0 * M_PI)));
}

// How freely swell comes in from a direction: 0 when land lies within 100 km that way, 1 when
// the water is open for `reachKm`, falling off steeply in between.
double Exposure(const SeaMask& mask, double lat, double lon, double bearing, double reachKm)
{
    const double open = mask.OpenWaterKm(lat, lon, bearing, reachKm);
    const double f = std::clamp((open - 100.0) / (reachKm - 100.0), 0.0, 1.0);
    return f * f * f;
}

// A strait's stream along its axis: a steady outflow, a tide and the push of the wind. The
// Baltic's outflow through the Belts and the Sound follows the water level that the regional
// wind sets up (east winds drive it out, west winds bring water in), not the local wind.
struct Strait {
    double lat, lon;
    double radiusKm;
    double axisDeg;          // the direction a positive stream sets towards
    double residualTenths;   // steady part, tenths of a knot
    double tidalTenths;      // amplitude of the tidal stream
    double phaseHours;       // of the tide
    double windTenthsPerKt;  // tenths of a knot per knot of wind blowing towards pushDeg
    double pushDeg;
};

constexpr Strait kStraits[] = {
    {51.00, 1.45, 45, 40, 1, 22, 0.0, 0.2, 40},     // Dover Strait
    {49.72, -2.05, 25, 45, 0, 45, 3.0, 0, 45},      // Alderney Race
    {58.70, -3.10, 20, 100, 0, 50, 5.0, 0, 100},    // Pentland Firth
    {54.58, 11.20, 30, 290, 3, 2, 1.0, 0.4, 270},   // Fehmarn Belt
    {55.35, 10.95, 25, 0, 3, 2, 2.0, 0.4, 270},     // Great Belt
    {55.95, 12.68, 25, 355, 4, 2, 2.5, 0.5, 270},   // the Sound
    {58.00, 7.80, 70, 255, 6, 1, 4.0, 0.2, 255},    // Skagerrak, Norwegian coastal current
    {57.55, 9.60, 50, 55, 4, 1, 4.0, 0.2, 55},      // Skagerrak, Jutland current
    {35.97, -5.50, 35, 90, 12, 12, 4.0, 0, 90},     // Strait of Gibraltar, Atlantic inflow
    {38.20, 15.63, 15, 5, 0, 25, 6.0, 0, 5},        // Strait of Messina
    {41.35, 9.20, 20, 90, 0, 0, 0.0, 0.5, 90},      // Strait of Bonifacio
    {40.20, 26.40, 25, 225, 15, 0, 0.0, 0.2, 225},  // Dardanelles
    {41.10, 29.05, 15, 200, 25, 0, 0.0, 0.2, 200},  // Bosporus
    {40.20, 19.00, 60, 330, 3, 0, 0.0, 0.1, 330},   // Strait of Otranto
};

}  // namespace

WaveSystem GrowWindSea(const SurfaceWind& wind, double fetchKm)
{
    WaveSystem sea;
    sea.fromDeg = RoundedDirection(wind.fromDeg);
    const double u = KnotsToMetresPerSecond(wind.speedKt);
    if (u < 0.5)
        return sea;
    // Fetch-limited growth (JONSWAP); the twelve hours of wind limit the fetch that counts.
    const double durationS = kWindDurationHours * 3600.0;
    const double durationFetchM =
        u * u / kGravity * std::pow(kGravity * durationS / (68.8 * u), 1.5);
    const double fetchM = std::max(1000.0, std::min(fetchKm * 1000.0, durationFetchM));
    const double scaled = kGravity * fetchM / (u * u);
    const double height =
        std::min(1.6e-3 * std::sqrt(scaled), 0.24) * u * u / kGravity;  // fully developed cap
    const double peak = std::min(0.286 * std::cbrt(scaled), 8.13) * u / kGravity;
    const double period = 0.85 * peak;  // the mean period
    sea.heightDm = int(std::lround(height * 10.0));
    sea.periodS = std::max(1, int(std::lround(period)));
    sea.lengthM = WaveLength(period);
    return sea;
}

WaveSystem SwellAt(const Situation& situation, const SeaMask& mask, double lat, double lon,
                   double hours)
{
    // The Atlantic's usual swell from the west-north-west.
    double bestHeight = 1.4 * Exposure(mask, lat, lon, 295.0, 1500.0);
    double bestPeriod = 11.0;
    double bestFrom = 295.0;
    for (const Situation::StormArea& storm : situation.StormAreas(hours)) {
        const DistanceCourse leg = DistanceAndCourse(lon, lat, storm.centre.Lon, storm.centre.Lat);
        const double bearing = leg.course;
        const double distance = std::max(300.0, leg.distance);
        // Swell runs on downwind of the storm and spreads a little to either side; close to the
        // storm it is still part of the wind sea.
        const double downwind = std::max(0.0, std::cos((bearing - storm.windFromDeg) * kRad));
        const double separated = std::clamp((leg.distance - 200.0) / 600.0, 0.0, 1.0);
        const double exposure =
            Exposure(mask, lat, lon, bearing, std::clamp(leg.distance, 300.0, 900.0));
        const double height = storm.heightM * std::exp(-(distance - 300.0) / 1400.0) * downwind *
                              separated * exposure;
        if (height > bestHeight) {
            bestHeight = height;
            // Swell that had only narrow waters to run over stays short.
            bestPeriod = std::min(15.0, 8.0 + distance / 350.0) * (0.6 + 0.4 * std::cbrt(exposure));
            bestFrom = bearing;
        }
    }
    WaveSystem swell;
    swell.heightDm = int(std::lround(bestHeight * 10.0));
    swell.fromDeg = RoundedDirection(bestFrom);
    if (swell.heightDm > 0) {
        swell.periodS = int(std::lround(bestPeriod));
        swell.lengthM = WaveLength(bestPeriod);
    }
    return swell;
}

int TotalWaveHeightDm(const WaveSystem& windSea, const WaveSystem& swell)
{
    return int(std::lround(std::hypot(double(windSea.heightDm), double(swell.heightDm))));
}

SeaCurrent CurrentAt(double lat, double lon, const QDateTime& time, const SurfaceWind& wind)
{
    const double windTowards = wind.fromDeg + 180.0;
    // Wind drift: about 2.5 % of the wind speed, turned to the right of the wind.
    const double drift = 0.25 * wind.speedKt;
    double east = drift * std::sin((windTowards + 30.0) * kRad);
    double north = drift * std::cos((windTowards + 30.0) * kRad);
    const double hoursSinceEpoch = time.toSecsSinceEpoch() / 3600.0;
    for (const Strait& s : kStraits) {
        const double distance = DistanceAndCourse(s.lon, s.lat, lon, lat).distance;
        const double weight = std::exp(-(distance * distance) / (s.radiusKm * s.radiusKm));
        if (weight < 0.01)
            continue;
        const double tide = s.tidalTenths * std::cos(2.0 * M_PI * (hoursSinceEpoch - s.phaseHours) /
                                                     kTidalPeriodHours);
        const double windAlong = wind.speedKt * std::cos((windTowards - s.pushDeg) * kRad);
        const double along = s.residualTenths + tide + s.windTenthsPerKt * windAlong;
        // In the strait its own stream takes the place of the drift.
        east = (1.0 - weight) * east + weight * along * std::sin(s.axisDeg * kRad);
        north = (1.0 - weight) * north + weight * along * std::cos(s.axisDeg * kRad);
    }
    SeaCurrent current;
    current.speedTenthsKt = std::round(std::hypot(east, north));
    current.towardsDeg = current.speedTenthsKt > 0 ? RoundedDirection(Bearing(north, east)) : 0.0;
    return current;
}
