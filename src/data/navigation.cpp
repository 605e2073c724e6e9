#include "data/navigation.h"

#include "data/text_helpers.h"
#include "data/units.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kKmPerDegreeLatitude = 111.137;

// Speed of a sailing yacht as a fraction of its hull speed, by true wind angle (0..180) and
// wind speed f (1..20 kt). Close to the wind it is a reduced upwind curve, on reaches a
// logarithmic fit per 10-degree band, running downwind a power law.
double PolarSpeed(int angle, double f, double hullSpeed)
{
    const double lnF = std::log(f);
    const double m = hullSpeed * 0.01;
    const double upwind = hullSpeed * (26.21 * lnF - 1.23) * 0.01;
    if (angle < 10)
        return upwind * 0.68;
    if (angle < 20)
        return upwind * 0.76;
    if (angle < 40)
        return upwind * 0.89;
    if (angle < 50)
        return upwind;
    static constexpr struct {
        double slope;
        double offset;
    } kReaches[] = {{27.67, 1.92},  {27.68, 7.01}, {28.29, 8.16}, {27.47, 14.3},  {28.3, 14.02},
                    {29.51, 11.78}, {31.67, 6.8},  {32.87, 2.79}, {33.65, -2.27}, {32.2, -3.7}};
    if (angle < 150) {
        const auto& reach = kReaches[(angle - 50) / 10];
        return m * (reach.slope * lnF + reach.offset);
    }
    if (angle < 160)
        return m * 5.51 * Power(f, 1.04);
    if (angle < 170)
        return m * 3.88 * Power(f, 1.17);
    return m * 2.87 * Power(f, 1.28);
}

}  // namespace

QString CompassText(double degrees)
{
    if (std::isnan(degrees))
        return QString();
    // The sectors are uneven on purpose; each entry is the highest whole degree of its name.
    static constexpr struct {
        int upperDegrees;
        const char* name;
    } kSectors[] = {
        {11, "N"},   {34, "N-NE"},  {57, "NE"},  {77, "E-NE"},  {101, "E"},  {124, "E-SE"},
        {147, "SE"}, {169, "S-SE"}, {191, "S"},  {214, "S-SW"}, {236, "SW"}, {258, "W-SW"},
        {281, "W"},  {304, "W-NW"}, {326, "NW"}, {348, "N-NW"}, {360, "N"},
    };
    const int rounded = RoundHalfEven(degrees);
    if (rounded < 0)
        return QString();
    for (const auto& sector : kSectors) {
        if (rounded <= sector.upperDegrees)
            return QString::fromLatin1(sector.name);
    }
    return QString();
}

double Bearing(double dy, double dx)
{
    double degrees = 0;
    if (dy != 0) {
        degrees = std::atan(dx / dy) * kDegreesPerRadian;
        if (dy < 0)
            degrees += dx >= 0 ? 180.0 : -180.0;
    } else if (dx != 0) {
        degrees = dx > 0 ? 90.0 : -90.0;
    }
    if (degrees < 0)
        degrees += 360.0;
    // A tiny negative angle plus 360 rounds up to 360 itself, which is north.
    if (degrees >= 360.0)
        degrees = 0;
    return degrees;
}

WindComponents WindToComponents(double speed, double dir)
{
    const double a = (180.0 - dir) / 57.295779;
    return {-std::sin(a) * speed, std::cos(a) * speed};
}

WindVector ComponentsToWind(double u, double v)
{
    if (u == 0 && v == 0)
        u = 0.1;
    const double b = Bearing(-v, u);
    return {std::sqrt(u * u + v * v), b > 0 ? 360.0 - b : 0.0};
}

DistanceCourse DistanceAndCourse(double lon1, double lat1, double lon2, double lat2)
{
    DistanceCourse leg;
    leg.dx = std::cos((lat1 + lat2) / 2 * 0.0174533) * (lon2 - lon1) * kKmPerDegreeLatitude;
    leg.dy = (lat2 - lat1) * kKmPerDegreeLatitude;
    leg.distance = std::sqrt(leg.dx * leg.dx + leg.dy * leg.dy);
    leg.course = Bearing(leg.dy, leg.dx);
    return leg;
}

QString PositionText(int axis, double value, bool degreesAndMinutes)
{
    QString letter = QStringLiteral("N");
    if (axis != 0) {
        letter = value >= 0 ? QStringLiteral("E") : QStringLiteral("W");
        if (value < 0)
            value = -value;
    }
    if (!degreesAndMinutes)
        return FormatFixed(value, 7, 2) + letter;

    // Only a (southern) latitude can still be negative here; its sign goes in front so the
    // minutes are not written negative too.
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::abs(value);
    const double degrees = std::trunc(magnitude);
    // Minutes are rounded but not carried into the degrees: 54.999 gives 54° 60'.
    const int minutes = RoundHalfEven((magnitude - degrees) * 60);
    return sign + QString::number(TruncateToInt(degrees)) + QChar(0x00B0) + QLatin1Char(' ') +
           TwoDigits(minutes) + QLatin1Char('\'') + letter;
}

double SailingSpeed(double windSpeed, double windDir, double course, double hullSpeed,
                    bool sailingYacht)
{
    if (!sailingYacht)
        return hullSpeed;
    // True wind angle folded to 0..180; the modulo only matters for directions outside 0..360.
    int angle = RoundHalfEven(std::abs(windDir - course)) % 360;
    if (angle > 180)
        angle = 360 - angle;
    // The polar was fitted up to 20 kt; a calm counts as 1 kt so the logarithm stays defined.
    double f = windSpeed;
    if (f > 19)
        f = 20;
    if (f == 0)
        f = 1;
    double speed = PolarSpeed(angle, f, hullSpeed);
    if (speed > hullSpeed)
        speed = hullSpeed;
    // Also catches NaN from a negative or missing wind: the yacht always makes some way.
    if (!(speed > 0))
        speed = 0.1;
    return speed;
}

double Power(double base, double exponent)
{
    if (base == 0)
        return 0;
    const bool integral = std::isfinite(exponent) && exponent == std::trunc(exponent);
    // Beyond 2^62 every double is an even integer, where pow is exact in sign too.
    if (integral && std::abs(exponent) < 4.6e18) {
        auto n = static_cast<unsigned long long>(std::abs(exponent));
        double factor = exponent < 0 ? 1.0 / base : base;
        double result = 1;
        while (n > 0) {
            if (n & 1)
                result *= factor;
            factor *= factor;
            n >>= 1;
        }
        return result;
    }
    if (!integral && base < 0)
        return -std::pow(-base, exponent);
    return std::pow(base, exponent);
}

void RunningMeanVariance(double& mean, double& variance, int n, double x)
{
    if (n <= 1) {
        mean = x;
        variance = 0;
        return;
    }
    const double deviation = x - mean;
    variance = ((n - 2) * variance + deviation * deviation * (n - 1) / n) / (n - 1);
    mean += deviation / n;
}
