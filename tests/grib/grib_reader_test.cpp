#include "grib/grib_reader.h"
#include "grib_test_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <eccodes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <sys/stat.h>

namespace {

// A value that tells every node apart.
double Marked(double lat, double lon)
{
    return lat * 100.0 + lon;
}

struct ReadField {
    GribReadStatus status = GribReadStatus::Ok;
    QString message;
    GribMessageInfo info;
    std::vector<float> values;
    int messages = 0;
};

ReadField ReadFirst(const QString& path)
{
    ReadField read;
    GribFileReader reader(path);
    if (reader.Next(read.info))
        reader.Decode(read.values);
    GribMessageInfo more;
    while (reader.Next(more)) {
    }
    read.status = reader.status();
    read.message = reader.message().In(Language::English);
    read.messages = reader.MessagesRead();
    return read;
}

class GribReader : public ::testing::Test {
protected:
    QString Write(const std::vector<GribFieldToWrite>& fields, const QString& name = "f.grib")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteGrib(path, fields));
        return path;
    }
    QTemporaryDir dir;
};

struct ScanCase {
    int edition;
    bool iNegative, jPositive, jConsecutive;
};

class GribScanning : public GribReader, public ::testing::WithParamInterface<ScanCase> {};

}  // namespace

// Whatever the order the nodes are sent in, the values come out south to north, west to east.
TEST_P(GribScanning, ValuesComeOutSouthToNorthWestToEast)
{
    const ScanCase c = GetParam();
    // Nodes 50..51 N (3 rows of 0.5), 4..7 E (4 columns of 1); the first node is the corner the
    // scanning starts from.
    const double latFirst = c.jPositive ? 50.0 : 51.0;
    const double lonFirst = c.iNegative ? 7.0 : 4.0;
    const QString path = Write({MakeField("2t", latFirst, lonFirst, 0.5, 1.0, 4, 3, Marked, 0,
                                          c.edition, c.iNegative, c.jPositive, c.jConsecutive)});
    const ReadField read = ReadFirst(path);
    ASSERT_EQ(read.status, GribReadStatus::Ok) << read.message.toStdString();
    const GribGrid& g = read.info.grid;
    EXPECT_EQ(g.ni, 4);
    EXPECT_EQ(g.nj, 3);
    EXPECT_DOUBLE_EQ(g.south, 50.0);
    EXPECT_NEAR(g.west, 4.0, 1e-6);
    EXPECT_NEAR(g.dLat, 0.5, 1e-6);
    EXPECT_NEAR(g.dLon, 1.0, 1e-6);
    ASSERT_EQ(read.values.size(), 12u);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(read.values[size_t(j * 4 + i)], Marked(50.0 + 0.5 * j, 4.0 + i), 0.5)
                << "row " << j << " column " << i;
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
        return "Edition" + std::to_string(c.edition) + (c.iNegative ? "_EastFirst" : "") +
               (c.jPositive ? "_SouthFirst" : "") + (c.jConsecutive ? "_ColumnByColumn" : "");
    });

// Grids given in 0..360 and in -180..180, windows across 0 and across 180 degrees: the node
// nearest a position in either form holds the value of that position.
TEST_F(GribReader, FindsNodesWhateverTheLongitudeForm)
{
    struct Case {
        const char* what;
        int edition;
        double lonFirst;
        int ni;
        std::vector<double> probes;  // longitudes in -180..180 inside the window
    };
    const Case cases[] = {
        {"across 0, 0..360", 2, 350.0, 21, {-10.0, -0.5, 0.0, 3.0, 10.0}},
        {"across 0, signed", 1, -10.0, 21, {-10.0, -0.5, 0.0, 3.0, 10.0}},
        {"across 180", 2, 170.0, 21, {170.0, 179.5, -180.0, 180.0, -175.0, -170.0}},
        {"across 180, signed", 1, 170.0, 21, {175.0, -179.0, -170.0}},
        {"global", 2, 0.0, 360, {-179.0, -1.0, 0.0, 359.0 - 360.0, 179.0}},
    };
    auto value = [](double lat, double lon) {
        double l = std::fmod(lon + 540.0, 360.0) - 180.0;  // -180..180
        if (l <= -179.999)
            l = 180.0;
        return lat * 1000.0 + l;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path =
            Write({MakeField("msl", 10.0, c.lonFirst, 1.0, 1.0, c.ni, 3, value, 0, c.edition)});
        const ReadField read = ReadFirst(path);
        ASSERT_EQ(read.status, GribReadStatus::Ok) << read.message.toStdString();
        for (double lon : c.probes) {
            const long node = read.info.grid.NearestNode(9.0, lon);
            ASSERT_GE(node, 0) << lon;
            EXPECT_NEAR(read.values[size_t(node)], value(9.0, lon), 0.6) << lon;
        }
        // Outside the window (unless the grid goes round the globe) there is no node.
        if (!read.info.grid.wraps) {
            EXPECT_EQ(read.info.grid.NearestNode(9.0, c.lonFirst + 90.0), -1);
        }
        EXPECT_EQ(read.info.grid.NearestNode(20.0, c.lonFirst), -1);
    }
}

TEST_F(GribReader, BitmapNodesAreMissing)
{
    auto landToTheEast = [](double lat, double lon) {
        return lon > 5.5 ? std::nan("") : lat + lon;
    };
    const QString path = Write({MakeField("swh", 55.0, 4.0, 1.0, 1.0, 3, 2, landToTheEast)});
    const ReadField read = ReadFirst(path);
    ASSERT_EQ(read.status, GribReadStatus::Ok);
    ASSERT_EQ(read.values.size(), 6u);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            const float v = read.values[size_t(j * 3 + i)];
            if (i == 2)
                EXPECT_TRUE(std::isnan(v)) << j;
            else
                EXPECT_NEAR(v, 54.0 + j + 4.0 + i, 1e-3);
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
    EXPECT_EQ(one.info.grid.ni, two.info.grid.ni);
    EXPECT_NEAR(one.info.grid.west, two.info.grid.west - 360.0 * (two.info.grid.west > 180), 1e-6);
    ASSERT_EQ(one.values.size(), two.values.size());
    for (size_t k = 0; k < one.values.size(); ++k)
        EXPECT_NEAR(one.values[k], two.values[k], 0.2);
    for (int j = 0; j < 7; ++j)
        EXPECT_NEAR(two.values[size_t(j * 9)], smooth(58.5 + 0.25 * j, -5.0), 0.2);
}

TEST_F(GribReader, RefusesWhatItCannotRead)
{
    // A reduced Gaussian grid from ecCodes' samples.
    codes_handle* h = codes_grib_handle_new_from_samples(nullptr, "reduced_gg_pl_32_grib2");
    ASSERT_NE(h, nullptr);
    const void* message = nullptr;
    size_t size = 0;
    ASSERT_EQ(codes_get_message(h, &message, &size), 0);
    const QByteArray gaussian(static_cast<const char*>(message), qsizetype(size));
    codes_handle_delete(h);
    const QByteArray good =
        Encode(MakeField("2t", 55, 5, 1, 1, 20, 20, [](double a, double b) { return a * b; }));

    struct Case {
        const char* what;
        QByteArray bytes;
        GribReadStatus status;
        const char* named;  // in the message
    };
    const Case cases[] = {
        {"reduced Gaussian", gaussian, GribReadStatus::UnsupportedGrid, "reduced_gg"},
        {"cut in the middle", good + good.left(good.size() / 2), GribReadStatus::Truncated,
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
        int index;
        char before;  // the run's: 2026-12-16 00 UTC
        char value;
    };
    for (const Case& c : {Case{"month 13", 16 + 14, 12, 13}, Case{"hour 99", 16 + 16, 0, 99}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(good[c.index], c.before);
        QByteArray bytes = good;
        bytes[c.index] = c.value;
        const QString path = dir.filePath("forecast.grb");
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
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& path : {pipe, device, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const ReadField read = ReadFirst(path);
        EXPECT_EQ(read.status, GribReadStatus::Unreadable);
        EXPECT_TRUE(read.message.contains(path)) << read.message.toStdString();
    }
}
