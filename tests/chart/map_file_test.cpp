/*
 * Tests the coastline format in both directions: a text index of blocks, each with a count, a
 * latitude and a longitude label, and a file of fixed-size point records that the blocks share out
 * in order. Parsing, the extent of the labels and the filter that picks blocks for an area come
 * first, then the writer that cuts lines into labelled blocks. The central rule joins the two
 * sides: a block is found by its label alone, so the label must let the filter read it for every
 * area that shows one of its points. Random areas check this rule on an artificial line and on the
 * maps in the resources folder.
 */
#include "chart/map_file.h"
#include "chart/projection.h"
#include "data/weather_file_writer.h"
#include "map_file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace {

// The order is south, north, west, east, as in the arguments of BlockFilterForArea; the
// initialisers below rely on it.
struct Area {
    double south;
    double north;
    double west;
    double east;
};

// Records numbered by their longitude, so a block shows which records it got.
QByteArray NumberedRecords(int count)
{
    QByteArray bytes;
    for (int r = 0; r < count; ++r)
        bytes += EncodeMapPoint(r, 50.0, MeridionalParts(50.0));
    return bytes;
}

// The blocks the chart reads for the area, by the label filter and the stop of sorted maps.
std::set<std::size_t> BlocksRead(const MapData& map, bool sorted, const Area& a)
{
    const MapBlockFilter filter = BlockFilterForArea(a.south, a.north, a.west, a.east);
    std::set<std::size_t> read;
    for (std::size_t i = 0; i < map.index.size(); ++i) {
        const MapBlockFilter::Verdict verdict = filter.Check(map.index[i], sorted);
        // Everything after the stop counts as unread, even blocks whose labels would pass the
        // filter.
        if (verdict == MapBlockFilter::Verdict::Stop)
            break;
        if (verdict == MapBlockFilter::Verdict::Read)
            read.insert(i);
    }
    return read;
}

// The first block with a point the chart would draw in the area that the filter skips.
std::optional<std::size_t> FirstVisibleBlockSkipped(const MapData& map, bool sorted, const Area& a)
{
    // Works by exclusion: the blocks the filter reads are passed over, and the points of the
    // others are searched. A find means that the chart would lack a piece of coast.
    const std::set<std::size_t> read = BlocksRead(map, sorted, a);
    for (std::size_t i = 0; i < map.index.size(); ++i) {
        if (read.count(i))
            continue;
        for (const MapPoint& p : map.BlockPoints(i)) {
            // The comparisons are strict, so a point exactly on the edge of the area does not
            // count as visible.
            if (a.south < p.lat && p.lat < a.north && a.west < p.lon && p.lon < a.east)
                return i;
        }
    }
    return std::nullopt;
}

MapData Parsed(const MapFileBytes& files)
{
    return ParseMapFiles(files.index, files.points);
}

// Areas of all sizes inside the bounds, the same on every run.
std::vector<Area> AreasWithin(const Area& bounds, int count)
{
    // A fixed seed makes a failure repeatable with the same areas.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Area> areas;
    for (int i = 0; i < count; ++i) {
        // Squaring favours small areas, which are the harder test for the labels: a draw of 0.5
        // gives a quarter of the full height.
        const double height = (bounds.north - bounds.south) * std::pow(unit(random), 2);
        const double width = (bounds.east - bounds.west) * std::pow(unit(random), 2);
        // The random part is taken from the room left over. For bounds 47..66 and a height of 4.75
        // the south edge lies between 47 and 61.25, so the area stays inside.
        const double south = bounds.south + (bounds.north - bounds.south - height) * unit(random);
        const double west = bounds.west + (bounds.east - bounds.west - width) * unit(random);
        areas.push_back({south, south + height, west, west + width});
    }
    return areas;
}

}  // namespace

TEST(MapFile, RecordsAndIndexRoundTripThroughTheFiles)
{
    const std::vector<MapBlock> blocks = {
        {54, 10, {{10.25, 54.5}, {10.5, 54.75}, {10.75, 54.125}}},
        {-34, 18, {{18.4, -33.9}, {18.5, -34.2}}},
    };
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("seemap"));
    ASSERT_TRUE(WriteMapFiles(base, EncodeMapFiles(blocks)));

    QFile index(base + QStringLiteral(".anz"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // The order in the text is count, latitude, longitude, whereas the points in the block above
    // give their longitude first.
    EXPECT_EQ(index.readAll(), QByteArray("3 54 10\n2 -34 18\n"));
    EXPECT_EQ(QFileInfo(base + QStringLiteral(".blk")).size(), 5 * kMapRecordSize);

    const std::optional<MapData> map = ReadMapFiles(base);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->index, (std::vector<MapIndexEntry>{{3, 54, 10}, {2, -34, 18}}));
    // A block's first record is the sum of the counts before it: the second block starts after the
    // three records of the first.
    EXPECT_EQ(map->firstRecord, (std::vector<std::size_t>{0, 3}));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto points = map->BlockPoints(b);
        ASSERT_EQ(points.size(), blocks[b].points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Decimal values such as 18.4 have no exact binary form, so the stored numbers are
            // compared with a small tolerance.
            EXPECT_NEAR(points[i].lon, blocks[b].points[i].lon, 1e-10);
            EXPECT_NEAR(points[i].lat, blocks[b].points[i].lat, 1e-10);
            EXPECT_NEAR(points[i].meridionalParts, MeridionalParts(blocks[b].points[i].lat), 1e-8);
        }
    }
}

TEST(MapFile, IndexAndPointRecordsThatDoNotMatch)
{
    struct Case {
        const char* name;
        QByteArray index;
        int records;
        // The entries as they stand in the index, so a block cut short keeps its full count here.
        std::vector<MapIndexEntry> kept;
        // The records each kept block really gets. In the truncated case the second block starts
        // at record 3 and wants 4, but with 5 records it gets 2; the third would start at 7 and is
        // dropped.
        std::vector<std::size_t> pointsPerBlock;
    };
    const Case cases[] = {
        {"blocks end to end", "3 50 10\n2 51 11\n", 5, {{3, 50, 10}, {2, 51, 11}}, {3, 2}},
        {"truncated points cut the block and drop the rest",
         "3 50 10\n4 51 11\n2 52 12\n",
         5,
         {{3, 50, 10}, {4, 51, 11}},
         {3, 2}},
        {"a block starting after the last record is dropped",
         "3 50 10\n2 51 11\n",
         3,
         {{3, 50, 10}},
         {3}},
        {"a count beyond the records keeps its value", "10 50 10\n", 4, {{10, 50, 10}}, {4}},
        {"a block longer than the format's limit still advances by its count",
         "230 50 10\n2 51 11\n",
         232,
         {{230, 50, 10}, {2, 51, 11}},
         {230, 2}},
        {"a line that is not numbers ends the index",
         "2 50 10\nabc\n2 51 11\n",
         4,
         {{2, 50, 10}},
         {2}},
        {"a fourth number ends the index", "2 50 10\n2 51 11 7\n", 4, {{2, 50, 10}}, {2}},
        {"two numbers end the index", "2 50 10\n2 51\n", 4, {{2, 50, 10}}, {2}},
        {"a fraction ends the index", "2 50 10\n2 51.5 11\n", 4, {{2, 50, 10}}, {2}},
        {"an empty line ends the index", "2 50 10\n\n2 51 11\n", 4, {{2, 50, 10}}, {2}},
        {"a count of 0 ends the index", "2 50 10\n0 51 11\n2 52 12\n", 4, {{2, 50, 10}}, {2}},
        {"a negative count ends the index", "2 50 10\n-2 51 11\n2 52 12\n", 4, {{2, 50, 10}}, {2}},
        {"a number too large for the format ends the index",
         "2 50 10\n99999999999 51 11\n",
         4,
         {{2, 50, 10}},
         {2}},
        {"blanks, tabs, signs and CRLF are read",
         " 2\t50  -10\r\n+2 -51 +11\r\n",
         4,
         {{2, 50, -10}, {2, -51, 11}},
         {2, 2}},
        {"last line without a line break",
         "2 50 10\n2 51 11",
         4,
         {{2, 50, 10}, {2, 51, 11}},
         {2, 2}},
        {"no points", "2 50 10\n", 0, {}, {}},
        {"empty index", "", 4, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapData map = ParseMapFiles(c.index, NumberedRecords(c.records));
        // The records are parsed whatever the index says; an index that ends early does not
        // shorten them.
        EXPECT_EQ(map.points.size(), std::size_t(c.records));
        ASSERT_EQ(map.index, c.kept);
        ASSERT_EQ(map.firstRecord.size(), c.kept.size());
        std::size_t expectedFirst = 0;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(map.firstRecord[i], expectedFirst);
            const auto points = map.BlockPoints(i);
            ASSERT_EQ(points.size(), c.pointsPerBlock[i]);
            // The longitude of a numbered record is its position, so this shows that the block
            // begins at the right record and not merely that it has the right length.
            EXPECT_EQ(points.front().lon, double(expectedFirst));
            // The step is the count in the index and not the number of points received, just as
            // the parser has to advance.
            expectedFirst += std::size_t(c.kept[i].count);
        }
    }
}

TEST(MapFile, PartialRecordAtTheEndIsIgnored)
{
    // The third record loses its last five bytes. The block still claims three, and must come out
    // with the two whole ones.
    const QByteArray bytes = NumberedRecords(3).chopped(5);
    const MapData map = ParseMapFiles("3 50 10\n", bytes);
    ASSERT_EQ(map.points.size(), 2u);
    ASSERT_EQ(map.index.size(), 1u);
    EXPECT_EQ(map.BlockPoints(0).size(), 2u);
}

TEST(MapFile, GarbageRecordsGiveFiniteNumbers)
{
    QByteArray bytes;
    // Each record repeats one byte value, so every field, exponent bytes included, meets all 256
    // values.
    for (int b = 0; b < 256; ++b)
        bytes += QByteArray(kMapRecordSize, char(b));
    // The count lies above the block limit of the format, which parsing does not enforce, so one
    // block covers all the records.
    const MapData map = ParseMapFiles("256 50 10\n", bytes);
    ASSERT_EQ(map.points.size(), 256u);
    for (const MapPoint& p : map.points) {
        EXPECT_TRUE(std::isfinite(p.lon) && std::isfinite(p.lat) &&
                    std::isfinite(p.meridionalParts));
    }
    EXPECT_GT(std::fabs(map.points[255].lon), 1e38);  // exponent 255: huge, yet finite
}

TEST(MapFile, MissingOrOversizedFilesAreNotRead)
{
    QTemporaryDir dir;
    const QString onlyIndex = dir.filePath(QStringLiteral("a"));
    const QString onlyPoints = dir.filePath(QStringLiteral("b"));
    const QString oversized = dir.filePath(QStringLiteral("c"));
    ASSERT_TRUE(WriteFileBytes(onlyIndex + QStringLiteral(".anz"), "1 50 10\n"));
    ASSERT_TRUE(WriteFileBytes(onlyPoints + QStringLiteral(".blk"), NumberedRecords(1)));
    // The index of this map is valid, so its size alone can be the reason for the refusal.
    ASSERT_TRUE(WriteFileBytes(oversized + QStringLiteral(".anz"), "1 50 10\n"));
    QFile big(oversized + QStringLiteral(".blk"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte above the limit is the smallest size that must be refused.
    ASSERT_TRUE(big.resize(kMaxMapFileBytes + 1));  // sparse: costs no disk
    big.close();

    EXPECT_FALSE(ReadMapFiles(onlyIndex));
    EXPECT_FALSE(ReadMapFiles(onlyPoints));
    EXPECT_FALSE(ReadMapFiles(oversized));
    EXPECT_FALSE(ReadMapFiles(dir.filePath(QStringLiteral("none"))));
    EXPECT_FALSE(ReadMapExtent(onlyPoints));
    EXPECT_TRUE(ReadMapExtent(onlyIndex));  // the extent needs the index alone
}

TEST(MapFile, ExtentSpansTheLabels)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("seemed"));
    // The extremes are spread over different lines, so no single entry gives the result. The last
    // line follows a line that is not numbers; if it were read, north and east would both become
    // 80.
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral(".anz"),
                               "5 40 3\n7 36 -6\n2 45 41\n3 38 -19\nend\n4 80 80\n"));
    const std::optional<MapExtent> extent = ReadMapExtent(base);
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->south, 36);
    EXPECT_EQ(extent->north, 45);
    EXPECT_EQ(extent->west, -19);
    EXPECT_EQ(extent->east, 41);

    // One label gives an extent without height or width, which callers have to expect.
    const std::optional<MapExtent> single = IndexExtent({{3, -12, 7}});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->south, -12);
    EXPECT_EQ(single->north, -12);
    EXPECT_EQ(single->west, 7);
    EXPECT_EQ(single->east, 7);

    EXPECT_FALSE(IndexExtent({}));
    // A file that exists but yields no entry is treated like a missing one: there is no extent.
    ASSERT_TRUE(WriteFileBytes(base + QStringLiteral(".anz"), "not an index\n"));
    EXPECT_FALSE(ReadMapExtent(base));
}

TEST(MapFile, ALabelOffTheGlobeEndsTheIndex)
{
    // Taken into the extent, such a label would stretch the chart over an empty world.
    const struct {
        const char* text;
        // The number of index entries expected to be kept. The limits themselves, 90 and 360 of
        // either sign, are still accepted; one degree more ends the index.
        size_t lines;
    } cases[] = {
        {"5 54 9\n5 99999999 -99999999\n5 55 10\n", 1},
        {"5 54 9\n5 91 9\n", 1},
        {"5 54 9\n5 -91 9\n", 1},
        {"5 54 9\n5 54 361\n", 1},
        {"5 90 -360\n5 -90 360\n", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMapIndex(c.text).size(), c.lines) << c.text;
}

TEST(MapFile, OnlyMapnordAndMapmeanAreUnsorted)
{
    const std::pair<const char*, bool> cases[] = {
        {"seemap", true},
        {"mapono", true},
        {"seeall", true},
        {"mapnord", false},
        {"/opt/x/mapmean", false},
        {"/home/nordmann/seemap", true},
        {"/data/mean/mapmed", true},
    };
    // The last two paths carry "nord" and "mean" in a directory only, and must still count as
    // sorted.
    for (const auto& [name, sorted] : cases)
        EXPECT_EQ(MapIsSortedByLatitude(QString::fromLatin1(name)), sorted) << name;
}

TEST(MapFile, BlockFilterOfAnArea)
{
    struct Case {
        Area area;
        MapBlockFilter expected;
    };
    // South is cut toward zero, north and east have one added before the cut, and west is lowered
    // by one after the cut if it lies below 1. So 65.0 gives 66, -0.5 gives 0 and -20.7 gives -21.
    const Case cases[] = {
        {{47.5, 65.0, -15.0, 30.5}, {47, 66, -16, 31}},  // the default chart area
        {{27.0, 48.0, 0.5, 42.0}, {27, 49, -1, 43}},     // a west edge below 1 widens
        {{27.0, 48.0, 1.0, 42.0}, {27, 49, 1, 43}},
        {{-10.5, -0.5, -20.7, -1.5}, {-10, 0, -21, 0}},
    };
    for (const Case& c : cases) {
        const MapBlockFilter f =
            BlockFilterForArea(c.area.south, c.area.north, c.area.west, c.area.east);
        EXPECT_EQ(f.south, c.expected.south);
        EXPECT_EQ(f.north, c.expected.north);
        EXPECT_EQ(f.west, c.expected.west);
        EXPECT_EQ(f.east, c.expected.east);
    }

    const MapBlockFilter f = BlockFilterForArea(47.5, 65.0, -15.0, 30.5);
    using V = MapBlockFilter::Verdict;
    // The bounds are inclusive: these two labels sit exactly on opposite corners of 47..66 and
    // -16..31.
    EXPECT_EQ(f.Check({5, 47, -16}, true), V::Read);
    EXPECT_EQ(f.Check({5, 66, 31}, true), V::Read);
    // A label south of the area is skipped without a stop even in a sorted map, as later blocks
    // lie further north.
    EXPECT_EQ(f.Check({5, 46, 10}, true), V::Skip);
    EXPECT_EQ(f.Check({5, 50, -17}, true), V::Skip);
    EXPECT_EQ(f.Check({5, 50, 32}, true), V::Skip);
    EXPECT_EQ(f.Check({5, 67, 10}, true), V::Stop);
    // In an unsorted map the north edge does not exclude a block at all; it is read, and its
    // points decide what is seen.
    EXPECT_EQ(f.Check({5, 67, 10}, false), V::Read);
    EXPECT_EQ(f.Check({5, 67, 40}, true), V::Skip);  // outside in longitude: no stop

    const double nan = std::nan("");
    // Converting a NaN or a number beyond the range of int is undefined in C++, so the filter must
    // map such edges to fixed values first: 0 for NaN and 1000000 for too large a number.
    const MapBlockFilter garbage = BlockFilterForArea(nan, 1e300, -1e300, nan);
    EXPECT_EQ(garbage.south, 0);
    EXPECT_EQ(garbage.north, 1000000);
}

TEST(MapFileWriter, LongLinesAreCutIntoBlocksThatShareTheirJoints)
{
    Coastline line;
    // The line stays between 54 and 55 N and between 10 and 11 E, so one label would do for all of
    // it and only the block limit forces the cuts.
    for (int i = 0; i < 500; ++i)
        line.push_back({10.1 + i * 0.001, 54.2 + i * 0.001});
    const std::vector<MapBlock> blocks = SplitIntoBlocks(line);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].points.size(), std::size_t(kMapBlockLimit));
    EXPECT_EQ(blocks[1].points.size(), std::size_t(kMapBlockLimit));
    // The limit is 220: the blocks hold points 0 to 219, 219 to 438 and 438 to 499, the last being
    // 62 points.
    EXPECT_EQ(blocks[2].points.size(), 62u);  // 500 points and two shared joints

    Coastline joined;
    for (const MapBlock& b : blocks) {
        EXPECT_EQ(b.lat, 54);
        EXPECT_EQ(b.lon, 10);
        if (!joined.empty()) {
            EXPECT_EQ(joined.back().lon, b.points.front().lon);
            EXPECT_EQ(joined.back().lat, b.points.front().lat);
            // The shared joint is taken out once before the next block is appended; after that the
            // joined line must equal the input point by point.
            joined.pop_back();
        }
        joined.insert(joined.end(), b.points.begin(), b.points.end());
    }
    ASSERT_EQ(joined.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        EXPECT_EQ(joined[i].lon, line[i].lon);

    // A single point makes no line, so it yields no block rather than a block of one.
    EXPECT_TRUE(SplitIntoBlocks({{10.0, 54.0}}).empty());
    EXPECT_TRUE(SplitIntoBlocks({}).empty());
}

TEST(MapFileWriter, LabelsAreTheLargestTheFilterAllows)
{
    struct Case {
        Coastline line;
        int lat;
        int lon;
    };
    // Each point sets a lowest label that the filter would still read, and the block needs the
    // largest of these. For -33.9 the south edge is cut to -33 and for -34.2 to -34, so the block
    // is labelled -33; with -34 it would be skipped in areas that begin just south of -33.9.
    const Case cases[] = {
        {{{10.2, 54.3}, {10.8, 54.6}}, 54, 10},
        {{{18.4, -33.9}, {18.5, -34.2}}, -33, 18},
        {{{0.5, 45.5}, {0.7, 45.6}}, 45, -1},  // below 1 the filter widens westwards
        {{{-5.5, 45.5}, {-5.2, 45.6}}, 45, -6},
        {{{3.9, 47.9}, {4.2, 48.1}}, 48, 4},  // across a whole degree: the upper one
        {{{0.9, 47.5}, {1.2, 47.5}}, 47, 1},
    };
    for (const Case& c : cases) {
        const std::vector<MapBlock> blocks = SplitIntoBlocks(c.line);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].lat, c.lat) << c.line[0].lon << " " << c.line[0].lat;
        EXPECT_EQ(blocks[0].lon, c.lon) << c.line[0].lon << " " << c.line[0].lat;
    }
}

TEST(MapFileWriter, LongStepsAreDividedIntoHalfDegrees)
{
    const std::vector<MapBlock> blocks = SplitIntoBlocks({{-3.0, 40.0}, {2.0, 42.6}});
    double previousLon = -3.0;
    double previousLat = 40.0;
    std::size_t points = 0;
    for (const MapBlock& b : blocks) {
        for (const LonLat& p : b.points) {
            // The first point of a block repeats the last one of the block before, a step of zero,
            // so the check runs across blocks without a special case. The tiny allowance is for
            // rounding.
            EXPECT_LE(std::fabs(p.lon - previousLon), 0.5 + 1e-12);
            EXPECT_LE(std::fabs(p.lat - previousLat), 0.5 + 1e-12);
            previousLon = p.lon;
            previousLat = p.lat;
            ++points;
        }
    }
    // The end of the line must be met exactly and not merely approached by the added points.
    EXPECT_EQ(previousLon, 2.0);
    EXPECT_EQ(previousLat, 42.6);
    EXPECT_GT(blocks.size(), 3u);  // five degrees of longitude do not fit one label
    // Five degrees of longitude in steps of 0.5 make 10 steps and 11 points; each further block
    // adds one repeated joint.
    EXPECT_EQ(points, 11 + blocks.size() - 1);
}

TEST(MapFileWriter, SortingByLatitudeKeepsTheOrderWithinALabel)
{
    const std::vector<Coastline> lines = {
        {{5.1, 60.1}, {5.2, 60.2}},
        {{5.1, 50.1}, {5.2, 50.2}},
        {{6.1, 60.1}, {6.2, 60.2}},
        {{7.1, 50.1}, {7.2, 50.2}},
    };
    std::vector<int> lons;
    for (const MapBlock& b : BuildMapBlocks(lines, true))
        lons.push_back(b.lon);
    // The blocks at 50 N come first, and within each latitude the order of the input holds: 5
    // before 7, then 5 before 6.
    EXPECT_EQ(lons, (std::vector<int>{5, 7, 5, 6}));
    lons.clear();
    for (const MapBlock& b : BuildMapBlocks(lines, false))
        lons.push_back(b.lon);
    EXPECT_EQ(lons, (std::vector<int>{5, 5, 6, 7}));
}

// A line wandering over several degrees around the equator and the prime meridian, where
// truncation toward zero and the widened west edge make labels tricky.
TEST(MapFileWriter, NoVisiblePartOfALineIsSkipped)
{
    Coastline line;
    for (int i = 0; i <= 800; ++i) {
        const double t = i * 0.01;
        line.push_back({-3.0 + t + 0.7 * std::sin(3 * t), -2.5 + 0.6 * t + std::cos(2 * t)});
    }
    for (const bool sorted : {true, false}) {
        const MapData map = Parsed(EncodeMapFiles(BuildMapBlocks({line}, sorted)));
        // The bounds reach a little beyond the line, so some of the areas show only an end of it
        // or nothing.
        for (const Area& a : AreasWithin({-4.0, 5.0, -4.0, 6.0}, 3000)) {
            const std::optional<std::size_t> lost = FirstVisibleBlockSkipped(map, sorted, a);
            // The failure text is evaluated only when the check fails, so the optional is not read
            // while it is empty.
            EXPECT_FALSE(lost) << "block " << *lost << " in " << a.south << ".." << a.north << ", "
                               << a.west << ".." << a.east;
            if (lost)
                break;
        }
    }
}

// What the writer's labels prevent: a block labelled by its first point is lost in areas
// that show only its later points.
TEST(MapFileWriter, LabelsOfTheFirstPointWouldLoseCoastline)
{
    // The label 50 suits the first point. An area starting at 52.2 N has a filter edge of 52, so
    // the block is skipped although its points from 52.3 to 53.5 N are visible.
    MapBlock tall{50, 10, {}};
    for (int i = 0; i <= 30; ++i)
        tall.points.push_back({10.5, 50.5 + i * 0.1});  // up to 53.5 N
    const MapData map = Parsed(EncodeMapFiles({tall}));
    EXPECT_TRUE(FirstVisibleBlockSkipped(map, true, {52.2, 54.0, 10.0, 11.0}));
    // The same points, divided by the writer, carry labels high enough for that area.
    const MapData split = Parsed(EncodeMapFiles(SplitIntoBlocks(tall.points)));
    EXPECT_FALSE(FirstVisibleBlockSkipped(split, true, {52.2, 54.0, 10.0, 11.0}));
}

namespace {

struct ShippedMap {
    const char* name;
    Area area;  // the area it was built for
};

// The area test below compares each point with these bounds, edges included, so a map rebuilt for
// another area needs its entry changed as well.
const ShippedMap kShippedMaps[] = {
    {"seemap", {47, 66, -15, 32}},    {"mapono", {47, 66, -15, 32}},  {"seemed", {27, 48, -20, 42}},
    {"mapmed", {27, 48, -20, 42}},    {"mapnord", {40, 80, -80, 40}}, {"mapmean", {30, 48, -7, 42}},
    {"seeall", {-90, 90, -180, 180}},
};

}  // namespace

TEST(ShippedMaps, FollowTheBlockRules)
{
    for (const ShippedMap& shipped : kShippedMaps) {
        SCOPED_TRACE(shipped.name);
        // The macro has to expand to a string literal, because it is joined with the folder name
        // at compile time.
        const QString base =
            QStringLiteral(MAREVA_SOURCE_DIR "/resources/") + QString::fromLatin1(shipped.name);
        const std::optional<MapData> map = ReadMapFiles(base);
        ASSERT_TRUE(map);
        QFile indexFile(base + QStringLiteral(".anz"));
        ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
        const QByteArray indexText = indexFile.readAll();
        ASSERT_FALSE(map->index.empty());
        // Parsing stops silently at the first bad line, so the line count reveals an index that
        // was cut short. The last line needs its line break to be counted.
        EXPECT_EQ(qsizetype(map->index.size()), indexText.count('\n'));  // every line read

        const bool sorted = MapIsSortedByLatitude(base);
        std::size_t records = 0;
        // Starting from the first block's own label lets that block pass the order check.
        int previousLat = map->index.front().lat;
        int faults = 0;
        // Ten faults are enough to describe a broken map. Leaving the loop early also leaves the
        // sum of records short, so the totals below may fail as well.
        for (std::size_t i = 0; i < map->index.size() && faults < 10; ++i) {
            const MapIndexEntry& block = map->index[i];
            records += std::size_t(block.count);
            const bool sizeFits = block.count >= 1 && block.count <= kMapBlockLimit &&
                                  map->BlockPoints(i).size() == std::size_t(block.count);
            // Equal latitudes are in order: many blocks can share a label. Maps read to the end
            // are free of this rule.
            const bool inOrder = !sorted || block.lat >= previousLat;
            previousLat = block.lat;
            bool labelFits = true;
            bool partsFit = true;
            bool inArea = true;
            for (const MapPoint& p : map->BlockPoints(i)) {
                // An area shrunk to the point itself gives the tightest filter that still has to
                // read the block.
                const MapBlockFilter own = BlockFilterForArea(p.lat, p.lat, p.lon, p.lon);
                // Checking as unsorted leaves out the north edge, so the next condition tests it
                // separately; in a sorted map a label beyond it would end the reading.
                labelFits = labelFits && own.Check(block, false) == MapBlockFilter::Verdict::Read &&
                            block.lat <= own.north;
                const double m = MeridionalParts(p.lat);
                // The tolerance is relative for large values and absolute below 1, as the
                // meridional parts approach zero at the equator.
                partsFit = partsFit &&
                           std::fabs(p.meridionalParts - m) <= 1e-6 * std::max(1.0, std::fabs(m));
                inArea = inArea && p.lat >= shipped.area.south && p.lat <= shipped.area.north &&
                         p.lon >= shipped.area.west && p.lon <= shipped.area.east;
            }
            if (!(sizeFits && inOrder && labelFits && partsFit && inArea)) {
                ++faults;
                ADD_FAILURE() << "block " << i << " (" << block.count << " " << block.lat << " "
                              << block.lon << "): size " << sizeFits << ", order " << inOrder
                              << ", label " << labelFits << ", parts " << partsFit << ", area "
                              << inArea;
            }
        }
        // The counts must use up the point records exactly, with none left over that belongs to no
        // block.
        EXPECT_EQ(records, map->points.size());
        EXPECT_EQ(QFileInfo(base + QStringLiteral(".blk")).size(),
                  qint64(records) * kMapRecordSize);
    }
}

TEST(ShippedMaps, NoVisibleCoastlineIsSkipped)
{
    for (const ShippedMap& shipped : kShippedMaps) {
        SCOPED_TRACE(shipped.name);
        const QString base =
            QStringLiteral(MAREVA_SOURCE_DIR "/resources/") + QString::fromLatin1(shipped.name);
        const std::optional<MapData> map = ReadMapFiles(base);
        ASSERT_TRUE(map);
        const bool sorted = MapIsSortedByLatitude(base);
        // Random areas are taken from the bounds of each map, so they fall where it has coast to
        // lose.
        std::vector<Area> areas = AreasWithin(shipped.area, 150);
        // The fixed areas are tried on each map. Where a map has no points in one, as mapmed north
        // of 48 N, nothing is visible and the check passes.
        areas.push_back({47.5, 65.0, -15.0, 30.5});  // the default chart area
        areas.push_back({48.0, 62.0, -6.0, 11.0});   // the North Sea overlay
        areas.push_back({53.0, 62.0, 7.0, 23.56});   // the Baltic overlay
        for (const Area& a : areas) {
            const std::optional<std::size_t> lost = FirstVisibleBlockSkipped(*map, sorted, a);
            EXPECT_FALSE(lost) << "block " << *lost << " in " << a.south << ".." << a.north << ", "
                               << a.west << ".." << a.east;
            // One lost block per map is enough; further areas would mostly repeat the same fault.
            if (lost)
                break;
        }
    }
}
