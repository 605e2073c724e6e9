/*
 * Turns coastlines into the index and point files of a chart map. SplitIntoBlocks divides long
 * steps, then adds points to a block as long as some label suits them all; BuildMapBlocks gathers
 * the blocks of all lines, EncodeMapFiles turns them into bytes and WriteMapFiles stores these. An
 * index line holds a count and a label but no position, so both files must list the blocks in the
 * same order, and any sorting has to come before the encoding.
 */
#include "map_file_writer.h"

#include "chart/projection.h"
#include "data/weather_file_writer.h"

#include <algorithm>
#include <cmath>

namespace {

// Neighbouring points closer than a degree in both coordinates always fit one block.
constexpr double kLongestStep = 0.5;

// The labels a block may carry so that the chart reads it wherever one of its points shows.
struct LabelRange {
    MapBlockFilter bounds;

    static LabelRange Of(const LonLat& p)
    {
        return {BlockFilterForArea(p.lat, p.lat, p.lon, p.lon)};
    }
    // The overlap of two windows: the greater of the lower bounds and the lesser of the upper
    // ones. Adding points can narrow the range but never widen it.
    LabelRange With(const LonLat& p) const
    {
        const MapBlockFilter f = Of(p).bounds;
        return {{std::max(bounds.south, f.south), std::min(bounds.north, f.north),
                 std::max(bounds.west, f.west), std::min(bounds.east, f.east)}};
    }
    // The bounds belong to the range, so equal bounds still leave one label.
    bool Empty() const { return bounds.south > bounds.north || bounds.west > bounds.east; }
};

Coastline Densified(const Coastline& line)
{
    Coastline dense;
    dense.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            const LonLat& a = line[i - 1];
            const LonLat& b = line[i];
            // The larger of the two differences sets the number of parts: 1.2 degrees of longitude
            // and 0.3 of latitude give ceil(2.4) = 3 parts, hence two new points 0.4 degrees of
            // longitude apart. Equal points give 0 parts and add nothing.
            const double longest = std::max(std::fabs(b.lon - a.lon), std::fabs(b.lat - a.lat));
            const int steps = static_cast<int>(std::ceil(longest / kLongestStep));
            for (int k = 1; k < steps; ++k) {
                const double t = double(k) / steps;
                dense.push_back({a.lon + (b.lon - a.lon) * t, a.lat + (b.lat - a.lat) * t});
            }
        }
        dense.push_back(line[i]);
    }
    return dense;
}

}  // namespace

std::vector<MapBlock> SplitIntoBlocks(const Coastline& line)
{
    std::vector<MapBlock> blocks;
    if (line.size() < 2)
        return blocks;
    const Coastline dense = Densified(line);

    MapBlock block;
    LabelRange range = LabelRange::Of(dense[0]);
    block.points.push_back(dense[0]);
    // Closes the block with the range of the points it holds. The move leaves `block` used up, so
    // it must be assigned anew before more points go in.
    auto finish = [&] {
        block.lat = range.bounds.south;
        block.lon = range.bounds.west;
        blocks.push_back(std::move(block));
    };
    for (std::size_t i = 1; i < dense.size(); ++i) {
        LabelRange joined = range.With(dense[i]);
        if (joined.Empty() || block.points.size() == std::size_t(kMapBlockLimit)) {
            // Copied before finish() moves the points away; it ends the old block and opens the
            // new one.
            const LonLat joint = block.points.back();
            finish();
            block = MapBlock{};
            block.points.push_back(joint);
            range = LabelRange::Of(joint);
            // Worked out again from the joining point alone, since the old range no longer
            // applies. Densified keeps neighbours within half a degree, so this range is not
            // empty.
            joined = range.With(dense[i]);
        }
        block.points.push_back(dense[i]);
        // Taken over only once the point is in the block, so finish() never sees a range narrowed
        // by a point that was turned away.
        range = joined;
    }
    finish();
    return blocks;
}

std::vector<MapBlock> BuildMapBlocks(const std::vector<Coastline>& lines, bool sortByLatitude)
{
    std::vector<MapBlock> blocks;
    for (const Coastline& line : lines) {
        for (MapBlock& block : SplitIntoBlocks(line))
            blocks.push_back(std::move(block));
    }
    if (sortByLatitude) {
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const MapBlock& a, const MapBlock& b) { return a.lat < b.lat; });
    }
    return blocks;
}

QByteArray EncodeMapPoint(double lon, double lat, double meridionalParts)
{
    return EncodeReal6(lon) + EncodeReal6(lat) + EncodeReal6(meridionalParts);
}

QByteArray EncodeMapIndexLine(const MapIndexEntry& entry)
{
    return QByteArray::number(entry.count) + ' ' + QByteArray::number(entry.lat) + ' ' +
           QByteArray::number(entry.lon) + '\n';
}

MapFileBytes EncodeMapFiles(const std::vector<MapBlock>& blocks)
{
    MapFileBytes files;
    // The count in the index tells how many point records belong to the block: 3 points make one
    // index line and 54 bytes of points.
    for (const MapBlock& block : blocks) {
        const int count = static_cast<int>(block.points.size());
        files.index += EncodeMapIndexLine({count, block.lat, block.lon});
        for (const LonLat& p : block.points)
            files.points += EncodeMapPoint(p.lon, p.lat, MeridionalParts(p.lat));
    }
    return files;
}

bool WriteMapFiles(const QString& baseName, const MapFileBytes& files)
{
    // When the index cannot be written, the points are not attempted; when the points fail, the
    // new index is already there.
    return WriteFileBytes(baseName + QStringLiteral(".anz"), files.index) &&
           WriteFileBytes(baseName + QStringLiteral(".blk"), files.points);
}
