#include "chart/route_stations.h"

#include "data/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The editions whose charts are not zoomed by the user search with the plain leg length.
bool ScalesWithZoom(Edition edition)
{
    return edition != Edition::NAVIRO && edition != Edition::SUPPLA && edition != Edition::VELIRA &&
           edition != Edition::ZONARIS;
}

bool Listed(const std::vector<LegCandidate>& candidates, int index)
{
    return std::any_of(candidates.begin(), candidates.end(),
                       [index](const LegCandidate& c) { return c.index == index; });
}

}  // namespace

std::vector<LegCandidate> FindStationsAlongLeg(QPoint p, QPoint q, const TobsList& stations,
                                               const MapProjection& projection, int zoomFactor,
                                               Edition edition, double legDistanceNm,
                                               StationChoice& choice)
{
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    double tolerance = std::hypot(dx, dy);
    if (ScalesWithZoom(edition))
        tolerance *= zoomFactor;

    // Measured along the major axis u and across it v, so that steep and flat legs are searched
    // alike; a leg of no length is a point, searched across x.
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const double du = alongX ? dx : dy;
    const double dv = alongX ? dy : dx;
    const double pu = alongX ? p.x() : p.y();
    const double pv = alongX ? p.y() : p.x();
    const double uLow = std::min(pu, pu + du);
    const double uHigh = std::max(pu, pu + du);

    std::vector<LegCandidate> candidates;
    for (int i = 0; i < stations.Count() && int(candidates.size()) < kMaxLegCandidates; ++i) {
        const TStation& s = *stations.Get(i);
        const int x = projection.LonToX(s.Lon);
        const int y = projection.LatToY(s.Lat);
        const double u = alongX ? x : y;
        const double v = alongX ? y : x;
        if (u < uLow || u > uHigh)
            continue;
        const double lineV = du == 0 ? pv : pv + (u - pu) * dv / du;
        const double across = std::abs(v - lineV);
        if (across <= tolerance)
            candidates.push_back({i, across});
    }
    for (int i = 0; i < stations.Count() && int(candidates.size()) < kMaxLegCandidates; ++i) {
        const TStation& s = *stations.Get(i);
        const int x = projection.LonToX(s.Lon);
        const int y = projection.LatToY(s.Lat);
        if (std::abs(x - q.x()) > tolerance || std::abs(y - q.y()) > tolerance ||
            Listed(candidates, i))
            continue;
        candidates.push_back({i, double(RoundHalfEven(std::hypot(x - q.x(), y - q.y())))});
    }

    // Equal distances keep the order found, so the same leg always chooses the same points.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const LegCandidate& a, const LegCandidate& b) { return a.distance < b.distance; });
    const int value = RoundHalfEven(legDistanceNm);
    for (int n = 0; n < kStationsChosenPerLeg && n < int(candidates.size()); ++n) {
        if (int(choice.Entries().size()) >= kMaxChosenStations)
            break;
        choice.Add(candidates[n].index, value);
    }
    return candidates;
}
