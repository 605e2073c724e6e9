/*
 * Starts the built mareva-cli as a separate process with "render map" and judges it from outside,
 * by exit status, error text and the picture file. Each drawing test first writes its own coast
 * and weather files into a temporary directory, passes their paths as options and reads the PNG
 * back to count pixels by colour. A run that fails is expected to end with status 2 and to name
 * its reason on standard error.
 */
#include "data/weather_file_writer.h"
#include "map_file_writer.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Blocks for up to 60 seconds until the program ends. Without an errors pointer the error text is
// dropped.
int Render(const QStringList& args, QString* errors = nullptr)
{
    QProcess process;
    process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"), QStringList{"render"} + args);
    process.waitForFinished(60000);
    if (errors != nullptr)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
}

// A straight coast along 55 N as the map "coast" in the directory.
bool WriteCoast(const QTemporaryDir& dir)
{
    // The points are longitude first: the line runs from 9.2 E to 11.8 E at 55.0 N, inside the
    // area 56,54,9,12 used by the charts.
    return WriteMapFiles(dir.filePath("coast"),
                         EncodeMapFiles({{55, 9, {{9.2, 55.0}, {11.8, 55.0}}}}));
}

// One station at sea south of the coast with a 30 kt westerly (a teal barb).
TStation StationAtSea()
{
    TStation station;
    station.Id = "D1";
    station.Lat = 54.5;
    station.Lon = 10.5;
    // Step 1 falls on 15 Dec 2026 06 UTC, which agrees with the file name 26121506 and with
    // "--step 1" below.
    station.Time.Set(1, QDateTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC));
    station.WindDir.Set(1, 270);
    station.WindSpeed.Set(1, 30);
    return station;
}

}  // namespace

TEST(RenderCommand, DrawsCoastlinesAndStationPlots)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteCoast(dir));
    const TStation station = StationAtSea();
    ASSERT_TRUE(
        WriteFileBytes(dir.filePath("26121506.vhn"), EncodeWeatherFile({&station}, 0, 6, 1)));
    const QString out = dir.filePath("chart.png");
    QString errors;
    // The area is given as north, south, west, east, so the station at 54.5 N 10.5 E lies within
    // it.
    ASSERT_EQ(Render({"map", "--map", dir.filePath("coast"), "--area", "56,54,9,12", "--size",
                      "400x300", "--grid", "10", "--data", dir.filePath("26121506.vhn"), "--step",
                      "1", "--plot", "F", "--out", out},
                     &errors),
              0)
        << errors.toStdString();
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_GT(CountOf(image, Qt::black), 100);           // coast and grid
    EXPECT_GT(CountOf(image, QColor(0, 128, 128)), 10);  // the barb of 30 kt
}

TEST(RenderCommand, RefusesBadOptions)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("x.png");
    // Each row breaks one rule. The maps named here are not created, so the options must be
    // refused before a map is looked for; otherwise the message would be about map files instead
    // of the usage.
    const QStringList bad[] = {
        {"map", "--area", "56,54,9,12", "--out", out},                     // no map
        {"map", "--map", "seemap", "--area", "54,56,9,12", "--out", out},  // south above north
        {"map", "--map", "seemap", "--area", "56,54,9", "--out", out},
        {"map", "--map", "seemap", "--area", "56,54,9,12", "--size", "0x0", "--out", out},
        {"map", "--map", "seemap", "--area", "56,54,9,12", "--step", "49", "--out", out},
        {"map", "--map", "seemap", "--area", "56,54,9,12", "--colour", "red", "--out", out},
        {"globe"},
    };
    for (const QStringList& args : bad) {
        QString errors;
        EXPECT_EQ(Render(args, &errors), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(errors.contains("Usage")) << errors.toStdString();
    }
    // One check after the loop covers the rows, because those that name an output share this path.
    EXPECT_FALSE(QFile::exists(out));
}

TEST(RenderCommand, SaysWhyWhenNothingAskedForCanBeDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteCoast(dir));
    const TStation station = StationAtSea();
    // The station is written twice so that cutting 10 bytes off the end still leaves a whole one
    // to draw.
    const QByteArray file = EncodeWeatherFile({&station, &station}, 0, 6, 1);
    ASSERT_TRUE(WriteFileBytes(dir.filePath("whole.vhn"), file));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("cut.vhn"), file.left(file.size() - 10)));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("empty.vhn"), QByteArray()));
    // The map name "broken" finds both its files, but with unusable contents, whereas "missing"
    // finds none. Both must lead to the same message.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("broken.anz"), "5 99999999 -99999999\n"));
    ASSERT_TRUE(WriteFileBytes(dir.filePath("broken.blk"), QByteArray(90, '\0')));
    const QString out = dir.filePath("chart.png");
    // The options of each case are appended to these. The "no station" case thus passes --area
    // twice and relies on the later one, 60,58,0,5, which leaves the station outside.
    const QStringList chart{"map", "--area", "56,54,9,12", "--size", "200x150", "--out", out};

    const struct {
        QStringList args;
        const char* reason;
        bool pictureWritten;
    } cases[] = {
        {{"--map", dir.filePath("missing")}, "map files", false},
        {{"--map", dir.filePath("broken")}, "map files", false},
        {{"--map", dir.filePath("coast"), "--data", dir.filePath("empty.vhn")}, "0 of  0", false},
        {{"--map", dir.filePath("coast"), "--data", dir.filePath("whole.vhn"), "--area",
          "60,58,0,5"},
         "no station",
         false},
        // What was read before the break is drawn, but it is not the whole picture.
        {{"--map", dir.filePath("coast"), "--data", dir.filePath("cut.vhn")},
         "Error reading",
         true},
    };
    for (const auto& c : cases) {
        // A picture left by an earlier case would spoil the check for its absence, so the order of
        // the cases does not matter.
        QFile::remove(out);
        QString errors;
        EXPECT_EQ(Render(chart + c.args, &errors), 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(errors.contains(c.reason)) << errors.toStdString();
        EXPECT_EQ(QFile::exists(out), c.pictureWritten) << c.args.join(' ').toStdString();
    }
}
