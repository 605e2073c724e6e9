/*
 * Checks the readers for harbours, boundary lines and sea routes, and the built-in table of sea
 * areas. Small inputs made in memory or in a temporary directory pin the parsing rules and the
 * handling of faults; the files in the resources directory are then read to check that their
 * contents are plausible. The return values run opposite ways: the harbour functions return true
 * when something went wrong, the line and route readers return true when they succeeded. Generated
 * point files give each point its own number as a coordinate, so a built line shows which points
 * it took and in which order.
 */
#include "data/places.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double kTolerance = 1e-9;

// A failed assertion leaves only this function, so the calling test carries on. The file is closed
// when the object goes out of scope, which puts the bytes on disk before a reader opens it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A point file whose point n lies at latitude n and longitude -n, so that every point of a
// built line tells its number.
QByteArray NumberedPoints(int count)
{
    // Numbers start at 1, so the first line reads "1 -1" and the second "2 -2".
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += QByteArray::number(n) + ' ' + QByteArray::number(-n) + '\n';
    return bytes;
}

// Turns a line built from NumberedPoints back into point numbers. The check on the longitude
// catches a reader that swaps the two fields or pairs values from different points.
std::vector<int> PointNumbers(const GeoPolyline& line)
{
    std::vector<int> numbers;
    for (const GeoPoint& p : line) {
        EXPECT_EQ(p.Lon, -p.Lat);
        numbers.push_back(static_cast<int>(p.Lat));
    }
    return numbers;
}

// The points of a shipped point file, read independently of the reader under test.
std::vector<GeoPoint> RawPoints(const QString& path)
{
    // A file that cannot be opened gives an empty result, which the callers catch by asserting the
    // number of points. Lines without exactly two fields are passed over.
    std::vector<GeoPoint> points;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2)
            points.push_back({fields[0].toDouble(), fields[1].toDouble()});
    }
    return points;
}

QString ResourcePath(const char* name)
{
    // MAREVA_SOURCE_DIR has to be defined by the build as a string literal, because it is joined
    // to the next literal at compile time.
    return QStringLiteral(MAREVA_SOURCE_DIR "/resources/") + QLatin1String(name);
}

}  // namespace

TEST(HarbourList, ReadsOneLineIntoAPlace)
{
    // Coordinates are written as degrees, a point and two digits of minutes: 54.30 is 54 + 30 / 60
    // = 54.5, and -1.24 is -(1 + 24 / 60) = -1.4. For -0.05 the degrees are zero, so the sign must
    // be taken from the text and not from the number of degrees. The name is everything after the
    // second number, blanks included, without the line ending.
    const struct {
        const char* line;
        double lat;
        double lon;
        const char* name;  // UTF-8
        // True only if the name has no lower-case letter, so KIEl fails. In the rows below, a
        // leading UTF-8 byte order mark is skipped, and a name that is not valid UTF-8 is read as
        // Latin-1. Those literals are split because a hex escape would otherwise swallow the
        // following b or B as another digit.
        bool capitals;
    } cases[] = {
        {"54.30 10.09 Kiel\n", 54.5, 10.15, " Kiel", false},
        {"54.19 10.08 KIEL\n", 54 + 19 / 60.0, 10 + 8 / 60.0, " KIEL", true},
        {"54.19 10.08 KIEl\n", 54 + 19 / 60.0, 10 + 8 / 60.0, " KIEl", false},
        {"50.54 -1.24 SOUTHAMPTON\n", 50.9, -1.4, " SOUTHAMPTON", true},
        {"51.30 -0.05 LONDON\n", 51.5, -5 / 60.0, " LONDON", true},
        {"  54.30   10.09   Kiel Holtenau \n", 54.5, 10.15, "   Kiel Holtenau ", false},
        {"54.30\t10.09\tKiel\n", 54.5, 10.15, "\tKiel", false},
        {"54.30 10.09 Kiel\r\n", 54.5, 10.15, " Kiel", false},
        {"54.30 10.09 Kiel", 54.5, 10.15, " Kiel", false},
        {"\xEF\xBB\xBF"
         "54.30 10.09 Kiel\n",
         54.5, 10.15, " Kiel", false},
        {"53.52 10.41 L\xC3\xBC"
         "beck\n",
         53 + 52 / 60.0, 10 + 41 / 60.0,
         " L\xC3\xBC"
         "beck",
         false},
        {"53.52 10.41 L\xFC"
         "beck\n",
         53 + 52 / 60.0, 10 + 41 / 60.0,
         " L\xC3\xBC"
         "beck",
         false},
        {"53.52 10.41 L\xDC"
         "BECK\n",
         53 + 52 / 60.0, 10 + 41 / 60.0,
         " L\xC3\x9C"
         "BECK",
         true},
    };
    for (const auto& c : cases) {
        TStadtList list;
        EXPECT_FALSE(ParseHarbourList(list, c.line)) << c.line;
        ASSERT_EQ(list.Count(), 1) << c.line;
        const TStadt* place = list.Get(0);
        EXPECT_NEAR(place->Lat, c.lat, kTolerance) << c.line;
        EXPECT_NEAR(place->Lon, c.lon, kTolerance) << c.line;
        EXPECT_EQ(place->Name, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(place->Capitals, c.capitals) << c.line;
    }
}

TEST(HarbourList, StopsAtTheFirstBrokenLine)
{
    // Places before a faulty line are kept and everything after it is dropped, even if well
    // formed. Blank lines are no fault, and the last line needs no line break. The nan row shows
    // that a word which number parsers may accept is still refused as a coordinate.
    const struct {
        const char* data;
        int places;
        bool faulty;
    } cases[] = {
        {"", 0, false},
        {"54.30 10.09 A\n54.31 10.10 B\n", 2, false},
        {"54.30 10.09 A\n54.31 10.10 B", 2, false},
        {"54.30 10.09 A\n\n   \n\r\n54.31 10.10 B\n\n", 2, false},
        {"54.30 10.09 A\nKiel 54.30 10.09\n54.31 10.10 B\n", 1, true},
        {"54.30 10.09 A\n54.31\n54.31 10.10 B\n", 1, true},
        {"54.30 10.09 A\n54.31 10.1x B\n", 1, true},
        {"54.30 10.09 A\n54.31 nan B\n", 1, true},
        {"x\n54.30 10.09 A\n", 0, true},
        {"\x01\xff\xfe\x80 \x7f\n", 0, true},
    };
    for (const auto& c : cases) {
        TStadtList list;
        EXPECT_EQ(ParseHarbourList(list, QByteArray(c.data)), c.faulty) << c.data;
        EXPECT_EQ(list.Count(), c.places) << c.data;
    }
}

TEST(HarbourList, KeepsTheCompleteLinesWithinTheSizeLimitOfAnOversizedFile)
{
    const QByteArray line("54.30 10.09 Kiel\n");
    // The division rounds down, so two extra lines make the data longer than the limit by more
    // than one line. With a limit of 100 bytes and this line of 17, there would be 7 lines or 119
    // bytes, of which 5 complete ones fit; a line cut by the limit must not become a place.
    const qsizetype lines = kMaxPlaceFileBytes / line.size() + 2;
    TStadtList list;
    EXPECT_TRUE(ParseHarbourList(list, line.repeated(lines)));
    EXPECT_EQ(list.Count(), kMaxPlaceFileBytes / line.size());
    EXPECT_EQ(list.Get(list.Count() - 1)->Name, " Kiel");
}

TEST(HarbourList, MissingFileLeavesTheListAloneAndAReadReplacesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStadtList list;
    list.Add(std::make_unique<TStadt>(TStadt{"Old", 1.0, 2.0, false}));

    // True reports the failure. A file that cannot be read must leave the earlier entries in
    // place.
    EXPECT_TRUE(ReadHarbourList(list, dir.filePath("Haefen.txt")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Name, "Old");
    // A directory stands for a path that exists but cannot be read as a file.
    EXPECT_TRUE(ReadHarbourList(list, dir.path()));
    EXPECT_EQ(list.Count(), 1);

    // Once the file can be read its places replace the old ones and are not appended, so "Old" is
    // gone.
    WriteFile(dir.filePath("Haefen.txt"), "54.30 10.09 Kiel\n54.19 10.08 KIEL");
    EXPECT_FALSE(ReadHarbourList(list, dir.filePath("Haefen.txt")));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0)->Name, " Kiel");
    EXPECT_EQ(list.Get(1)->Name, " KIEL");

    // A fault inside a readable file differs from a missing file: the list is still replaced, by
    // the places ahead of the broken line.
    WriteFile(dir.filePath("Haefen.txt"), "54.30 10.09 Kiel\n54.19 Kiel\n54.19 10.08 KIEL\n");
    EXPECT_TRUE(ReadHarbourList(list, dir.filePath("Haefen.txt")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Name, " Kiel");
}

TEST(HarbourList, FindPlaceReturnsTheFirstMatch)
{
    TStadtList list;
    EXPECT_FALSE(
        ParseHarbourList(list, "54.30 10.09 Kiel\n54.19 10.08 KIEL\n53.52 10.41 LUEBECK\n"));
    // KIEL and LUEBECK both match, so the result depends on the search going in list order.
    auto capitals = [](const TStadt& p) { return p.Capitals; };
    TStadt* first = FindPlace(list, capitals);
    ASSERT_NE(first, nullptr);
    // The pointer refers to the list's own entry, not to a copy.
    EXPECT_EQ(first, list.Get(1));
    EXPECT_EQ(FindPlace(list, [](const TStadt& p) { return p.Lat > 60.0; }), nullptr);
    EXPECT_EQ(FindPlace(TStadtList(), capitals), nullptr);
}

// Gives each test its own temporary directory, since the framework builds a new fixture object per
// test; the directory is removed together with that object.
class PointFiles : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Returns the full path, for tests that hand a reader the file and not its directory.
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QLatin1String(name));
        WriteFile(path, bytes);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(PointFiles, BoundaryLinesJoinTheirPointsInDrawingOrder)
{
    Write("RegionIV.txt", NumberedPoints(58));
    std::vector<GeoPolyline> lines;
    ASSERT_TRUE(ReadRegionIV(lines, dir_.path()));
    ASSERT_EQ(lines.size(), size_t(kRegionLineCount));
    // Line indices count from 0 but point numbers from 1. The orders are not always ascending, as
    // in 21, 17, 16, so a reader that sorted the points would fail.
    const struct {
        int line;
        std::vector<int> points;
    } cases[] = {{0, {32, 33}},      {3, {20, 22, 23, 25}}, {4, {21, 17, 16}},
                 {10, {6, 1, 3}},    {12, {14, 15}},        {13, {34, 35}},
                 {17, {44, 42, 43}}, {19, {47, 45}},        {24, {57, 58}}};
    for (const auto& c : cases)
        EXPECT_EQ(PointNumbers(lines[c.line]), c.points) << "line " << c.line;
}

TEST_F(PointFiles, SeaRoutesJoinTheirPointsInDrawingOrder)
{
    // The route reader gets the path of the file here and the directory in other tests; both must
    // work.
    const QString path = Write("SeewegN.txt", NumberedPoints(71));
    std::vector<GeoPolyline> routes;
    ASSERT_TRUE(ReadSeaRoutes(routes, path));
    ASSERT_EQ(routes.size(), size_t(kSeaRouteCount));
    const struct {
        int route;
        std::vector<int> points;
    } cases[] = {{0, {2, 3, 4, 5, 6}},          {1, {13, 12, 11, 10, 9, 8, 7}},
                 {7, {30, 29, 28, 27, 26, 25}}, {12, {48, 46, 44, 41}},
                 {15, {60, 59, 58, 57, 56}},    {18, {61, 70, 71}}};
    for (const auto& c : cases)
        EXPECT_EQ(PointNumbers(routes[c.route]), c.points) << "route " << c.route;
}

TEST_F(PointFiles, PointsBeyondThoseReadAreLeftOut)
{
    // 22 points: line 3 (20,22,23,25) keeps its first two, line 0 (32,33) has none.
    Write("RegionIV.txt", NumberedPoints(22));
    std::vector<GeoPolyline> lines;
    ASSERT_TRUE(ReadRegionIV(lines, dir_.path()));
    ASSERT_EQ(lines.size(), size_t(kRegionLineCount));
    EXPECT_EQ(PointNumbers(lines[3]), std::vector<int>({20, 22}));
    EXPECT_TRUE(lines[0].empty());
    EXPECT_EQ(PointNumbers(lines[10]), std::vector<int>({6, 1, 3}));

    // Reading stops at a line without a point; blank lines and carriage returns do not count.
    QByteArray routes = NumberedPoints(9).replace("\n", "\r\n") + "\n  \n";
    // The second field is no number, so reading ends after nine points although 71 good ones
    // follow. Route 1 runs from 13 down to 7 and keeps only 9, 8 and 7.
    routes += "10 x\n" + NumberedPoints(71);
    Write("SeewegN.txt", routes);
    std::vector<GeoPolyline> seaRoutes;
    ASSERT_TRUE(ReadSeaRoutes(seaRoutes, dir_.path()));
    EXPECT_EQ(PointNumbers(seaRoutes[1]), std::vector<int>({9, 8, 7}));
    EXPECT_EQ(PointNumbers(seaRoutes[0]), std::vector<int>({2, 3, 4, 5, 6}));
    EXPECT_TRUE(seaRoutes[2].empty());
}

TEST_F(PointFiles, MissingFileBuildsNoLines)
{
    // The lists start out filled to show that a failed read empties them, unlike the harbour list,
    // which is left alone.
    std::vector<GeoPolyline> lines(3, GeoPolyline{{1.0, 2.0}});
    EXPECT_FALSE(ReadRegionIV(lines, dir_.path()));
    EXPECT_TRUE(lines.empty());
    std::vector<GeoPolyline> routes(3, GeoPolyline{{1.0, 2.0}});
    EXPECT_FALSE(ReadSeaRoutes(routes, dir_.filePath("SeewegN.txt")));
    EXPECT_TRUE(routes.empty());
}

TEST(SeaAreas, FillSeaAreasTakesTheBuiltInTableAndEmptiesTheTexts)
{
    TRegion4 areas;
    // Old texts are put in first, since empty ones would prove nothing about the clearing.
    areas.TextA.fill("old");
    areas.TextB.fill("old");
    FillSeaAreas(areas);

    const struct {
        int index;
        double top, left, bottom, right;
        const char* code;
        const char* name;
    } cases[] = {
        {0, 5035, -350, 4975, -260, "A6", "english channel west"},
        {2, 5410, 0, 5350, 226, "N11", "southwestern northsea"},
        {11, 5590, 430, 5490, 590, "N10", "german bight"},
        {14, 5588, 1020, 5552, 1090, "12", "belts and sound"},
        {21, 6045, 1880, 6020, 2056, "4", "sea of aaland"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(areas.Top[c.index], c.top) << c.index;
        EXPECT_EQ(areas.Left[c.index], c.left) << c.index;
        EXPECT_EQ(areas.Bottom[c.index], c.bottom) << c.index;
        EXPECT_EQ(areas.Right[c.index], c.right) << c.index;
        EXPECT_EQ(areas.Code[c.index], c.code) << c.index;
        EXPECT_EQ(areas.AreaName[c.index], c.name) << c.index;
    }
    // Every label box has its corner north-west of its centre, inside the chart's sea areas.
    for (int i = 0; i < kSeaAreaCount; ++i) {
        EXPECT_GT(areas.Top[i], areas.Bottom[i]) << i;
        EXPECT_LT(areas.Left[i], areas.Right[i]) << i;
        EXPECT_TRUE(areas.Bottom[i] >= 4800 && areas.Top[i] <= 6200) << i;
        EXPECT_FALSE(areas.AreaName[i].isEmpty()) << i;
        EXPECT_TRUE(areas.TextA[i].isEmpty()) << i;
        EXPECT_TRUE(areas.TextB[i].isEmpty()) << i;
    }
}

TEST(ShippedPlaceFiles, HarboursLieOnTheCoastsOfTheChartedSeas)
{
    // The boxes are rough and overlap; a harbour has to lie in at least one. Kiel, at 54.32 and
    // 10.13, is just east of the first box but inside the Baltic one. Swapped coordinates or a
    // lost sign would put many places outside them all.
    struct Box {
        const char* sea;
        double latMin, latMax, lonMin, lonMax;
        bool Holds(const TStadt& p) const
        {
            return p.Lat >= latMin && p.Lat <= latMax && p.Lon >= lonMin && p.Lon <= lonMax;
        }
    };
    const Box seas[] = {
        {"North Sea", 50.9, 61.0, -4.5, 10.1},
        {"English Channel", 48.3, 51.2, -5.8, 2.0},
        {"Bay of Biscay", 43.2, 48.0, -6.0, -0.3},
        {"Skagerrak, Kattegat and Baltic", 53.3, 61.0, 6.5, 30.5},
        {"Mediterranean", 30.0, 46.0, -5.6, 36.5},
    };
    TStadtList list;
    ASSERT_FALSE(ReadHarbourList(list, ResourcePath("Haefen.txt")));
    // A lower bound and not an exact count, so harbours can be added without changing the test.
    EXPECT_GE(list.Count(), 150);
    int capitals = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TStadt& p = *list.Get(i);
        const bool charted = std::any_of(std::begin(seas), std::end(seas),
                                         [&](const Box& box) { return box.Holds(p); });
        EXPECT_TRUE(charted) << p.Name.toStdString() << " " << p.Lat << " " << p.Lon;
        // One blank before the name, nothing after it.
        EXPECT_TRUE(p.Name.startsWith(u' ') && p.Name.size() > 1 && p.Name[1] != u' ')
            << p.Name.toStdString();
        // Trimming and putting one blank back must reproduce the name, which rules out trailing
        // white space.
        EXPECT_EQ(p.Name, p.Name.trimmed().prepend(u' ')) << p.Name.toStdString();
        capitals += p.Capitals ? 1 : 0;
    }
    // More than 20 names of each kind are required, so a flag that is stuck at one value fails.
    EXPECT_GT(capitals, 20);
    EXPECT_LT(capitals, list.Count() - 20);
    // The search needs the leading blank, because the reader keeps it as part of the name.
    const TStadt* kiel = FindPlace(list, [](const TStadt& p) { return p.Name == " KIEL"; });
    ASSERT_NE(kiel, nullptr);
    EXPECT_TRUE(kiel->Capitals);
    EXPECT_NEAR(kiel->Lat, 54.32, 0.02);
    EXPECT_NEAR(kiel->Lon, 10.13, 0.02);
}

TEST(ShippedPlaceFiles, BoundaryLinesUseTheShippedPoints)
{
    const std::vector<GeoPoint> raw = RawPoints(ResourcePath("RegionIV.txt"));
    ASSERT_EQ(raw.size(), 58u);
    std::vector<GeoPolyline> lines;
    ASSERT_TRUE(ReadRegionIV(lines, QStringLiteral(MAREVA_SOURCE_DIR "/resources")));
    ASSERT_EQ(lines.size(), size_t(kRegionLineCount));
    EXPECT_EQ(lines[4], GeoPolyline({raw[20], raw[16], raw[15]}));
    EXPECT_EQ(lines[17], GeoPolyline({raw[43], raw[41], raw[42]}));
    EXPECT_EQ(lines[24], GeoPolyline({raw[56], raw[57]}));
    for (int k = 0; k < kRegionLineCount; ++k) {
        // Two points are the least that make a line; fewer would mean that a line refers to points
        // the file does not hold.
        EXPECT_GE(lines[k].size(), 2u) << k;
        for (const GeoPoint& p : lines[k]) {
            EXPECT_TRUE(p.Lat > 48.0 && p.Lat < 62.0) << k;
            // The North Sea lines end at the Skagerrak, the Baltic lines begin there.
            if (k < kFirstBalticRegionLine)
                EXPECT_TRUE(p.Lon > -6.0 && p.Lon < 9.0) << k;
            else
                EXPECT_TRUE(p.Lon > 7.0 && p.Lon < 24.0) << k;
        }
    }
}

TEST(ShippedPlaceFiles, SeaRoutesUseTheShippedPoints)
{
    // As with the boundary lines, indices are one below the point numbers: route 1 runs from point
    // 13 to point 7, so from raw[12] to raw[6].
    const std::vector<GeoPoint> raw = RawPoints(ResourcePath("SeewegN.txt"));
    ASSERT_EQ(raw.size(), 71u);
    std::vector<GeoPolyline> routes;
    ASSERT_TRUE(ReadSeaRoutes(routes, QStringLiteral(MAREVA_SOURCE_DIR "/resources")));
    ASSERT_EQ(routes.size(), size_t(kSeaRouteCount));
    EXPECT_EQ(routes[1], GeoPolyline({raw[12], raw[11], raw[10], raw[9], raw[8], raw[7], raw[6]}));
    EXPECT_EQ(routes[18], GeoPolyline({raw[60], raw[69], raw[70]}));
    for (int k = 0; k < kSeaRouteCount; ++k) {
        EXPECT_GE(routes[k].size(), 2u) << k;
        for (const GeoPoint& p : routes[k])
            EXPECT_TRUE(p.Lat > 48.0 && p.Lat < 61.0 && p.Lon > -6.0 && p.Lon < 30.0) << k;
    }
}
