/*
 * Computes the demo weather by adding Gaussian highs and lows to a mean pressure field and
 * deriving the rest from that field and the geometry of the lows. The constructor fixes the seed
 * and the tracks; the const methods read them without changing anything, so they can be called in
 * any order. StateOf interpolates a system at the wanted hour, PressureAt sums the systems, and
 * WindAt and TendencyAt take differences of that pressure in space and time. AirMassAt places a
 * point relative to the fronts, and SkyAt combines the result with the noise of Patchiness and,
 * for snow, with AirTempAt.
 */
#include "situation.h"

#include "data/navigation.h"

#include <algorithm>
#include <cmath>

namespace {

// One degree of latitude; a degree of longitude is this times the cosine of the latitude.
constexpr double kKmPerDegree = 111.195;
constexpr double kRad = M_PI / 180.0;
constexpr double kEarthRotation = 7.292e-5;  // rad/s
constexpr double kAirDensity = 1.25;         // kg/m3
constexpr double kKnotsPerMs = 1.943844;

// Fronts of a frontal low, as straight lines from its centre.
constexpr double kWarmFrontBearing = 115.0;
constexpr double kWarmFrontKm = 1000.0;
// Bearings run clockwise from north, so the warm sector is the 97-degree wedge between 115 and 212
// degrees.
constexpr double kColdFrontBearing = 212.0;
constexpr double kColdFrontKm = 1600.0;
// FrontTrough and NearestFrontalLow share this limit, so the trough in the pressure and the
// frontal weather appear and vanish together.
constexpr double kFrontalLowMinDepth = 12.0;  // hPa; weaker lows carry no fronts
// Limits NearestFrontalLow but not FrontTrough, whose trough follows the cold front for its full
// length.
constexpr double kFrontalReachKm = 1500.0;

double Lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// The splitmix64 step: neighbouring inputs such as seed_ + 1 and seed_ + 2 give unrelated results.
// It relies on unsigned overflow wrapping, and changing a constant changes all the seeded data.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Keeps the upper 53 bits, as many as a double holds exactly, so the result lies in [0, 1) and
// cannot round up to 1.
double Unit(uint64_t x)
{
    return double(Mix(x) >> 11) / double(uint64_t(1) << 53);
}

// Position relative to a centre in kilometres: x east, y north.
struct Offset {
    double x;
    double y;
};

Offset OffsetFrom(GeoPoint centre, double lat, double lon)
{
    // Longitude goes before latitude in this call, the reverse of this function's own parameters.
    const DistanceCourse leg = DistanceAndCourse(centre.Lon, centre.Lat, lon, lat);
    return {leg.dx, leg.dy};
}

// Along a line from the centre in the direction `bearing`, and to its left (positive).
struct LineCoordinates {
    double along;
    double left;
};

// Projects the offset onto the unit vector of the bearing and takes the cross product for the
// side. With bearing 90 a point 10 km north of the centre gives along 0 and left 10.
LineCoordinates AlongLine(Offset p, double bearingDeg)
{
    const double ux = std::sin(bearingDeg * kRad);
    const double uy = std::cos(bearingDeg * kRad);
    return {p.x * ux + p.y * uy, ux * p.y - uy * p.x};
}

int DayOfYear(const QDateTime& time)
{
    return time.date().dayOfYear();
}

// 1 in mid-July, -1 in mid-January.
double Summerness(const QDateTime& time)
{
    return std::cos(2.0 * M_PI * (DayOfYear(time) - 197) / 365.25);
}

}  // namespace

// fmod keeps the sign of its argument, so one added turn is enough: -90 becomes 270, and 0 and 720
// both become 360.
double NormalisedDirection(double deg)
{
    double d = std::fmod(deg, 360.0);
    if (d <= 0.0)
        d += 360.0;
    return d;
}

SurfaceWind WindFromGradient(double eastwardPaPerM, double northwardPaPerM, double lat,
                             Surface surface)
{
    // The Coriolis parameter goes to zero at the equator; holding the latitude at 10 degrees or
    // more keeps the divisions below finite. At 55 degrees a gradient of 1 hPa in 100 km (0.001
    // Pa/m) gives 6.7 m/s before friction, and about 9 knots over the sea after it.
    const double coriolis = 2.0 * kEarthRotation * std::sin(std::max(lat, 10.0) * kRad);
    // Geostrophic: along the isobars with low pressure on the left.
    const double u = -northwardPaPerM / (kAirDensity * coriolis);
    const double v = eastwardPaPerM / (kAirDensity * coriolis);
    const bool sea = surface == Surface::Sea;
    const double reduction = sea ? 0.70 : 0.55;
    const double turn = (sea ? 20.0 : 30.0) * kRad;  // anticlockwise, towards the low
    const double us = reduction * (u * std::cos(turn) - v * std::sin(turn));
    const double vs = reduction * (u * std::sin(turn) + v * std::cos(turn));
    const WindVector vector = ComponentsToWind(us, vs);
    SurfaceWind wind;
    wind.speedKt = std::min(vector.speed * kKnotsPerMs, 70.0);
    wind.fromDeg = NormalisedDirection(vector.dir);
    return wind;
}

// Picks a mean and a yearly amplitude by basin, then adds a cosine that peaks on day 222, about 10
// August. The boxes overlap, so the order of the tests decides: at 9.8 E, 55 N both the Baltic and
// the North Sea match and the Baltic wins.
double SeaSurfaceTemp(double lat, double lon, const QDateTime& time)
{
    double mean = 29.0 - 0.35 * lat;  // the open Atlantic and the North Sea
    double amplitude = 2.0 + 0.07 * (lat - 27.0);
    const bool blackSea = lon > 27.4 && lat > 40.9;
    // The last condition keeps the Bay of Biscay out of the warmer Mediterranean box.
    const bool mediterranean = !blackSea && lon > -5.6 && lat < 46.0 && !(lon < 0.0 && lat > 42.9);
    const bool baltic = (lon > 12.0 && lat > 53.5) || (lon > 9.6 && lat > 53.5 && lat < 56.0);
    const bool kattegat = !baltic && lon > 10.0 && lat >= 56.0 && lat < 58.0;
    const bool northSea = lon > -4.0 && lon < 10.0 && lat > 51.0 && lat < 59.0;
    if (blackSea) {
        mean = 14.5 - 0.2 * (lat - 43.0);
        amplitude = 8.5;
    } else if (mediterranean) {
        mean += 4.0;
        amplitude = 5.5;
    } else if (baltic) {
        mean = 9.5 - 0.35 * (lat - 55.0);
        amplitude = 8.0;
    } else if (kattegat) {
        amplitude = 6.5;
    } else if (northSea) {
        amplitude = 5.0;
    }
    const double season = std::cos(2.0 * M_PI * (DayOfYear(time) - 222) / 365.25);
    // The floor stands for water at freezing point. At 65 N the Baltic mean is 6.0, and the winter
    // swing of 8 would otherwise take it to -2.0.
    return std::max(-0.5, mean + amplitude * season);
}

// Result of NearestFrontalLow; the other members mean something only when `found` is true.
struct Situation::FrontalPosition {
    bool found = false;
    SystemState low{};
    Offset offset{};
    double distanceKm = 0.0;
};

Situation::Situation(const QDateTime& baseTime) : base_(baseTime.toUTC())
{
    // Whole hours seed the noise, so base times within the same hour share their tracks and
    // patches.
    seed_ = Mix(uint64_t(base_.toSecsSinceEpoch() / 3600));
    // Small changes of track, depth and timing from one base time to the next.
    const double shiftLat = Lerp(-1.0, 1.0, Unit(seed_ + 1));
    const double shiftLon = Lerp(-1.5, 1.5, Unit(seed_ + 2));
    const double depth = Lerp(0.9, 1.1, Unit(seed_ + 3));
    const double delay = Lerp(-4.0, 4.0, Unit(seed_ + 4));

    auto low = [&](std::vector<Knot> knots, bool frontal) {
        // All knots of a low get the same shift, which keeps their time order and the shape of the
        // track. A delay of 4 and a depth factor of 1.1 move the main low's deepest knot from hour
        // 42 to 46 and deepen it from -27 to -29.7 hPa. The systems pushed directly onto systems_
        // below are not varied.
        for (Knot& k : knots) {
            k.hours += delay;
            k.lat += shiftLat;
            k.lon += shiftLon;
            k.amplitude *= depth;
        }
        systems_.push_back({std::move(knots), frontal});
    };
    // The low crossing the North Sea towards the Baltic, deepest over the North Sea.
    low({{-72, 60.0, -28.0, -10, 600},
         {-24, 59.5, -13.0, -16, 620},
         {0, 58.8, -5.0, -21, 660},
         {24, 57.6, 4.5, -26, 700},
         {42, 57.2, 10.0, -27, 720},
         {72, 58.3, 19.5, -22, 780},
         {120, 61.5, 27.0, -15, 850},
         {180, 63.5, 34.0, -8, 900},
         {264, 66.0, 45.0, -4, 900}},
        true);
    // The next Atlantic low, reaching the area on the fifth day.
    low({{72, 52.0, -34.0, -8, 600},
         {120, 56.0, -20.0, -18, 620},
         {168, 59.0, -9.0, -26, 650},
         {216, 61.0, 4.0, -22, 700},
         {264, 62.5, 14.0, -14, 750}},
        true);
    // A lee low in the Gulf of Genoa: mistral and tramontane to its west.
    low({{0, 44.2, 8.8, -4, 300},
         {30, 44.0, 9.2, -11, 320},
         {66, 43.6, 10.0, -12, 340},
         {110, 42.5, 12.5, -7, 380},
         {160, 41.0, 16.0, -2, 400}},
        false);
    // The Azores high, ridging towards France behind the first low.
    systems_.push_back({{{-72, 40.0, -25.0, 13, 1700},
                         {0, 41.0, -20.0, 14, 1700},
                         {48, 43.5, -14.0, 16, 1700},
                         {96, 46.5, -8.0, 17, 1700},
                         {144, 47.5, -4.0, 16, 1700},
                         {200, 45.0, -10.0, 14, 1700}},
                        false});
    // High pressure over central Europe and the Balkans, the thermal lows of Africa and
    // Anatolia: northerlies over the Aegean, light winds elsewhere in the south.
    systems_.push_back(
        {{{0, 47.0, 2.0, 6, 900}, {72, 48.0, 10.0, 8, 900}, {264, 49.0, 22.0, 6, 900}}, false});
    // A single knot makes a system that stays the same at all hours, because StateOf then pairs
    // the knot with itself.
    systems_.push_back({{{0, 44.5, 23.0, 5, 700}}, false});
    systems_.push_back({{{0, 29.5, 4.0, -5, 1300}}, false});
    systems_.push_back({{{0, 38.5, 35.5, -6, 800}}, false});
}

QDateTime Situation::TimeAt(double hours) const
{
    return base_.addSecs(qint64(std::llround(hours * 3600.0)));
}

// Finds the last knot at or before `hours` and blends it linearly with the next. Before the first
// knot and after the last one the end values hold. Halfway between the main low's knots at 0 and
// 24, its unvaried values are 58.2 N, 0.25 W, -23.5 hPa and 680 km. The knot list must not be
// empty.
Situation::SystemState Situation::StateOf(const PressureSystem& system, double hours) const
{
    const std::vector<Knot>& k = system.knots;
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].hours <= hours)
        ++i;
    const Knot& a = k[i];
    const Knot& b = i + 1 < k.size() ? k[i + 1] : k[i];
    // The comparison also avoids dividing by zero when a and b are the same knot.
    const double f = b.hours > a.hours ? Clamp01((hours - a.hours) / (b.hours - a.hours)) : 0.0;
    return {{Lerp(a.lat, b.lat, f), Lerp(a.lon, b.lon, f)},
            Lerp(a.amplitude, b.amplitude, f),
            Lerp(a.radiusKm, b.radiusKm, f),
            system.frontal};
}

GeoPoint Situation::MainLowCentre(double hours) const
{
    // Relies on the constructor adding the North Sea low before the other systems.
    return StateOf(systems_.front(), hours).centre;
}

// A narrow trough along the cold front, so that the wind veers as the front passes.
double Situation::FrontTrough(const SystemState& low, double lat, double lon) const
{
    if (!low.frontal || -low.amplitude < kFrontalLowMinDepth)
        return 0.0;
    const LineCoordinates c = AlongLine(OffsetFrom(low.centre, lat, lon), kColdFrontBearing);
    if (c.along <= 0.0 || c.along >= kColdFrontKm)
        return 0.0;
    // Rises over the first 250 km and falls over the last 500 km, reaching zero at both ends, so
    // the trough leaves no step in the pressure that WindAt would turn into a false wind. Between
    // 250 and 1100 km it has its full depth of 2 hPa.
    const double taper =
        std::min(1.0, c.along / 250.0) * std::min(1.0, (kColdFrontKm - c.along) / 500.0);
    return -2.0 * taper * std::exp(-(c.left * c.left) / (250.0 * 250.0));
}

double Situation::PressureAt(double lat, double lon, double hours) const
{
    // The mean field falls by 0.22 hPa per degree northwards, which gives a westerly flow where no
    // system is near.
    double p = 1014.5 - 0.22 * (lat - 45.0);
    for (const PressureSystem& system : systems_) {
        const SystemState s = StateOf(system, hours);
        const Offset o = OffsetFrom(s.centre, lat, lon);
        // Squared distance in radii: at one radius a system still has 37 % of its amplitude. From
        // 30 upwards the exponential is below 1e-13 and is left out.
        const double r2 = (o.x * o.x + o.y * o.y) / (s.radiusKm * s.radiusKm);
        if (r2 < 30.0)
            p += s.amplitude * std::exp(-r2);
        p += FrontTrough(s, lat, lon);
    }
    return p;
}

SurfaceWind Situation::WindAt(double lat, double lon, double hours, Surface surface) const
{
    // Central differences over 0.4 degrees, about 44 km from south to north. The east-west
    // distance shrinks with the cosine of the latitude, and the factor 100 turns hPa into the Pa
    // that WindFromGradient expects.
    constexpr double kStepDeg = 0.2;
    const double dyMetres = 2.0 * kStepDeg * kKmPerDegree * 1000.0;
    const double dxMetres = dyMetres * std::cos(lat * kRad);
    const double dpdx =
        (PressureAt(lat, lon + kStepDeg, hours) - PressureAt(lat, lon - kStepDeg, hours)) * 100.0 /
        dxMetres;
    const double dpdy =
        (PressureAt(lat + kStepDeg, lon, hours) - PressureAt(lat - kStepDeg, lon, hours)) * 100.0 /
        dyMetres;
    return WindFromGradient(dpdx, dpdy, lat, surface);
}

// Splits the three hours into two halves and compares their changes. With 1012.0, 1013.0 and
// 1013.2 hPa the halves are 1.0 and 0.2; 0.2 is below a quarter of 1.0, so the code is 1 and the
// amount 12. The amount has no sign; the code carries the direction.
Tendency Situation::TendencyAt(double lat, double lon, double hours) const
{
    const double now = PressureAt(lat, lon, hours);
    const double half = PressureAt(lat, lon, hours - 1.5);
    const double before = PressureAt(lat, lon, hours - 3.0);
    const double change = now - before;
    const double first = half - before;
    const double second = now - half;
    Tendency t;
    t.amountTenths = int(std::lround(std::fabs(change) * 10.0));
    if (std::fabs(change) < 0.15) {
        t.code = 4;
    } else if (change > 0) {
        // The halves are compared by products, not by a quotient, so a first half without change
        // needs no special case: it ends in the branch for a quicker rise.
        if (second < 0)
            t.code = 0;  // rising, then falling
        else if (second < 0.25 * first)
            t.code = 1;  // rising, then steady
        else if (first <= 0 || second > 1.6 * first)
            t.code = 3;  // rising more quickly
        else
            t.code = 2;  // rising steadily
    } else {
        if (second > 0)
            t.code = 5;  // falling, then rising
        else if (-second < 0.25 * -first)
            t.code = 6;  // falling, then steady
        else if (first >= 0 || -second > 1.6 * -first)
            t.code = 8;  // falling more quickly
        else
            t.code = 7;  // falling steadily
    }
    return t;
}

// Compares distances in radii of each low, so a large low can win over a nearer small one: 700 km
// from a low of radius 700 scores 1.0 and beats 650 km from one of radius 600, which scores 1.08.
// On equal scores the earlier system stays.
Situation::FrontalPosition Situation::NearestFrontalLow(double lat, double lon, double hours) const
{
    FrontalPosition best;
    double bestScore = 1e9;
    for (const PressureSystem& system : systems_) {
        if (!system.frontal)
            continue;
        const SystemState s = StateOf(system, hours);
        if (-s.amplitude < kFrontalLowMinDepth)
            continue;
        const Offset o = OffsetFrom(s.centre, lat, lon);
        const double r = std::hypot(o.x, o.y);
        if (r < kFrontalReachKm && r / s.radiusKm < bestScore) {
            bestScore = r / s.radiusKm;
            best = {true, s, o, r};
        }
    }
    return best;
}

// Tests the regions from the most specific to the most general, and the first match wins, so the
// order matters. A point 600 km due south of the low lies right of the warm front and 318 km left
// of the cold front: warm sector. A point 400 km due east lies 169 km left of the warm front:
// rain.
AirMass Situation::AirMassAt(double lat, double lon, double hours) const
{
    const FrontalPosition f = NearestFrontalLow(lat, lon, hours);
    if (!f.found) {
        // Weaker lows without fronts bring showery weather to their eastern and southern side.
        for (const PressureSystem& system : systems_) {
            const SystemState s = StateOf(system, hours);
            // A depth of exactly 6 hPa still counts, as for the steady low over Anatolia; the
            // African one with 5 hPa does not.
            if (system.frontal || s.amplitude > -6.0)
                continue;
            const DistanceCourse leg = DistanceAndCourse(s.centre.Lon, s.centre.Lat, lon, lat);
            const double r = leg.distance;
            const double bearing = leg.course;
            if (r < 0.9 * s.radiusKm && bearing > 20.0 && bearing < 220.0)
                return AirMass::ColdAir;
        }
        return AirMass::Fair;
    }
    const double r = f.distanceKm;
    const double bearing = Bearing(f.offset.y, f.offset.x);
    // The centre reaches 220 km all round, and 550 km on the side from west-north-west through
    // north to north-east. The range wraps through north, hence the "or" between the two bearings.
    if (r < 220.0 || (r < 550.0 && (bearing >= 290.0 || bearing < 40.0)))
        return AirMass::LowCentre;
    const LineCoordinates warm = AlongLine(f.offset, kWarmFrontBearing);
    const LineCoordinates cold = AlongLine(f.offset, kColdFrontBearing);
    // Comes before the sector tests because the band covers 90 km on both sides of the line and
    // would otherwise be split between warm sector and cold air.
    if (cold.along > 0.0 && cold.along < kColdFrontKm && std::fabs(cold.left) < 90.0)
        return AirMass::ColdFront;
    if (warm.left < 0.0 && cold.left > 0.0)
        return r < 1200.0 ? AirMass::WarmSector : AirMass::Fair;
    // Left of the warm front is its forward side; `along` above zero leaves out the part behind
    // the centre, which falls through to cold air.
    if (warm.left >= 0.0 && warm.along > 0.0) {
        if (warm.left < 320.0 && warm.along < kWarmFrontKm)
            return AirMass::WarmFrontRain;
        if (warm.left < 650.0 && warm.along < kWarmFrontKm + 400.0)
            return AirMass::CloudShield;
        return AirMass::Fair;
    }
    // Needs no distance test, since NearestFrontalLow has already limited the range.
    return AirMass::ColdAir;
}

double Situation::Patchiness(double lat, double lon, double hours) const
{
    // Value noise on a lattice of about 110 km that drifts east with the weather; its layers
    // change every six hours. Interpolating flattens it towards 0.5, so its contrast is raised
    // again.
    constexpr double kCellLat = 1.0, kCellLon = 1.6, kLayerHours = 6.0;
    constexpr double kDriftLonPerHour = 0.3;
    const double fy = lat / kCellLat;
    // Subtracting the drift moves the pattern eastwards as the hours grow.
    const double fx = (lon - kDriftLonPerHour * hours) / kCellLon;
    // Rounding down instead of towards zero keeps the fractions in [0, 1) for western longitudes
    // and negative hours too.
    const int64_t i = int64_t(std::floor(fy)), j = int64_t(std::floor(fx));
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double ty = smooth(fy - double(i)), tx = smooth(fx - double(j));
    auto layer = [&](int64_t k) {
        auto corner = [&](int64_t a, int64_t b) {
            // The value of a corner depends on its indices and the seed alone, so neighbouring
            // cells agree on their shared corners and the field has no seams.
            return Unit(seed_ ^ Mix(uint64_t(a) * 73856093u ^ uint64_t(b) * 19349663u ^
                                    uint64_t(k) * 83492791u));
        };
        return Lerp(Lerp(corner(i, j), corner(i, j + 1), tx),
                    Lerp(corner(i + 1, j), corner(i + 1, j + 1), tx), ty);
    };
    const double layerPos = hours / kLayerHours;
    const int64_t k = int64_t(std::floor(layerPos));
    const double value = Lerp(layer(k), layer(k + 1), layerPos - double(k));
    // Values below about 0.27 or above 0.73 end at exactly 0 or 1, so callers must allow for both
    // limits.
    return Clamp01(0.5 + 2.2 * (value - 0.5));
}

double Situation::Scatter(uint64_t a, uint64_t b) const
{
    // Mixing `b` before adding it makes the order matter: swapping the arguments gives another
    // value.
    return Unit(seed_ ^ Mix(a * 0x100000001B3ull + Mix(b)));
}

// Adds an air-mass offset and a daily wave to the sea-surface temperature, over land as well. It
// asks AirMassAt and not SkyAt, because SkyAt calls this method and the two would recurse without
// end.
double Situation::AirTempAt(double lat, double lon, double hours, Surface surface) const
{
    const QDateTime time = TimeAt(hours);
    const double summer = Summerness(time);
    double offset = 0.0;
    switch (AirMassAt(lat, lon, hours)) {
        case AirMass::Fair:
            offset = -1.0 + 1.8 * summer;
            break;
        case AirMass::CloudShield:
            offset = 0.3 * summer;
            break;
        case AirMass::WarmFrontRain:
            offset = 0.5;
            break;
        case AirMass::WarmSector:
            offset = 2.5 - 0.8 * summer;
            break;
        case AirMass::ColdFront:
            offset = 0.0;
            break;
        case AirMass::ColdAir:
            // Ranges from -2.5 in mid-July to -4.1 in mid-January.
            offset = -2.5 - 0.8 * (1.0 - summer);
            break;
        case AirMass::LowCentre:
            offset = -1.0;
            break;
    }
    const bool land = surface == Surface::Land;
    if (land)
        offset += 1.5 * summer;
    // The time is UTC, and 15 degrees of longitude make one hour of solar time. The wave peaks at
    // 14:30 local, which is 13:30 UTC at 15 E.
    const double localHour = time.time().hour() + time.time().minute() / 60.0 + lon / 15.0;
    // Over land the swing grows from 2 degrees in mid-January to 5 in mid-July.
    const double amplitude = land ? 2.0 + 1.5 * (summer + 1.0) : 0.6;
    const double daily = amplitude * std::cos(2.0 * M_PI * (localHour - 14.5) / 24.0);
    return SeaSurfaceTemp(lat, lon, time) + offset + daily;
}

// The air mass chooses the case and the noise `n` varies it. As `n` can be exactly 1, the cloud
// formulas are scaled to stay within 8 eighths: 5 + int(n * 3.0) ends at 8. Fields a case does not
// set keep the defaults of Sky.
Sky Situation::SkyAt(double lat, double lon, double hours, Surface surface) const
{
    const double n = Patchiness(lat, lon, hours);
    const double summer = Summerness(TimeAt(hours));
    const bool sea = surface == Surface::Sea;
    Sky s;
    s.airMass = AirMassAt(lat, lon, hours);
    switch (s.airMass) {
        case AirMass::Fair:
            // With n = 0.5 this gives 2 eighths, all of it high cloud, and a visibility of 35 km.
            s.cloudTotal = int(n * 5.0);
            s.cloudLow = std::max(0, s.cloudTotal - 2);
            s.cloudMedium = s.cloudTotal >= 3 ? 1 : 0;
            s.cloudHigh = std::min(s.cloudTotal, 2);
            s.ww = s.cloudTotal >= 4 ? 2 : 1;
            s.visibilityKm = 25 + int(20.0 * n);
            s.dewPointSpread = 3.0 + 4.0 * n;
            if (lat < 40.0 && summer > 0.3 && n > 0.7) {  // summer haze in the south
                s.ww = 5;
                s.visibilityKm = 8;
            }
            break;
        case AirMass::CloudShield:
            s.cloudTotal = 5 + int(n * 3.0);
            s.cloudLow = n > 0.6 ? 1 : 0;
            s.cloudMedium = 3 + int(n * 3.0);
            s.cloudHigh = 5 + int(n * 3.0);
            s.ww = 2;
            s.visibilityKm = 20;
            s.dewPointSpread = 3.0;
            break;
        case AirMass::WarmFrontRain: {
            const double nearFront = n > 0.45 ? 1.0 : 0.0;
            s.cloudTotal = 8;
            s.cloudLow = 6;
            s.cloudMedium = 8;
            s.ww = nearFront > 0 ? 63 : 61;
            s.precipMmPerHour = nearFront > 0 ? 1.5 : 0.5;
            s.visibilityKm = nearFront > 0 ? 5 : 10;
            s.dewPointSpread = 1.0;
            break;
        }
        case AirMass::WarmSector:
            s.cloudTotal = n > 0.5 ? 8 : 7;
            s.cloudLow = s.cloudTotal;
            s.cloudMedium = 2;
            s.ww = 2;
            s.visibilityKm = 8;
            s.dewPointSpread = 1.5;
            // The higher threshold must come first, or drizzle would take the fog cases. Fog and
            // mist leave the precipitation at zero, so the snow step below passes them by.
            if (n > 0.8) {  // fog over the cooler sea, mist ashore
                s.ww = sea ? (n > 0.9 ? 45 : 41) : 10;
                s.cloudTotal = sea && n > 0.9 ? 9 : 8;
                s.visibilityKm = sea ? 0 : 3;
                s.dewPointSpread = 0.2;
            } else if (n > 0.55) {
                s.ww = 51;
                s.precipMmPerHour = 0.1;
                s.visibilityKm = 4;
                s.dewPointSpread = 0.8;
            }
            break;
        case AirMass::ColdFront:
            s.cloudTotal = 8;
            s.cloudLow = 8;
            s.cloudMedium = 6;
            // Thunder needs the summer half of the year: n = 0.8 gives 95 in July but 81 in
            // January.
            s.ww = summer > 0.0 && n > 0.75 ? 95 : (n > 0.5 ? 81 : 65);
            s.precipMmPerHour = 4.0;
            s.visibilityKm = 3;
            s.dewPointSpread = 1.0;
            s.gustFactor = 1.1;
            break;
        case AirMass::ColdAir:
            s.cloudTotal = 3 + int(n * 4.0);
            s.cloudLow = s.cloudTotal - 1;
            s.cloudMedium = 1;
            s.cloudHigh = 1;
            s.ww = 2;
            s.visibilityKm = 40;
            s.dewPointSpread = 4.0 + 2.0 * n;
            if (n > 0.55) {
                s.ww = n > 0.95 ? 95 : (n > 0.8 ? 81 : 80);
                // A shower needs at least 6 eighths of cloud; n = 0.6 gives 3 + 2 = 5, which is
                // raised to 6.
                s.cloudTotal = std::max(s.cloudTotal, 6);
                s.precipMmPerHour = n > 0.8 ? 2.5 : 0.8;
                s.visibilityKm = n > 0.8 ? 6 : 12;
                s.gustFactor = 1.1;
            }
            break;
        case AirMass::LowCentre:
            s.cloudTotal = 8;
            s.cloudLow = 7;
            s.cloudMedium = 8;
            s.ww = n > 0.5 ? 63 : 61;
            s.precipMmPerHour = n > 0.5 ? 1.5 : 0.6;
            s.visibilityKm = 6;
            s.dewPointSpread = 1.0;
            break;
    }
    // Snow instead of rain in cold air.
    if (s.precipMmPerHour > 0.0 && AirTempAt(lat, lon, hours, surface) < 1.0) {
        // Works on the codes set above, so a new rain code needs its own case here. Thunderstorms
        // (95) keep their code, though their visibility is halved too.
        switch (s.ww) {
            case 51:
                s.ww = 71;
                break;
            case 61:
                s.ww = 71;
                break;
            case 63:
                s.ww = 73;
                break;
            case 65:
                s.ww = 75;
                break;
            case 80:
                s.ww = 85;
                break;
            case 81:
                s.ww = 86;
                break;
            default:
                break;
        }
        // Integer halving turns 3 km into 1; the lower limit keeps snowfall from reaching 0.
        s.visibilityKm = std::max(1, s.visibilityKm / 2);
    }
    return s;
}

std::vector<Situation::StormArea> Situation::StormAreas(double hours) const
{
    std::vector<StormArea> areas;
    for (const PressureSystem& system : systems_) {
        const SystemState s = StateOf(system, hours);
        // Highs have positive amplitudes and drop out here as well.
        if (s.amplitude > -8.0)
            continue;
        // The strongest winds blow on the low's south-western side, behind the cold front.
        const double distanceDeg = 0.6 * s.radiusKm / kKmPerDegree;
        // The longitude step is divided by the cosine of the latitude to keep the direction
        // south-west on the ground. For a radius of 700 km at 57.6 N the area lies 2.7 degrees
        // south and 5.0 degrees west of the centre.
        const GeoPoint area{
            s.centre.Lat - distanceDeg * std::cos(45.0 * kRad),
            s.centre.Lon - distanceDeg * std::sin(45.0 * kRad) / std::cos(s.centre.Lat * kRad)};
        // Compact lows give higher waves for the same depth, up to the factor 1.6 below a radius
        // of about 406 km. A low of -26 hPa and 700 km gives 0.11 * 26 * 0.93, about 2.7 m.
        areas.push_back({area, 0.11 * -s.amplitude * std::min(1.6, 650.0 / s.radiusKm),
                         WindAt(area.Lat, area.Lon, hours, Surface::Sea).fromDeg});
    }
    return areas;
}
