/*
 * Converts decoded GRIB values to the units of the station records. Vector pairs go through
 * WindFromUV or CurrentFromUV, while InRecordUnits handles single values by target. UnitsMatter
 * must list the targets for which InRecordUnits reads the units, so the two switches have to
 * change together.
 */
#include "grib/grib_units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kGravity = 9.80665;

// Degrees Celsius from Kelvin, or from degrees Celsius where a centre's table says so (ECMWF's
// sea temperature in GRIB 2).
double Celsius(double value, const QString& units)
{
    return units.contains(u'C') ? value : value - kKelvinAtZeroCelsius;
}

// Cloud cover in eighths from percent or a fraction, as the parameter's units say.
double Eighths(double value, const QString& units)
{
    const double fraction = units.contains(u'%') ? value / 100.0 : value;
    // The clamp catches values slightly outside the range: 100.4 % would be 8.03 eighths and
    // becomes 8.
    return std::clamp(fraction * 8.0, 0.0, 8.0);
}

}  // namespace

WindFromComponents WindFromUV(double u, double v)
{
    WindFromComponents w;
    w.speedKt = std::hypot(u, v) * kKnotsPerMetrePerSecond;
    if (u == 0.0 && v == 0.0)
        return w;
    // Both signs are turned because a wind is named by its origin: u = 0, v = -5 blows from the
    // north and gives 0, which becomes 360 below since 0 means calm.
    double from = std::atan2(-u, -v) * 180.0 / M_PI;
    if (from <= 0.0)
        from += 360.0;
    w.fromDeg = from;
    return w;
}

WindFromComponents CurrentFromUV(double u, double v)
{
    WindFromComponents c;
    c.speedKt = std::hypot(u, v) * kKnotsPerMetrePerSecond * 10.0;
    if (u == 0.0 && v == 0.0)
        return c;
    // No signs are turned, as a current is named by where it flows; north stays 0.
    double towards = std::atan2(u, v) * 180.0 / M_PI;
    if (towards < 0.0)
        towards += 360.0;
    c.fromDeg = towards;
    return c;
}

double InRecordUnits(GribTarget target, double value, const QString& units)
{
    switch (target) {
        case GribTarget::Gust:
            return value * kKnotsPerMetrePerSecond;
        case GribTarget::Pressure:
            return value / 100.0;
        case GribTarget::AirTemp:
        case GribTarget::DewPoint:
        case GribTarget::SeaTemp:
            return Celsius(value, units);
        case GribTarget::CloudTotal:
        case GribTarget::CloudLow:
        case GribTarget::CloudMedium:
        case GribTarget::CloudHigh:
            return Eighths(value, units);
        case GribTarget::Visibility:
            return value / 1000.0;
        case GribTarget::Precip:  // ECMWF's in metres of water, the WMO's in kg/m², or mm
            // A kg/m² of water is a millimetre deep. 0.002 m becomes 2 mm, then 20 tenths.
            return (units == QLatin1String("m") ? value * 1000.0 : value) * 10.0;
        case GribTarget::WaveHeight:
        case GribTarget::WindSeaHeight:
        case GribTarget::SwellHeight:
            return value * 10.0;
        default:
            return value;
    }
}

bool UnitsMatter(GribTarget target)
{
    switch (target) {
        case GribTarget::AirTemp:
        case GribTarget::DewPoint:
        case GribTarget::SeaTemp:
        case GribTarget::CloudTotal:
        case GribTarget::CloudLow:
        case GribTarget::CloudMedium:
        case GribTarget::CloudHigh:
        case GribTarget::Precip:
            return true;
        default:
            return false;
    }
}

int RoundedDirection(double deg)
{
    // Rounding can reach 360 again: 359.7 gives 360, then 0, and finally 360.
    int d = int(std::lround(std::fmod(deg, 360.0)));
    d %= 360;
    if (d <= 0)
        d += 360;
    return d;
}

int WaveLengthM(double periodS)
{
    // Deep-water length is g·T²/2π: 8 s gives about 99.9, so 100 m.
    return int(std::lround(kGravity * periodS * periodS / (2.0 * M_PI)));
}
