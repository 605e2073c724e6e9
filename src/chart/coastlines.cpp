/*
 * Draws the coast blocks of a map inside a projected area and keeps parsed map files in a cache
 * shared by all callers. Drawing by base name takes the map from that cache and passes it to the
 * drawing by MapData. There a filter picks blocks by their index labels, and the points of a
 * picked block are cut into runs inside the area, one polyline per run.
 */
#include "chart/coastlines.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <vector>

namespace {

// Pixels beyond any surface, yet small enough for the painter's fixed-point arithmetic.
constexpr int kFarOff = 1 << 20;

void DrawBlock(std::span<const MapPoint> points, QPainter& painter, const MapProjection& p,
               std::vector<QPoint>& run)
{
    run.clear();
    auto flush = [&] {
        // A single point between two outside ones makes no line and is dropped.
        if (run.size() >= 2)
            painter.drawPolyline(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    for (const MapPoint& pt : points) {
        // The comparisons are strict, so a point exactly on the border lifts the pen like one
        // outside.
        if (p.LatMin < pt.lat && pt.lat < p.LatMax && p.LonMin < pt.lon && pt.lon < p.LonMax)
            // A damaged file may hold any meridional parts: keep y where painting stays sane.
            run.emplace_back(p.LonToX(pt.lon),
                             std::clamp(p.PartsToY(pt.meridionalParts), -kFarOff, kFarOff));
        else
            flush();  // the pen lifts outside the area
    }
    flush();
}

}  // namespace

void DrawCoastlines(const MapData& map, const QString& baseName, QPainter& painter,
                    const MapProjection& projection, const QPen& coastPen)
{
    if (!(std::isfinite(projection.LatMin) && std::isfinite(projection.LatMax) &&
          std::isfinite(projection.LonMin) && std::isfinite(projection.LonMax)))
        return;
    const MapBlockFilter filter = BlockFilterForArea(projection.LatMin, projection.LatMax,
                                                     projection.LonMin, projection.LonMax);
    const bool sorted = MapIsSortedByLatitude(baseName);

    painter.save();
    painter.setPen(coastPen);
    std::vector<QPoint> run;
    // Longer blocks end the loop, so this one buffer serves every block without growing.
    run.reserve(kMapBlockLimit);
    for (std::size_t i = 0; i < map.index.size(); ++i) {
        if (map.index[i].count > kMapBlockLimit)
            break;  // the format holds no longer blocks: nothing after one is trustworthy
        const MapBlockFilter::Verdict verdict = filter.Check(map.index[i], sorted);
        if (verdict == MapBlockFilter::Verdict::Stop)
            break;
        if (verdict == MapBlockFilter::Verdict::Read)
            DrawBlock(map.BlockPoints(i), painter, projection, run);
    }
    painter.restore();
}

// The pointer leads into the cache: a later call for the same map may replace the data behind it,
// so fetch it anew for each drawing.
const MapData* CachedMapFiles(const QString& baseName)
{
    struct Entry {
        QDateTime indexTime;
        QDateTime pointsTime;
        qint64 pointsSize;
        std::optional<MapData> data;
    };
    static std::map<QString, Entry> cache;

    const QFileInfo index(baseName + QStringLiteral(".anz"));
    const QFileInfo points(baseName + QStringLiteral(".blk"));
    const QString key = points.absoluteFilePath();
    auto found = cache.find(key);
    // A failed read is cached too, so unreadable files are not tried again until a time or the
    // size changes.
    if (found == cache.end() || found->second.indexTime != index.lastModified() ||
        found->second.pointsTime != points.lastModified() ||
        found->second.pointsSize != points.size()) {
        Entry entry{index.lastModified(), points.lastModified(), points.size(),
                    ReadMapFiles(baseName)};
        found = cache.insert_or_assign(key, std::move(entry)).first;
    }
    return found->second.data ? &*found->second.data : nullptr;
}

void DrawCoastlines(const QString& baseName, QPainter& painter, const MapProjection& projection,
                    const QPen& coastPen)
{
    if (const MapData* map = CachedMapFiles(baseName))
        DrawCoastlines(*map, baseName, painter, projection, coastPen);
}
