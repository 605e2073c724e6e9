#pragma once

#include <QString>

// Kilometres, as returned by DistanceAndCourse, to the nautical miles shown everywhere.
inline constexpr double kNauticalMilesPerKm = 0.5395926;

// A wind as a vector: u towards east, v towards north, in the unit of the speed.
struct WindComponents {
    double u = 0;
    double v = 0;
};

// A wind as speed and the direction it comes from, degrees clockwise from north.
struct WindVector {
    double speed = 0;
    double dir = 0;
};

// The leg between two positions: east and north offsets and distance in km, course in degrees.
struct DistanceCourse {
    double dx = 0;
    double dy = 0;
    double distance = 0;
    double course = 0;
};

// The 16-point compass name ("N", "N-NE", ...) of a direction; "" outside 0..360 degrees.
QString CompassText(double degrees);

// The direction of the vector (dx east, dy north), clockwise from north, in [0, 360).
double Bearing(double dy, double dx);

// Splits a wind into components; the vector points where the wind blows to.
WindComponents WindToComponents(double speed, double dir);

// Joins components back into a wind. A calm (0, 0) becomes 0.1 from 270 degrees so that it
// still has a direction.
WindVector ComponentsToWind(double u, double v);

// Flat-earth distance (km) and course from position 1 to position 2, good for the short legs
// of a route. Positions in decimal degrees, north and east positive.
DistanceCourse DistanceAndCourse(double lon1, double lat1, double lon2, double lat2);

// A latitude (axis 0) or longitude (axis 1) as "  54.50N" or, with degreesAndMinutes (setting
// "Grad Min"), as "54° 30'N". Longitudes west of Greenwich get "W"; latitudes always get "N".
QString PositionText(int axis, double value, bool degreesAndMinutes);

// The speed in knots of a sailing yacht of the given hull speed under a true wind, from a
// polar of the wind angle; other ships (sailingYacht false, setting "Schiffstyp") keep their
// hull speed. The result lies in (0, hull speed].
double SailingSpeed(double windSpeed, double windDir, double course, double hullSpeed,
                    bool sailingYacht);

// base to the power of exponent. Integral exponents work for negative bases; a negative base
// with a fractional exponent gives -(|base|^exponent); a zero base gives 0.
double Power(double base, double exponent);

// Adds the n-th value x (n counted from 1) to a running mean and sample variance.
void RunningMeanVariance(double& mean, double& variance, int n, double x);
