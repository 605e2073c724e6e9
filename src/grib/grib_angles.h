#pragma once

#include <cmath>

// Degrees brought into 0..360 and into -180..180: GRIB files give longitudes in either form.

inline double Wrap360(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

inline double Wrap180(double degrees)
{
    const double d = Wrap360(degrees);
    return d > 180.0 ? d - 360.0 : d;
}
