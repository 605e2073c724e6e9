/*
 * Tests the "route" command, which prints a route with its weather as CSV, and "render
 * route-view", which draws it as strips. Both run as separate processes on a temporary program
 * directory with a forecast file and a settings file. Language and ship speed come from the
 * settings, so a test that needs others must rewrite that file before it starts the program. The
 * forecast is laid out so that arrival times fall on its steps and the expected rows can be worked
 * out by hand.
 */
#include "data/weather_file_writer.h"
#include "forecast/route_strips.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A file that cannot be opened gives empty bytes, so a missing expected file shows up as a
// difference from the printed export.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program directory whose forecast holds a point on each waypoint of a route due north
// along 7.25 E, with the weather the hand-written export files were worked out from, and two
// points far off that give the chart its area; the blocks carry elements and waves. The
// ship is a motor yacht of 10 kt.
class RouteCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("Daten"));
        std::vector<std::unique_ptr<TStation>> points;
        // One degree of latitude is 60 nm, so the legs measure 30, 30 and 60 nm. At 10 kt a
        // departure at 09:00 reaches the waypoints at 12:00, 15:00 and 21:00.
        for (double lat : {54.0, 54.5, 55.0, 56.0}) {
            auto s = std::make_unique<TStation>();
            s->Id = QStringLiteral("D%1").arg(points.size());
            s->Name = s->Id.ToString();
            s->Lat = lat;
            s->Lon = 7.25;
            for (int t = 1; t <= 4; ++t) {
                // The four steps are 06:00, 09:00, 12:00 and 15:00, so an arrival at 21:00 is
                // beyond the forecast.
                s->Time.Set(t, kBase.addSecs(qint64(t - 1) * 3 * 3600));
                s->WindDir.Set(t, 250 + 10 * t);
                s->WindSpeed.Set(t, 10 + 2.5 * t);
                s->AirTemp.Set(t, -3.5 + t);
                // Step 3 has no sea temperature, which puts a gap into the data along the route.
                s->SeaTemp.Set(t, t == 3 ? kMissingReal : 6.4);
                s->WindSeaHeight.Set(t, 10 * t + 4);
                s->WindSeaDir.Set(t, 300);
                s->CurrentSpeed.Set(t, 4 * t);
                s->CurrentDir.Set(t, 90);
            }
            // Swell exists at step 2 alone; the other steps keep it unset.
            s->SwellHeight.Set(2, 5);
            s->SwellDir.Set(2, 0);
            points.push_back(std::move(s));
        }
        // Leaving at 09:00 the chart shows step 2: the first point has there what the
        // worked example met at step 1.
        TStation& first = *points[0];
        // These are the values the formulas above give for t = 1, for example 250 + 10 = 260 and
        // 10 + 2.5 = 12.5. The swell is cleared again because step 1 has none.
        first.WindDir.Set(2, 260);
        first.WindSpeed.Set(2, 12.5);
        first.AirTemp.Set(2, -2.5);
        first.WindSeaHeight.Set(2, 14);
        first.CurrentSpeed.Set(2, 4);
        first.SwellHeight.Set(2, kMissingInt);
        first.SwellDir.Set(2, kMissingInt);
        for (const auto& [lat, lon] : {std::pair{50.0, 0.0}, std::pair{60.0, 20.0}}) {
            // A full copy of the second point brings its weather along; only identity and position
            // are replaced. The list holds four points by now, so the new ones become D4 and D5.
            auto s = std::make_unique<TStation>(*points[1]);
            s->Id = s->Name = QStringLiteral("D%1").arg(points.size());
            s->Lat = lat;
            s->Lon = lon;
            points.push_back(std::move(s));
        }
        // The raw pointers are collected after the last point is made and stay valid while points
        // owns the stations.
        std::vector<const TStation*> forecast;
        for (const auto& p : points)
            forecast.push_back(p.get());
        ASSERT_TRUE(WriteFileBytes(dir.filePath("Daten/26121506.vhn"),
                                   EncodeWeatherFile(forecast, 2, 3, 4)));
        WriteSettings("44");
    }

    // Replaces the whole file, so the ship's data are written again with each change of language.
    void WriteSettings(const char* language)
    {
        QFile file(dir.filePath("mareva.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[Allgemeines]\r\nLanguage=") + language +
                   "\r\n[Schiffsdaten]\r\nClass=10\r\nMotor=3\r\nmit Motor=1\r\nSchiffstyp=0\r\n");
    }

    struct Run {
        int status;
        QByteArray out;
        QString errors;
    };

    Run Route(const QStringList& args) { return Command({"route"}, args); }

    // The command words must come first, followed by the program directory and then the options of
    // the test. Output stays as raw bytes so that it can be compared exactly with a file.
    Run Command(const QStringList& words, const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      words + QStringList{"--program-dir", dir.path()} + args);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir dir;
};

// The same four positions as the first four forecast points, so each waypoint has a point exactly
// on it.
const QString kPoints = QStringLiteral("54,7.25;54.5,7.25;55,7.25;56,7.25");

TEST_F(RouteCommand, PrintsTheExportOfTheRouteInTheLanguageOfTheSettings)
{
    const struct {
        const char* language;
        const char* file;
    } cases[] = {{"44", "route_export_en.csv"}, {"49", "route_export_de.csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Overrides the language that SetUp has written; 44 selects the English export and 49 the
        // German one.
        WriteSettings(c.language);
        const Run run = Route({"--points", kPoints, "--departure", "2026-12-15T09:00"});
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_EQ(run.out.toStdString(), ReadAll(QStringLiteral(MAREVA_SOURCE_DIR "/tests/data/") +
                                                 QString::fromLatin1(c.file))
                                             .toStdString());
    }
}

TEST_F(RouteCommand, SettingsOfTheShipAreRead)
{
    // At 5 kt the first leg of 30 nm takes two steps and the second would end beyond them.
    QFile file(dir.filePath("mareva.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Allgemeines]\r\nLanguage=44\r\n[Schiffsdaten]\r\nClass=5\r\nSchiffstyp=0\r\n");
    // The object lives until the end of the test, so it must be closed here for the program to
    // find the settings on disk.
    file.close();
    const Run run = Route({"--points", kPoints, "--departure", "2026-12-15T09:00"});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QList<QByteArray> lines = run.out.split('\n');
    // A heading, four waypoints and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 6);
    // 30 nm at 5 kt take 6 hours from 09:00, which comes out as 14:59, just within the last step
    // at 15:00.
    EXPECT_TRUE(lines[2].startsWith("\"54.5\",\"7.25\",\"15/Dec 14:59\",\"5\",\"30\","))
        << lines[2].toStdString();
    // The next 30 nm would end at about 21:00, after the last step, so the row keeps its position
    // but has no time and no speed.
    EXPECT_TRUE(lines[3].startsWith("\"55\",\"7.25\",\"\",\"\",")) << lines[3].toStdString();
}

TEST_F(RouteCommand, RefusesWhatIsNoRouteAndWorksWithoutData)
{
    // The positions fail for different reasons: latitude 95 and longitude -181 are out of range,
    // one has a single number and one is not numeric.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--points", kPoints, "--departure", "2026-13-01T09:00"}, "not a time"},
        {{"--points", kPoints, "--departure", "tomorrow"}, "not a time"},
        {{"--points", "54,7.25", "--departure", "2026-12-15T09:00"}, "at least two points"},
        {{"--points", "54,7.25;95,7", "--departure", "2026-12-15T09:00"}, "not a position"},
        {{"--points", "54,7.25;55,-181", "--departure", "2026-12-15T09:00"}, "not a position"},
        {{"--points", "54,7.25;55", "--departure", "2026-12-15T09:00"}, "not a position"},
        {{"--points", "54,7.25;north,east", "--departure", "2026-12-15T09:00"}, "not a position"},
        {{"--points", kPoints}, "are needed"},
        {{"--points", kPoints, "--departure", "2026-12-15T09:00", "--edition", "nowhere"},
         "unknown edition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Run run = Route(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }

    // Without its only forecast file the same valid request must fail with a message and print
    // nothing.
    ASSERT_TRUE(QFile::remove(dir.filePath("Daten/26121506.vhn")));
    const Run run = Route({"--points", kPoints, "--departure", "2026-12-15T09:00"});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errors.contains("no forecast data set")) << run.errors.toStdString();
}

// One strip for each point the route met, each point once. The computation remembers the
// point of the first waypoint beyond the forecast before it ends there.
TEST_F(RouteCommand, RouteViewDrawsAStripForEachPointMet)
{
    // At class 10 the last waypoint lies beyond the forecast but still counts, giving 4. At class
    // 5 that is already the third, so the fourth is never met. In the last case 54.05 N is nearest
    // to the point at 54 N, which is met twice and drawn once.
    const struct {
        const char* shipClass;
        QString points;
        int strips;
    } cases[] = {
        {"10", kPoints, 4},
        {"5", kPoints, 3},
        {"10", QStringLiteral("54,7.25;54.05,7.25;55,7.25"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points.toStdString() + " at class " + c.shipClass);
        QFile file(dir.filePath("mareva.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("[Allgemeines]\r\nLanguage=44\r\n[Schiffsdaten]\r\nClass=") +
                   c.shipClass + "\r\nMotor=3\r\nmit Motor=1\r\nSchiffstyp=0\r\n");
        file.close();
        const QString out = dir.filePath("strips.png");
        const Run run = Command({"render", "route-view"},
                                {"--points", c.points, "--departure", "2026-12-15T09:00", "--size",
                                 "800x600", "--out", out});
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        const QImage image(out);
        ASSERT_EQ(image.size(), QSize(800, 600));
        // The picture is probed at the positions that the layout function gives for its size.
        const RouteStripLayout layout = ComputeRouteStripLayout(image.size(), 0.88);
        int strips = 0;
        // A strip counts as drawn if the pixel near the left edge, 10 below its top, is black.
        // Counting ends at the first that is not, and the limit keeps the index within the
        // possible strips.
        while (strips < kMaxRouteStrips &&
               image.pixelColor(2, layout.Top(strips) + 10) == QColor(Qt::black))
            ++strips;
        EXPECT_EQ(strips, c.strips);
    }
}

TEST_F(RouteCommand, HelpTellsTheOptions)
{
    QProcess process;
    // Started directly, because Command would add --program-dir, and the help has to work without
    // it.
    process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"), {"route", "--help"});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* option : {"--program-dir", "--points", "--departure", "--edition"})
        EXPECT_TRUE(help.contains(option)) << option;
}

}  // namespace
