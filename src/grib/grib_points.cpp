#include "grib/grib_points.h"

#include "data/sea_mask.h"
#include "grib/grib_angles.h"
#include "grib/grib_reader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadiansPerDegree = M_PI / 180.0;
// Cell columns a row may have: lattices finer than a thousandth of a degree are none of ours.
constexpr std::int64_t kColumnLimit = 1 << 24;

// The columns of a lattice once round the globe, or 0 when its spacing does not divide 360.
long ColumnsAround(double lonSpacing)
{
    const double columns = 360.0 / lonSpacing;
    return std::fabs(columns - std::round(columns)) < 1e-6 ? long(std::lround(columns)) : 0;
}

// Degrees clockwise from true north of the way from the first position to the second.
double Bearing(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * kRadiansPerDegree, p2 = lat2 * kRadiansPerDegree;
    const double dl = (lon2 - lon1) * kRadiansPerDegree;
    return std::atan2(std::sin(dl) * std::cos(p2),
                      std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
           kRadiansPerDegree;
}

// Grids whose axes run along the meridians and parallels give vectors to true north anyway.
bool AxesAlongMeridians(const QString& gridType)
{
    return gridType == QLatin1String("regular_ll") || gridType == QLatin1String("regular_gg") ||
           gridType == QLatin1String("reduced_ll") || gridType == QLatin1String("reduced_gg") ||
           gridType == QLatin1String("mercator");
}

}  // namespace

double GribDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double dLat = lat2 - lat1;
    const double dLon = Wrap180(lon2 - lon1) * std::cos(0.5 * (lat1 + lat2) * kRadiansPerDegree);
    return std::hypot(dLat, dLon);
}

GribLattice::Cell GribLattice::CellOf(double lat, double lon, double* distance) const
{
    Cell cell;
    cell.row = std::lround((lat - lat0) / latSpacing);
    cell.column = std::lround(Wrap360(lon - lon0) / lonSpacing);
    if (const long around = ColumnsAround(lonSpacing); around > 0)
        cell.column %= around;
    if (distance != nullptr)
        *distance = GribDistance(lat, lon, lat0 + double(cell.row) * latSpacing,
                                 lon0 + double(cell.column) * lonSpacing);
    return cell;
}

GribLattice::Cell GribLattice::Neighbour(const Cell& cell, long rows, long columns) const
{
    Cell next{cell.row + rows, cell.column + columns};
    if (const long around = ColumnsAround(lonSpacing); around > 0)
        next.column = ((next.column % around) + around) % around;
    return next;
}

std::int64_t GribLattice::Key(const Cell& cell)
{
    return std::int64_t(cell.row) * kColumnLimit + std::int64_t(cell.column);
}

GribGridPoints::GribGridPoints(const std::vector<double>& lats, const std::vector<double>& lons,
                               const GribMessageInfo& grid, const GribLattice& lattice,
                               const std::optional<GribArea>& area, const SeaMask* mask)
    : lattice_(lattice), spacing_(grid.spacing)
{
    struct Choice {
        GribLattice::Cell cell;
        long node = 0;
        double distance = 0.0;
    };
    std::unordered_map<std::int64_t, Choice> chosen;
    for (size_t k = 0; k < lats.size(); ++k) {
        const double lat = lats[k], lon = lons[k];
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0)
            continue;
        if (area && !area->Contains(lat, lon))
            continue;
        if (mask != nullptr && mask->Covers(lat, lon) && !mask->IsSea(lat, lon))
            continue;
        double distance = 0.0;
        const GribLattice::Cell cell = lattice.CellOf(lat, lon, &distance);
        // A cell whose centre lies beyond the area would give a point off the lattice's
        // spacing at the area's edge.
        if (area && !area->Contains(lattice.lat0 + double(cell.row) * lattice.latSpacing,
                                    lattice.lon0 + double(cell.column) * lattice.lonSpacing))
            continue;
        const auto [at, isNew] =
            chosen.try_emplace(GribLattice::Key(cell), Choice{cell, long(k), distance});
        // The first of nodes equally near, so that the choice follows the grid's own order.
        if (!isNew && distance < at->second.distance)
            at->second = {cell, long(k), distance};
    }
    std::vector<Choice> ordered;
    ordered.reserve(chosen.size());
    for (const auto& [key, choice] : chosen)
        ordered.push_back(choice);
    std::sort(ordered.begin(), ordered.end(), [](const Choice& a, const Choice& b) {
        return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.cell.column < b.cell.column;
    });
    for (const Choice& c : ordered) {
        pointOfCell_[GribLattice::Key(c.cell)] = nodes_.size();
        nodes_.push_back(c.node);
        positions_.push_back({lats[size_t(c.node)], lons[size_t(c.node)]});
    }
    // A grid that does not declare its spacing: the way between its first two nodes.
    if (!(spacing_ > 0.0) && lats.size() > 1)
        spacing_ = GribDistance(lats[0], lons[0], lats[1], lons[1]);
    ComputeTurns(lats, lons, grid);
}

// The grid's north at a node is a right angle anticlockwise of the way along its row (the i
// axis). The way to the next node bends as the row does; the mean of the ways to the next and
// from the previous node, both taken at the node, is the row's own direction there.
void GribGridPoints::ComputeTurns(const std::vector<double>& lats, const std::vector<double>& lons,
                                  const GribMessageInfo& grid)
{
    const long count = long(lats.size());
    if (AxesAlongMeridians(grid.gridType) || grid.ni < 2 || count % grid.ni != 0)
        return;
    const long nj = count / grid.ni;
    const long along = grid.jPointsAreConsecutive ? nj : 1;  // from a node to the next in its row
    auto bearing = [&](long from, long to) {
        return Bearing(lats[size_t(from)], lons[size_t(from)], lats[size_t(to)], lons[size_t(to)]);
    };
    turns_.resize(nodes_.size());
    for (size_t p = 0; p < nodes_.size(); ++p) {
        const long k = nodes_[p];
        const long i = grid.jPointsAreConsecutive ? k / nj : k % grid.ni;
        // The bearings of the way on along the row, and of the way back reversed, as vectors.
        double x = 0.0, y = 0.0;
        if (i + 1 < grid.ni) {
            const double b = bearing(k, k + along) * kRadiansPerDegree;
            x += std::sin(b);
            y += std::cos(b);
        }
        if (i > 0) {
            const double b = (bearing(k, k - along) + 180.0) * kRadiansPerDegree;
            x += std::sin(b);
            y += std::cos(b);
        }
        // The scanning runs west along the i axis when iScansNegatively.
        const double rowBearing =
            std::atan2(x, y) / kRadiansPerDegree + (grid.iScansNegatively ? 180.0 : 0.0);
        turns_[p] = Wrap180(rowBearing - 90.0);
    }
}

std::optional<size_t> GribGridPoints::Find(const GribForecast::Position& at, double radius) const
{
    const GribLattice::Cell centre = lattice_.CellOf(at.lat, at.lon);
    if (const auto own = pointOfCell_.find(GribLattice::Key(centre)); own != pointOfCell_.end())
        return own->second;
    const long rows = long(std::ceil(radius / lattice_.latSpacing));
    const double shrink = std::max(0.05, std::cos(at.lat * kRadiansPerDegree));
    const long columns = std::min(long(std::ceil(radius / (lattice_.lonSpacing * shrink))),
                                  long(std::ceil(180.0 / lattice_.lonSpacing)));
    std::optional<size_t> best;
    double bestDistance = radius;
    for (long dr = -rows; dr <= rows; ++dr)
        for (long dc = -columns; dc <= columns; ++dc) {
            const auto found =
                pointOfCell_.find(GribLattice::Key(lattice_.Neighbour(centre, dr, dc)));
            if (found == pointOfCell_.end())
                continue;
            const GribForecast::Position& p = positions_[found->second];
            const double distance = GribDistance(at.lat, at.lon, p.lat, p.lon);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = found->second;
            }
        }
    return best;
}
