/*
 * Runs the program's import-grib command on GRIB files encoded by the tests or by the demo
 * command, and checks the report it prints, the forecast file it writes and the cases it refuses.
 * Files go into a temporary directory whose prog folder serves as program directory, with the
 * results expected in its Daten folder. A written file is named by its run and by edition or
 * region, and this name decides whether a run counts as already imported. Status 1 stands for an
 * import that was refused, 2 for wrong options.
 */
#include "data/weather_file.h"
#include "grib/grib_writer.h"
#include "support/program_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ProgramRun Cli(const QStringList& args)
{
    return RunCli(args, 120000);
}

// A run of 00 UTC on 16 December 2026 over the open North Sea (54 to 56 N, 3 to 5 E, nodes of
// 0.5 degrees): wind and pressure at steps 0 and 3 hours.
QByteArray NorthSeaRun()
{
    // Two steps with three fields each give six messages, written one after the other, which is
    // all a GRIB file needs.
    QByteArray bytes;
    for (long step : {0L, 3L})
        for (const char* name : {"10u", "10v", "msl"}) {
            GribFieldToWrite f;
            f.shortName = QLatin1String(name);
            f.centre = QStringLiteral("ecmf");
            f.reference = QDateTime(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);
            f.endStepHours = step;
            // The first node is the north-west corner and the rows run south: 56 - 4 * 0.5 = 54 N,
            // and eastwards 3 + 4 * 0.5 = 5 E.
            f.latFirst = 56.0;
            f.lonFirst = 3.0;
            f.dLat = f.dLon = 0.5;
            f.ni = 5;
            f.nj = 5;
            // One value for each of the 5 * 5 nodes: pressure in pascals, both wind components in
            // metres per second.
            f.values.assign(25, QByteArray(name) == "msl" ? 101000.0 : 4.0);
            bytes += EncodeGribMessage(f);
        }
    return bytes;
}

class ImportGribCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        grib = dir.filePath("run.grib2");
        // The file is closed when SetUp ends, so all its bytes are on disk before the command
        // reads it.
        QFile file(grib);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(NorthSeaRun());
    }
    QString DataFile(const QString& name) const { return dir.filePath("prog/Daten/" + name); }
    QTemporaryDir dir;
    QString grib;
};

}  // namespace

TEST_F(ImportGribCommand, WritesTheForecastFileAndSaysWhatItHeld)
{
    // Only prog is made here. The Daten folder below it is left to the command.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("prog")));
    const ProgramRun run =
        Cli({"import-grib", grib, "--program-dir", dir.filePath("prog"), "--spacing", "0.5,0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The name is the run's time, year first: 16 December 2026, 00 UTC.
    const QString written = DataFile("26121600.vhn");
    EXPECT_TRUE(run.out.contains("run: 2026-12-16 00 UTC\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(
        "steps: 2 steps of 3 hours, valid 2026-12-16 00 UTC to 2026-12-16 03 UTC\n"))
        << run.out.toStdString();
    // A spacing equal to that of the file keeps all 5 * 5 nodes.
    EXPECT_TRUE(run.out.contains("points: 25\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("found: wind (10u 10v), pressure (msl)\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("missing: gusts, air temperature")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("written: " + written + "\n")) << run.out.toStdString();

    TobsList list;
    TimeSteps steps;
    // Reads the file back with the program's own reader, to show that the points and steps
    // reported were really written.
    EXPECT_EQ(ReadWeatherFile(list, written, 1, true, steps).status, ReadStatus::Complete);
    EXPECT_EQ(list.Count(), 25);
    EXPECT_EQ(steps.count, 2);
    EXPECT_EQ(steps.hours, 3);

    // The same run again: the file is there and is left alone.
    const ProgramRun again = Cli({"import-grib", grib, "--program-dir", dir.filePath("prog")});
    // This run leaves out the spacing and would pick other points, yet it is refused for the file
    // name alone.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.errors.contains(written)) << again.errors.toStdString();

    // The edition chooses the name; the area and the default spacing (0.5 x 0.75) the points.
    const ProgramRun cut = Cli({"import-grib", grib, "--program-dir", dir.filePath("prog"),
                                "--edition", "litora", "--area", "55.5,54,3,5"});
    // The area is given as north, south, west, east. Rows at 54, 54.5, 55 and 55.5 N and columns
    // at 3, 3.75 and 4.5 E fit in; the next column, 5.25 E, lies outside.
    ASSERT_EQ(cut.exitCode, 0) << cut.errors.toStdString();
    EXPECT_TRUE(cut.out.contains("points: 12\n")) << cut.out.toStdString();  // 4 rows x 3 columns
    EXPECT_TRUE(QFile::exists(DataFile("26121600.vhk")));
}

TEST_F(ImportGribCommand, RefusesWhatItCannotImportInTheLanguageOfTheSettings)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("prog")));
    const QString text = dir.filePath("forecast.grb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Deutsche Bucht: West 5, später 6.\n");
    file.close();
    const QString prog = dir.filePath("prog");

    const struct {
        const char* language;
        const char* said;
    } languages[] = {{"44", " is not a GRIB file.\n"}, {"49", " ist keine GRIB-Datei.\n"}};
    // The same file is refused in both rounds and only the language setting changes.
    for (const auto& l : languages) {
        QFile settings(dir.filePath("prog/mareva.ini"));
        // Truncate replaces the settings of the round before.
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(QByteArray("[Allgemeines]\r\nLanguage=") + l.language + "\r\n");
        // Closed before the command starts, as the text could otherwise still sit in the buffer.
        settings.close();
        const ProgramRun run = Cli({"import-grib", text, "--program-dir", prog});
        EXPECT_EQ(run.exitCode, 1);
        // Compared as a whole, so any further output on the error channel fails the test.
        EXPECT_EQ(run.errors, "import-grib: " + text + QString::fromUtf8(l.said));
    }

    // Bad options are told in the command's own English.
    struct Case {
        QStringList args;
        int exitCode;
        const char* said;
    };
    // The settings still ask for German from the last round above, so the English words show that
    // these messages do not follow them. The area is refused because its north, 50, lies below its
    // south, 55.
    const Case cases[] = {
        {{"import-grib", grib, "--program-dir", prog, "--spacing", "0"}, 2, "spacing"},
        {{"import-grib", grib, "--program-dir", prog, "--area", "50,55,3,5"}, 2, "area"},
        {{"import-grib", grib, "--program-dir", prog, "--edition", "nautica"}, 2, "edition"},
        {{"import-grib", grib}, 2, "--program-dir"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.said))) << run.errors.toStdString();
    }
    // None of the refused runs may have left a file. A folder that was never made lists as empty
    // too.
    EXPECT_TRUE(QDir(dir.filePath("prog/Daten")).entryList(QDir::Files).isEmpty());
}

// The README's path: the demo forecast as GRIB 2, imported as a forecast file.
TEST_F(ImportGribCommand, TakesTheDemoForecastAsGrib)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("prog")));
    const QString demo = dir.filePath("north.grib2");
    // The time sets the run to 16 December 2026, 06 UTC, which the report and the file name below
    // repeat.
    const ProgramRun written = Cli({"demo", "--grib", demo, "--time", "26121606"});
    ASSERT_EQ(written.exitCode, 0) << written.errors.toStdString();
    const ProgramRun run = Cli({"import-grib", demo, "--program-dir", dir.filePath("prog")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The first step is the run itself, so the last lies 47 * 3 = 141 hours later: 5 days and 21
    // hours after the 16th 06 UTC is the 22nd 03 UTC.
    EXPECT_TRUE(run.out.contains(
        "steps: 48 steps of 3 hours, valid 2026-12-16 06 UTC to 2026-12-22 03 UTC\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("model: unknown centre (255) run 2026-12-16 06 UTC\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("missing: \n")) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(DataFile("26121606.vhn")));
}

// A global file at a degree holds more points than a forecast: without an area the command
// takes the area of the edition's charts and says so. The run, named by its points, is not
// written again whichever region the settings show.
TEST_F(ImportGribCommand, AGlobalFileTakesTheEditionsAreaAndIsWrittenOnce)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("prog")));
    const QString global = dir.filePath("gfs.t00z.pgrb2.1p00.f000");
    QByteArray bytes;
    for (const char* name : {"10u", "10v", "msl"}) {
        GribFieldToWrite f;
        f.shortName = QLatin1String(name);
        f.centre = QStringLiteral("kwbc");
        f.reference = QDateTime(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);
        // From pole to pole at one degree makes 181 rows, and 0 to 359 E makes 360 columns: 65160
        // points in each field.
        f.latFirst = 90.0;
        f.lonFirst = 0.0;
        f.dLat = f.dLon = 1.0;
        f.ni = 360;
        f.nj = 181;
        f.values.assign(size_t(f.ni * f.nj), QByteArray(name) == "msl" ? 101000.0 : 4.0);
        bytes += EncodeGribMessage(f);
    }
    QFile file(global);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const QString prog = dir.filePath("prog");
    const ProgramRun run = Cli({"import-grib", global, "--program-dir", prog});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // With a single step there is no interval, so the report names neither hours nor an end.
    EXPECT_TRUE(run.out.contains("steps: 1 step, valid 2026-12-16 00 UTC\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(
        "area: 27.0° N to 66.0° N, 18.0° W to 41.0° E (the area of the edition's charts)\n")))
        << run.out.toStdString();
    const QString written = DataFile("26121600.vhs");  // down to 27 N: the southern region's
    EXPECT_TRUE(run.out.contains("written: " + written + "\n")) << run.out.toStdString();

    // Each region in turn is set as the last one shown, and neither may lead to a second file for
    // the run.
    for (const char* region : {"n", "s"}) {
        QFile settings(dir.filePath("prog/mareva.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(QByteArray("[Region]\r\nLast=") + region + "\r\n");
        settings.close();
        // The North Sea alone of the same run would be named for the north.
        const ProgramRun again = Cli({"import-grib", grib, "--program-dir", prog});
        EXPECT_EQ(again.exitCode, 1) << region;
        EXPECT_TRUE(again.errors.contains(written)) << again.errors.toStdString();
        EXPECT_EQ(QDir(dir.filePath("prog/Daten")).entryList(QDir::Files),
                  QStringList{"26121600.vhs"});
    }

    // An area given is taken as given.
    const ProgramRun cut = Cli({"import-grib", grib, "--program-dir", prog, "--edition", "litora",
                                "--area", "55.5,54,3,5"});
    // The run is already there for the default edition, but litora writes under a name of its own
    // and so is not refused.
    ASSERT_EQ(cut.exitCode, 0) << cut.errors.toStdString();
    EXPECT_TRUE(cut.out.contains(
        QString::fromUtf8("area: 54.0° N to 55.5° N, 3.0° E to 5.0° E (as given)\n")))
        << cut.out.toStdString();
}
