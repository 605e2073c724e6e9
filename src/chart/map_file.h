#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The coastline files of one map: base name + ".anz", a text index with one line per block,
// and base name + ".blk", the points as 18-byte records of three 6-byte reals.

constexpr int kMapRecordSize = 18;
// Longest block the writers of the format produce (the original reader's block buffer).
constexpr int kMapBlockLimit = 220;
// Map files are a few megabytes; anything beyond this is not read at all.
constexpr qsizetype kMaxMapFileBytes = 64 * 1024 * 1024;

// One line of the index: a block of `count` points labelled with whole degrees.
struct MapIndexEntry {
    int count = 0;
    int lat = 0;
    int lon = 0;
    bool operator==(const MapIndexEntry&) const = default;
};

// One point record: degrees east and north, and the latitude's meridional parts in minutes.
struct MapPoint {
    double lon = 0.0;
    double lat = 0.0;
    double meridionalParts = 0.0;
};

// A map's files read into memory. Blocks follow each other in the point records in index
// order. The index ends at the first line that is not three whole numbers or whose count is
// below 1. A block that starts past the last record ends the index; one that starts inside
// but runs past the end keeps the records that are there. A count above kMapBlockLimit is kept
// as it is: the record position must advance by the full count for the later blocks to start
// where their writer put them, so such a block simply has more points.
struct MapData {
    std::vector<MapIndexEntry> index;
    std::vector<MapPoint> points;          // every record of the point file
    std::vector<std::size_t> firstRecord;  // per index line: where its block starts

    // The points of block `i` that exist (fewer than its count only for a cut last block).
    std::span<const MapPoint> BlockPoints(std::size_t i) const;
};

// Reads both files; none when either cannot be opened or is larger than kMaxMapFileBytes.
std::optional<MapData> ReadMapFiles(const QString& baseName);

// The same from the files' bytes.
MapData ParseMapFiles(const QByteArray& indexText, const QByteArray& pointBytes);

// The index lines of an ".anz" file, by the rules of MapData; a line whose label lies off the
// globe ends the index too.
std::vector<MapIndexEntry> ParseMapIndex(const QByteArray& indexText);

// Whole degrees spanned by the block labels of an index.
struct MapExtent {
    double south = 0.0;
    double north = 0.0;
    double west = 0.0;
    double east = 0.0;
};

// The labels' extent; none for an index without lines.
std::optional<MapExtent> IndexExtent(const std::vector<MapIndexEntry>& index);

// The extent of the map's index file; none when it cannot be read or holds no lines.
std::optional<MapExtent> ReadMapExtent(const QString& baseName);

// Maps other than "mapnord" and "mapmean" keep their blocks sorted by latitude, so reading
// may stop at the first block north of the area. Only the file name part counts.
bool MapIsSortedByLatitude(const QString& baseName);

// The window of block labels the chart reads for an area: a block is read when its label
// lies in it; in a map sorted by latitude the first such block north of it ends the reading.
struct MapBlockFilter {
    int south = 0;
    int north = 0;
    int west = 0;
    int east = 0;

    enum class Verdict { Skip, Read, Stop };
    Verdict Check(const MapIndexEntry& block, bool sortedByLatitude) const;
};

// The label window for the area south..north, west..east (degrees). A west edge below 1
// widens it by a degree to the west.
MapBlockFilter BlockFilterForArea(double south, double north, double west, double east);
