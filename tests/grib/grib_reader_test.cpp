/*
 * Encodes small GRIB fields from known functions of latitude and longitude, reads them back
 * through GribFileReader and compares values, positions, names, levels, units and times with what
 * went in. Most tests write a file into the fixture's temporary directory and pass it to
 * ReadFirst, which takes the first field and then runs through the rest, so the status covers the
 * whole file. Tests that need more than the first field drive the reader themselves: Next selects
 * a field, and Decode, Coordinates or ReadUnits then work on that field. The refusal tests use
 * damaged, foreign or special files and check the status, and for a file that is there also the
 * message text. The last test needs no reader and compares the bytes ParameterBytesOf returns.
 */
#include "grib/grib_reader.h"
#include "grib/grib_messages.h"
#include "grib_grid_fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <eccodes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <sys/stat.h>

namespace {

// A value that tells every node apart.
double Marked(double lat, double lon)
{
    // Node (50.5, 5) gives 5055. A row of 0.5 degrees moves the value by 50 and a column of 1
    // degree by 1, so a tolerance of 0.5 still separates neighbouring nodes after lossy packing.
    return lat * 100.0 + lon;
}

// What is left of a file once its reader is gone. The three vectors run in parallel: index k is
// the same node in each. They stay empty when the file yields no first field.
struct ReadField {
    GribReadStatus status = GribReadStatus::Ok;
    QString message;
    GribMessageInfo info;
    std::vector<double> values, lats, lons;
    int fields = 0;
};

// The results of ReadGrid, Decode and Coordinates are not checked here, so a test has to look at
// the status and the vector sizes before it indexes into them.
ReadField ReadFirst(const QString& path)
{
    ReadField read;
    GribFileReader reader(path);
    if (reader.Next(read.info)) {
        reader.ReadGrid(read.info);
        reader.Decode(read.values);
        reader.Coordinates(read.lats, read.lons);
    }
    // A second info keeps the first field's data in read.info from being overwritten. The loop
    // goes on until Next returns false, because a fault in a later message shows only when that
    // message is reached. If the very first Next failed, it is called once more here, and the
    // refusal tests rely on the status still naming that failure.
    GribMessageInfo more;
    while (reader.Next(more)) {
    }
    read.status = reader.status();
    read.message = reader.message().In(Language::English);
    read.fields = reader.FieldsRead();
    return read;
}

class GribReader : public ::testing::Test {
protected:
    // Calling it twice with the same name replaces the earlier file, so a test that needs two
    // files at once must name them. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value; a failed write is recorded and the path still returned.
    QString Write(const std::vector<GribFieldToWrite>& fields, const QString& name = "f.grib")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteGrib(path, fields));
        return path;
    }
    QTemporaryDir dir;
};

// With jConsecutive the nodes run along a column before the next column starts, otherwise along a
// row.
struct ScanCase {
    int edition;
    bool iNegative, jPositive, jConsecutive;
};

class GribScanning : public GribReader, public ::testing::WithParamInterface<ScanCase> {};

}  // namespace

// Whatever the order the nodes are sent in, each value comes with the position of its node.
TEST_P(GribScanning, EachValueComesWithItsNodesPosition)
{
    const ScanCase c = GetParam();
    // Nodes 50..51 N (3 rows of 0.5), 4..7 E (4 columns of 1); the first node is the corner the
    // scanning starts from.
    const double latFirst = c.jPositive ? 50.0 : 51.0;
    // MakeField steps from this corner in the direction the flags give. For south first and column
    // by column, k = 4 is column 4 / 3 = 1 and row 4 % 3 = 1, so node (50.5, 5) with value 5055.
    // Read row by row, the same index would be (50.5, 4) with 5054, which the tolerance below
    // rejects.
    const double lonFirst = c.iNegative ? 7.0 : 4.0;
    const QString path = Write({MakeField("2t", latFirst, lonFirst, 0.5, 1.0, 4, 3, Marked, 0,
                                          c.edition, c.iNegative, c.jPositive, c.jConsecutive)});
    const ReadField read = ReadFirst(path);
    ASSERT_EQ(read.status, GribReadStatus::Ok) << read.message.toStdString();
    EXPECT_EQ(read.info.nodeCount, 12);
    EXPECT_EQ(read.info.gridType, "regular_ll");
    // The spacing expected is the 1 degree between columns, not the 0.5 between rows.
    EXPECT_NEAR(read.info.spacing, 1.0, 1e-6);
    ASSERT_EQ(read.values.size(), 12u);
    ASSERT_EQ(read.lats.size(), 12u);
    // Matching values alone would not show that a node came twice and another not at all; 12
    // distinct pairs do. Pairs sort by latitude, then longitude, so the first is the south-west
    // corner and the last the north-east one. Both are compared exactly, without a tolerance.
    std::set<std::pair<double, double>> nodes;
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(read.values[k], Marked(read.lats[k], read.lons[k]), 0.5) << k;
        nodes.emplace(read.lats[k], read.lons[k]);
    }
    EXPECT_EQ(nodes.size(), 12u);
    EXPECT_EQ(*nodes.begin(), std::make_pair(50.0, 4.0));
    EXPECT_EQ(*nodes.rbegin(), std::make_pair(51.0, 7.0));
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, GribScanning,
    ::testing::Values(ScanCase{2, false, false, false}, ScanCase{2, true, false, false},
                      ScanCase{2, false, true, false}, ScanCase{2, true, true, false},
                      ScanCase{2, false, false, true}, ScanCase{2, true, true, true},
                      ScanCase{1, false, false, false}, ScanCase{1, true, true, false},
                      ScanCase{1, false, true, true}),
    [](const ::testing::TestParamInfo<ScanCase>& scan) {
        const ScanCase& c = scan.param;
        // The test framework needs a unique name of letters, digits and underscores for each case.
        // Only departures from west first, north first and row by row are named: {1, true, true,
        // false} becomes Edition1_EastFirst_SouthFirst.
        return "Edition" + std::to_string(c.edition) + (c.iNegative ? "_EastFirst" : "") +
               (c.jPositive ? "_SouthFirst" : "") + (c.jConsecutive ? "_ColumnByColumn" : "");
    });

// Longitudes come in -180..180 whether the file gives them as 0..360 or signed.
TEST_F(GribReader, LongitudesComeInOneForm)
{
    for (int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        // 21 columns from 170 E reach 190, across the date line. Index 15 of the first row is 185,
        // which has to come out as -175.
        const QString path = Write({MakeField(
            "msl", 10.0, 170.0, 1.0, 1.0, 21, 3, [](double, double lon) { return lon; }, 0,
            edition)});
        const ReadField read = ReadFirst(path);
        ASSERT_EQ(read.status, GribReadStatus::Ok) << read.message.toStdString();
        ASSERT_EQ(read.lons.size(), 63u);
        for (double lon : read.lons)
            EXPECT_TRUE(lon >= -180.0 && lon <= 180.0) << lon;
        EXPECT_NEAR(read.lons[0], 170.0, 1e-6);
        EXPECT_NEAR(read.lons[15], -175.0, 1e-6);
    }
}

// Centres pack fields together: the 10 m u and v of a wind in one GRIB 2 message. Each is read.
TEST_F(GribReader, ReadsEveryFieldOfAMessageThatPacksSeveral)
{
    const GridKeys grid{"regular_ll_sfc_grib2",
                        {},
                        {{"latitudeOfFirstGridPointInDegrees", 56.0},
                         {"longitudeOfFirstGridPointInDegrees", 3.0},
                         {"latitudeOfLastGridPointInDegrees", 54.0},
                         {"longitudeOfLastGridPointInDegrees", 7.0},
                         {"iDirectionIncrementInDegrees", 1.0},
                         {"jDirectionIncrementInDegrees", 1.0}},
                        {{"Ni", 5}, {"Nj", 3}}};
    const QByteArray message = EncodeFieldsInOneMessage(
        grid, {{"10u", 6, kRun, [](double lat, double) { return lat - 50.0; }, {}},
               {"10v", 6, kRun, [](double, double lon) { return -lon; }, {}},
               {"msl", 6, kRun, [](double lat, double) { return 100000.0 + lat; }, {}}});
    // One start mark and one end mark show that the three fields really share a message; three
    // separate messages would pass the loop below without testing the unpacking.
    ASSERT_EQ(message.count("GRIB"), 1);
    ASSERT_EQ(message.count("7777"), 1);
    const QString path = dir.filePath("packed.grib2");
    ASSERT_TRUE(WriteBytes(path, message));

    GribFileReader reader(path);
    GribMessageInfo info;
    std::vector<double> values, lats, lons;
    QStringList names;
    // Decode and Coordinates refer to the field Next moved to last, so both are called before the
    // next round.
    while (reader.Next(info)) {
        names << info.shortName;
        ASSERT_TRUE(reader.Decode(values));
        ASSERT_TRUE(reader.Coordinates(lats, lons));
        ASSERT_EQ(values.size(), 15u);
        // Index 7 is the middle of the 15 nodes, (55, 5), whether they run by rows or by columns.
        // It expects 5 for 10u, -5 for 10v and 100055 for msl, so values taken from a neighbouring
        // field would stand out.
        const double expected = info.shortName == "10u"   ? lats[7] - 50.0
                                : info.shortName == "10v" ? -lons[7]
                                                          : 100000.0 + lats[7];
        EXPECT_NEAR(values[7], expected, 0.01) << info.shortName.toStdString();
    }
    // Next returns false both at the end of the file and on an error; only the status tells them
    // apart.
    EXPECT_EQ(reader.status(), GribReadStatus::Ok);
    EXPECT_EQ(names, QStringList({"10u", "10v", "msl"}));
}

// A parameter's level as both editions code it: cloud by layer, wind at 10 m.
TEST_F(GribReader, TellsTheLevelOfAField)
{
    // The levelKeys are set in addition to the short name; where they are empty, the level is the
    // one that comes with the name and the sample.
    struct Case {
        const char* what;
        int edition;
        const char* shortName;
        std::vector<std::pair<std::string, long>> levelKeys;
        GribLevel level;
    };
    // Cloud of the boundary layer must come out as Other, so that it is not taken for low cloud.
    // The edition 1 temperature comes as Surface with value 0, so code that picks a temperature
    // cannot rely on a height above ground.
    const Case cases[] = {
        {"total cloud, whole atmosphere", 2, "tcc", {}, {GribLevelKind::EntireAtmosphere, 0}},
        {"total cloud, atmosphere as one layer",
         2,
         "tcc",
         {{"typeOfFirstFixedSurface", 10}, {"typeOfSecondFixedSurface", 255}},
         {GribLevelKind::EntireAtmosphere, 0}},
        {"cloud of the low layer",
         2,
         "tcc",
         {{"typeOfFirstFixedSurface", 214}, {"typeOfSecondFixedSurface", 255}},
         {GribLevelKind::LowCloudLayer, 0}},
        {"cloud of the boundary layer",
         2,
         "tcc",
         {{"typeOfFirstFixedSurface", 211}, {"typeOfSecondFixedSurface", 255}},
         {GribLevelKind::Other, 0}},
        {"wind at 10 m", 2, "10u", {}, {GribLevelKind::HeightAboveGround, 10}},
        {"pressure at sea level", 2, "msl", {}, {GribLevelKind::MeanSea, 0}},
        {"ECMWF's GRIB 1 temperature", 1, "2t", {}, {GribLevelKind::Surface, 0}},
        {"cloud of the middle layer, GRIB 1",
         1,
         "tcc",
         {{"indicatorOfTypeOfLevel", 224}},
         {GribLevelKind::MiddleCloudLayer, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridKeys grid;
        grid.sample = c.edition == 1 ? "regular_ll_sfc_grib1" : "regular_ll_sfc_grib2";
        // Each case overwrites the same file; WriteBytes truncates it, so nothing of the previous
        // case remains.
        const QString path = dir.filePath("level.grib");
        ASSERT_TRUE(WriteBytes(
            path, EncodeOnGrid(grid, {c.shortName, 0, kRun, [](double, double) { return 50.0; },
                                      c.levelKeys})));
        const ReadField read = ReadFirst(path);
        ASSERT_EQ(read.status, GribReadStatus::Ok) << read.message.toStdString();
        EXPECT_EQ(read.info.level, c.level)
            << int(read.info.level.kind) << " " << read.info.level.value;
    }
}

// A NaN given to the encoder has to come back as NaN in its own place: the field keeps all 6
// values, and the missing column does not shift the others.
TEST_F(GribReader, BitmapNodesAreMissing)
{
    // The limit lies halfway between the columns at 5 and 6 E, so a rounding error in a longitude
    // cannot move a node to the other side.
    auto landToTheEast = [](double lat, double lon) {
        return lon > 5.5 ? std::nan("") : lat + lon;
    };
    const QString path = Write({MakeField("swh", 55.0, 4.0, 1.0, 1.0, 3, 2, landToTheEast)});
    const ReadField read = ReadFirst(path);
    ASSERT_EQ(read.status, GribReadStatus::Ok);
    ASSERT_EQ(read.values.size(), 6u);
    ASSERT_EQ(read.lons.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        if (read.lons[k] > 5.5)
            EXPECT_TRUE(std::isnan(read.values[k])) << k;
        else
            EXPECT_NEAR(read.values[k], read.lats[k] + read.lons[k], 1e-3) << k;
    }
}

TEST_F(GribReader, EditionsOneAndTwoGiveTheSameField)
{
    auto smooth = [](double lat, double lon) { return 100000.0 + 50.0 * lat - 30.0 * lon; };
    const ReadField one =
        ReadFirst(Write({MakeField("msl", 60, -5, 0.25, 0.25, 9, 7, smooth, 6, 1)}, "one.grb"));
    const ReadField two =
        ReadFirst(Write({MakeField("msl", 60, -5, 0.25, 0.25, 9, 7, smooth, 6, 2)}, "two.grb2"));
    ASSERT_EQ(one.status, GribReadStatus::Ok);
    ASSERT_EQ(two.status, GribReadStatus::Ok);
    EXPECT_EQ(one.info.edition, 1);
    EXPECT_EQ(two.info.edition, 2);
    EXPECT_EQ(one.info.shortName, "msl");
    EXPECT_EQ(two.info.shortName, "msl");
    EXPECT_EQ(one.info.valid, kRun.addSecs(6 * 3600));
    EXPECT_EQ(two.info.valid, kRun.addSecs(6 * 3600));
    EXPECT_EQ(one.info.nodeCount, two.info.nodeCount);
    ASSERT_EQ(one.values.size(), two.values.size());
    for (size_t k = 0; k < one.values.size(); ++k) {
        EXPECT_NEAR(one.values[k], two.values[k], 0.2);
        EXPECT_NEAR(one.lons[k], two.lons[k], 1e-6);
        // Agreement between the editions would not reveal an error common to both, so the second
        // is also held against the function itself.
        EXPECT_NEAR(two.values[k], smooth(two.lats[k], two.lons[k]), 0.2);
    }
}

TEST_F(GribReader, RefusesWhatItCannotRead)
{
    const QByteArray good =
        Encode(MakeField("2t", 55, 5, 1, 1, 20, 20, [](double a, double b) { return a * b; }));

    struct Case {
        const char* what;
        QByteArray bytes;
        GribReadStatus status;
        const char* named;  // in the message
    };
    // The cut case puts a whole message before the half one. The first field reads well, and the
    // fault appears only when ReadFirst goes on to the second.
    const Case cases[] = {
        {"cut in the middle", good + good.left(good.size() / 2), GribReadStatus::CutShort,
         "cut short"},
        {"text", QByteArray("Wind 5 Bft from the west\nsea 1 m\n"), GribReadStatus::NotGrib,
         "not a GRIB file"},
        {"empty", QByteArray(), GribReadStatus::NotGrib, "not a GRIB file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("forecast.grb");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        const ReadField read = ReadFirst(path);
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.message.contains(QLatin1String(c.named))) << read.message.toStdString();
        EXPECT_TRUE(read.message.contains(path)) << read.message.toStdString();
    }
    // A path with no file behind it is Unreadable, which keeps it apart from an empty file, which
    // is NotGrib.
    const ReadField missing = ReadFirst(dir.filePath("none.grb"));
    EXPECT_EQ(missing.status, GribReadStatus::Unreadable);
}

TEST_F(GribReader, RefusesAMessageWithoutAPossibleDate)
{
    const QByteArray good =
        Encode(MakeField("2t", 55, 5, 1, 1, 20, 20, [](double a, double b) { return a * b; }));
    // Section 1 of GRIB 2 follows the 16 bytes of section 0; its octets 15 and 17 hold the
    // run's month and hour.
    struct Case {
        const char* what;
        // Byte offset from the start of the message. Octets count from 1, so octet 15 of section 1
        // is at 16 + 14 = 30 and octet 17 at 16 + 16 = 32.
        int index;
        char before;  // the run's: 2026-12-16 00 UTC
        char value;
    };
    for (const Case& c : {Case{"month 13", 16 + 14, 12, 13}, Case{"hour 99", 16 + 16, 0, 99}}) {
        SCOPED_TRACE(c.what);
        // Makes sure the offset hits the intended byte before it is changed; if the encoder laid
        // the message out otherwise, the test would damage something else.
        ASSERT_EQ(good[c.index], c.before);
        QByteArray bytes = good;
        bytes[c.index] = c.value;
        const QString path = dir.filePath("forecast.grb");
        // The unchanged message comes first, so the refusal must come from the second one. That
        // message has its full length, and its status is Truncated, not the CutShort of a file
        // that ends too early.
        ASSERT_TRUE(WriteBytes(path, good + bytes));
        const ReadField read = ReadFirst(path);
        EXPECT_EQ(read.status, GribReadStatus::Truncated);
        EXPECT_TRUE(read.message.contains(QLatin1String("no possible date")))
            << read.message.toStdString();
    }
}

TEST_F(GribReader, RefusesWhatIsNoRegularFile)
{
    // Neither may hold the import: the pipe has no writer, the device never ends.
    const QString pipe = dir.filePath("pipe.grb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath("zero.grb");
    // The link has an ordinary file name, so the kind of file must be judged by the link's target.
    // Opening a pipe for reading waits for a writer, so a reader that lost this check could hang
    // here instead of failing.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& path : {pipe, device, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const ReadField read = ReadFirst(path);
        EXPECT_EQ(read.status, GribReadStatus::Unreadable);
        EXPECT_TRUE(read.message.contains(path)) << read.message.toStdString();
    }
}

// A grid of NCEP's, which sends cloud by layer, whose fields are accumulated from the run's
// start when `accumulated`.
GridKeys Accumulated(bool accumulated)
{
    GridKeys grid;
    grid.strings = {{"centre", "kwbc"}};
    if (accumulated)
        grid.longs = {{"productDefinitionTemplateNumber", 8}};
    return grid;
}

// The name, level and units of a parameter are kept by the bytes that name it; every field of a
// run still gets its own, whatever came before it.
TEST_F(GribReader, EveryFieldOfARunKeepsItsOwnNameLevelAndUnits)
{
    // The two tcc rows share their short name and differ only in the surface, so a name kept
    // without its level would give the second the first one's layer.
    struct Expected {
        const char* shortName;
        long surface;  // 0: the parameter's own
        GribLevelKind level;
        const char* units;
    };
    const Expected fields[] = {
        {"tcc", 214, GribLevelKind::LowCloudLayer, "%"},
        {"tcc", 224, GribLevelKind::MiddleCloudLayer, "%"},
        {"10u", 0, GribLevelKind::HeightAboveGround, "m s**-1"},
        {"2t", 0, GribLevelKind::HeightAboveGround, "K"},
        {"tp", 1, GribLevelKind::Surface, "kg m**-2"},
    };
    QByteArray bytes;
    // Writes the five fields at three steps, 15 messages in all. The last step also belongs to a
    // run one day later, so both times vary while the parameters repeat.
    for (long step : {0L, 3L, 6L})
        for (const Expected& f : fields) {
            OnGrid field{f.shortName,
                         step,
                         kRun.addDays(step == 6 ? 1 : 0),
                         [](double, double) { return 1.0; },
                         {}};
            if (f.surface != 0)
                field.longs = {{"typeOfFirstFixedSurface", f.surface},
                               {"typeOfSecondFixedSurface", 255}};
            bytes += EncodeOnGrid(Accumulated(f.shortName == std::string("tp")), field);
        }
    const QString path = dir.filePath("run.grib2");
    ASSERT_TRUE(WriteBytes(path, bytes));
    GribFileReader reader(path);
    GribMessageInfo info;
    for (int k = 0; k < 15; ++k) {
        // Fields come back in the order written: k = 7 is the third field, 10u, at the second
        // step. From k = 5 on, each parameter has been met before.
        const Expected& f = fields[k % 5];
        SCOPED_TRACE(k);
        ASSERT_TRUE(reader.Next(info)) << reader.message().In(Language::English).toStdString();
        // The same info is used for every field, so units left over from the previous one, such as
        // % before the wind's m s**-1, would show up here.
        reader.ReadUnits(info);
        EXPECT_EQ(info.shortName, f.shortName);
        EXPECT_EQ(info.level.kind, f.level);
        EXPECT_EQ(info.units, f.units);
    }
    EXPECT_FALSE(reader.Next(info));
    EXPECT_EQ(reader.status(), GribReadStatus::Ok);
}

// The bytes that name a parameter leave out the run's and the step's times, and nothing else: a
// field of another parameter, level or range of accumulation is named anew.
TEST(GribParameterBytes, StandForOneParameterAndLevelAtEveryStep)
{
    // A surface of 0 leaves the level that comes with the short name.
    auto bytesOf = [](const char* shortName, long step, QDateTime run, long surface = 0) {
        OnGrid field{shortName, step, run, [](double, double) { return 1.0; }, {}};
        if (surface != 0)
            field.longs = {{"typeOfFirstFixedSurface", surface}, {"typeOfSecondFixedSurface", 255}};
        return ParameterBytesOf(EncodeOnGrid(Accumulated(shortName == std::string("tp")), field));
    };
    const QByteArray wind = bytesOf("10u", 0, kRun);
    // Two empty results would be equal, and the comparisons that follow would then prove nothing.
    ASSERT_FALSE(wind.isEmpty());
    EXPECT_EQ(bytesOf("10u", 12, kRun), wind);
    EXPECT_EQ(bytesOf("10u", 6, kRun.addDays(1).addSecs(6 * 3600)), wind);
    EXPECT_NE(bytesOf("10v", 0, kRun), wind);
    EXPECT_NE(bytesOf("tcc", 0, kRun, 214), bytesOf("tcc", 0, kRun, 224));
    // Rain accumulated from the start: its product template holds the end of the range.
    const QByteArray rain = bytesOf("tp", 6, kRun);
    ASSERT_FALSE(rain.isEmpty());
    EXPECT_EQ(rain, bytesOf("tp", 6, kRun.addDays(2)));
    EXPECT_NE(rain, bytesOf("tp", 12, kRun));  // 12 hours of rain, not 6
    GridKeys edition1;
    edition1.sample = "regular_ll_sfc_grib1";
    // Edition 1 messages give no such bytes. An empty result therefore cannot tell one parameter
    // from another.
    EXPECT_TRUE(ParameterBytesOf(EncodeOnGrid(edition1, {"msl", 0, kRun, Marked, {}})).isEmpty());
}
