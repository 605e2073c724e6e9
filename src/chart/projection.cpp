#include "chart/projection.h"

#include "data/units.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPartsFactor = 3437.7926;
// The origin of the projection is computed with a slightly different factor.
constexpr double kOriginPartsFactor = 3437.79046435;

}  // namespace

double MeridionalParts(double latDeg)
{
    return kPartsFactor * std::log(std::tan(kPi / 4 + latDeg * kPi / 360));
}

void MapProjection::SetProjection(double refLat, double scale, double north, double south,
                                  double east, double west)
{
    LatMin = south;
    LatMax = north;
    LonMin = west;
    LonMax = east;
    RefLat = refLat;
    Scale = scale;
    const double phi0 = refLat * 0.017453292519943295;
    const double sinPhi = std::sin(phi0);
    // Krassovsky ellipsoid; the last factor is one minute of arc in radians.
    K = std::cos(phi0) * 6378245 / std::sqrt(1 - 0.006739 * sinPhi * sinPhi) *
        0.0002908882086657216 / scale;
    M0 = kOriginPartsFactor * std::log(std::tan(kPi / 4 + south * kPi / 360));
    KLon = 60 * K;
}

double MapProjection::FitProjection(int mapHeight, int mapWidth, int clientHeight, double north,
                                    double south, double east, double west)
{
    X0 = 10;
    Y0 = clientHeight;
    SetProjection((north - south) * 0.5, 10000, north, south, east, west);
    // Height and width of the area in pixels at scale 10000. They are not rounded: at that
    // scale a small area is a few dozen pixels, and rounding would misplace it on the map.
    const double m = (MeridionalParts(north) - M0) * K;
    const double r = (east - west) * KLon;
    if (RoundHalfEven(m) == 0 || RoundHalfEven(r) == 0 || mapHeight <= 0 || mapWidth <= 0)
        return 0.0;
    const double sV = m / mapHeight * 10000;
    const double sH = r / mapWidth * 10000;
    // The spare room of the other direction is shared equally on both sides, so the area
    // sits in the middle of the map: a tall area between the side margins, a wide one between
    // the bars above and the bottom of the window.
    if (sV > sH) {
        X0 += RoundHalfEven((mapWidth - r * mapHeight / m) / 2);
        return sV;
    }
    Y0 -= RoundHalfEven((mapHeight - m * mapWidth / r) / 2);
    return sH;
}

int MapProjection::LonToX(double lon) const
{
    return RoundHalfEven((lon - LonMin) * KLon * ZoomX + X0);
}

int MapProjection::LatToY(double lat) const
{
    return PartsToY(MeridionalParts(lat));
}

int MapProjection::PartsToY(double meridionalParts) const
{
    return RoundHalfEven(Y0 - (meridionalParts - M0) * K * ZoomY);
}

double MapProjection::XToLon(double x) const
{
    return (x - X0) / KLon + LonMin;
}

double MapProjection::YToLat(double y) const
{
    const double m = (Y0 - y) / K + M0;
    return (std::atan(std::exp(m / kPartsFactor)) - 0.7853981) / 0.0087266461;
}

int ZoomFactor(double fullNorth, double fullSouth, double fullEast, double fullWest, double north,
               double south, double east, double west)
{
    const double shown = (east - west) * (north - south);
    if (shown == 0.0 || !std::isfinite(shown))
        return 1;
    return RoundHalfEven(
        std::sqrt(std::fabs((fullEast - fullWest) * (fullNorth - fullSouth) / shown)));
}
