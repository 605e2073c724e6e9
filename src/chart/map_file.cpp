/*
 * Reads a map's text index and binary point records into memory and answers questions about them.
 * ReadMapFiles loads both files within a size limit and hands the bytes to ParseMapFiles, which
 * pairs each index line with the record where its block starts. The extent needs only the index,
 * so ReadMapExtent leaves the point file alone. The block filter works on the labels of the index,
 * before a block's points are touched.
 */
#include "chart/map_file.h"

#include "data/field_decoding.h"
#include "data/regular_file.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Counting '\r' as blank lets index files with Windows line ends parse; '\n' never gets here,
// since ParseMapIndex splits on it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// from_chars accepts a minus but no plus, hence the skip. The whole token must be used up: "+12"
// gives 12, while "12x", a lone "+" or a number too large for int gives none.
std::optional<int> WholeNumber(const char* first, const char* last)
{
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

// Three whole numbers separated by blanks, nothing else.
std::optional<MapIndexEntry> ParseIndexLine(QByteArrayView line)
{
    int numbers[3];
    int found = 0;
    const char* p = line.data();
    const char* end = p + line.size();
    while (true) {
        while (p != end && IsBlank(*p))
            ++p;
        if (p == end)
            break;
        const char* tokenEnd = p;
        while (tokenEnd != end && !IsBlank(*tokenEnd))
            ++tokenEnd;
        const std::optional<int> number = WholeNumber(p, tokenEnd);
        // A fourth number is refused here, before it could be written past the end of the array.
        if (!number || found == 3)
            return std::nullopt;
        numbers[found++] = *number;
        p = tokenEnd;
    }
    if (found != 3)
        return std::nullopt;
    return MapIndexEntry{numbers[0], numbers[1], numbers[2]};
}

// A label off the globe is damage: taken into the extent it would stretch the chart area over
// a world of empty water.
bool LabelOnTheGlobe(const MapIndexEntry& entry)
{
    return entry.lat >= -90 && entry.lat <= 90 && entry.lon >= -360 && entry.lon <= 360;
}

std::optional<QByteArray> ReadBounded(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file) || file.size() > kMaxMapFileBytes)
        return std::nullopt;
    // The file's own size (one more to notice growth): a buffer of the limit would be taken
    // for every small index.
    QByteArray bytes = file.read(file.size() + 1);
    // The file may have grown since its size was checked, so the limit is tested again on what was
    // read.
    if (bytes.size() > kMaxMapFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Whole degrees toward zero; garbage areas give a window that keeps nothing sensible but
// never overflows.
int WholeDegrees(double degrees)
{
    // clamp would let NaN through, and converting that to int is undefined.
    if (std::isnan(degrees))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(degrees, -1.0e6, 1.0e6)));
}

}  // namespace

// Needs i below index.size(). ParseMapFiles keeps only blocks that start inside the records, so
// the subtraction cannot wrap. With 100 records, a block of 20 starting at 90 gives 10 points.
std::span<const MapPoint> MapData::BlockPoints(std::size_t i) const
{
    const std::size_t first = firstRecord[i];
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(index[i].count), points.size() - first);
    return std::span<const MapPoint>(points.data() + first, count);
}

std::vector<MapIndexEntry> ParseMapIndex(const QByteArray& indexText)
{
    std::vector<MapIndexEntry> index;
    qsizetype pos = 0;
    while (pos < indexText.size()) {
        qsizetype end = indexText.indexOf('\n', pos);
        if (end < 0)
            end = indexText.size();
        const std::optional<MapIndexEntry> entry =
            ParseIndexLine(QByteArrayView(indexText.constData() + pos, end - pos));
        if (!entry || entry->count < 1 || !LabelOnTheGlobe(*entry))
            break;
        index.push_back(*entry);
        pos = end + 1;
    }
    return index;
}

MapData ParseMapFiles(const QByteArray& indexText, const QByteArray& pointBytes)
{
    MapData map;
    // The division drops an incomplete record at the end: 40 bytes give 2 records.
    const qsizetype records = pointBytes.size() / kMapRecordSize;
    map.points.reserve(static_cast<std::size_t>(records));
    const auto* bytes = reinterpret_cast<const unsigned char*>(pointBytes.constData());
    for (qsizetype r = 0; r < records; ++r) {
        const unsigned char* record = bytes + r * kMapRecordSize;
        map.points.push_back({Real6At(record), Real6At(record + 6), Real6At(record + 12)});
    }

    std::size_t position = 0;
    for (const MapIndexEntry& entry : ParseMapIndex(indexText)) {
        // Counts of 5, 7 and 4 start at records 0, 5 and 12; with only 12 records the third block
        // is left out and the index ends there.
        if (position >= map.points.size())
            break;
        map.index.push_back(entry);
        map.firstRecord.push_back(position);
        position += static_cast<std::size_t>(entry.count);
    }
    return map;
}

std::optional<MapData> ReadMapFiles(const QString& baseName)
{
    const std::optional<QByteArray> index = ReadBounded(baseName + QStringLiteral(".anz"));
    if (!index)
        return std::nullopt;
    const std::optional<QByteArray> points = ReadBounded(baseName + QStringLiteral(".blk"));
    if (!points)
        return std::nullopt;
    return ParseMapFiles(*index, *points);
}

std::optional<MapExtent> IndexExtent(const std::vector<MapIndexEntry>& index)
{
    if (index.empty())
        return std::nullopt;
    // Starts from the first label, not from zeros, which would pull the extent to 0 degrees.
    MapExtent extent{double(index[0].lat), double(index[0].lat), double(index[0].lon),
                     double(index[0].lon)};
    for (const MapIndexEntry& entry : index) {
        extent.south = std::min(extent.south, double(entry.lat));
        extent.north = std::max(extent.north, double(entry.lat));
        extent.west = std::min(extent.west, double(entry.lon));
        extent.east = std::max(extent.east, double(entry.lon));
    }
    return extent;
}

std::optional<MapExtent> ReadMapExtent(const QString& baseName)
{
    const std::optional<QByteArray> index = ReadBounded(baseName + QStringLiteral(".anz"));
    if (!index)
        return std::nullopt;
    return IndexExtent(ParseMapIndex(*index));
}

// Any name containing "mean" or "nord" in lower case counts as unsorted, not just the two maps.
bool MapIsSortedByLatitude(const QString& baseName)
{
    const QString name = QFileInfo(baseName).fileName();
    return !name.contains(QLatin1String("mean")) && !name.contains(QLatin1String("nord"));
}

MapBlockFilter::Verdict MapBlockFilter::Check(const MapIndexEntry& block,
                                              bool sortedByLatitude) const
{
    // Tested before the stop, so a northern block outside the west and east limits is skipped and
    // reading goes on.
    if (block.lat < south || block.lon < west || block.lon > east)
        return Verdict::Skip;
    if (sortedByLatitude && block.lat > north)
        return Verdict::Stop;
    return Verdict::Read;
}

// A west edge of 0.5 becomes -1 and one of -3.5 becomes -4, as truncation toward zero alone would
// move a negative edge inward. A north edge of 55.2 becomes 56.
MapBlockFilter BlockFilterForArea(double south, double north, double west, double east)
{
    MapBlockFilter filter;
    filter.south = WholeDegrees(south);
    filter.north = WholeDegrees(north + 1);
    filter.west = WholeDegrees(west) - (west < 1 ? 1 : 0);
    filter.east = WholeDegrees(east + 1);
    return filter;
}
