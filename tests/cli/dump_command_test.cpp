/*
 * Runs the program's dump command on forecast files encoded for each test and checks its CSV rows,
 * exit status and error text. The fixture puts one station into a file in a temporary directory
 * and hands its path to the command. The output is cut into lines, the header first and then one
 * row per filled slot, so the number of lines tells how many slots were read.
 */
#include "data/weather_file_writer.h"
#include "sample_stations.h"
#include "support/program_run.h"
#include "support/qt_printers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DumpRun {
    int exitCode;
    QStringList lines;
    QString errors;
};

DumpRun Dump(const QStringList& args)
{
    const ProgramRun run = RunCli(QStringList{"dump"} + args, 30000);
    return {run.exitCode, run.out.split('\n', Qt::SkipEmptyParts), run.errors};
}

const QString kHeader =
    "Id,Name,Lat,Lon,Slot,Time,WindDir,WindSpeed,Visibility,Weather,Int3,CloudTotal,CloudLow,"
    "CloudMedium,CloudHigh,Pressure,TendencyCode,TendencyAmount,AirTemp,DewPoint,SeaTemp,Precip,"
    "Int11,Gust,PlotValueX,WaveHeight,WindSeaHeight,WindSeaDir,WindSeaPeriod,SwellHeight,SwellDir,"
    "SwellPeriod,WindSeaLength,SwellLength,CurrentSpeed,CurrentDir";

class DumpCommand : public ::testing::Test {
protected:
    // Slots count from 1 and lie 3 hours apart from 06 UTC, so slot 2 holds 09 UTC. The file name
    // is fixed: a second call in one test aims at the same path. EXPECT is used because ASSERT
    // does not compile in a function that returns a value.
    QString WriteForecast(int steps, int blockType)
    {
        TStation s;
        s.Id = "D123";
        s.Name = "Kiel, Leucht";  // a comma that needs quoting
        s.Lat = 54.5;
        s.Lon = 10.25;
        for (int k = 1; k <= steps; ++k) {
            s.Time.Set(
                k, QDateTime(QDate(2024, 12, 3), QTime(6, 0), Qt::UTC).addSecs(3600 * 3 * (k - 1)));
            s.WindDir.Set(k, 270);
            s.WindSpeed.Set(k, 17.5);
            s.Pressure.Set(k, 1013.25);
            // Differs from slot to slot, so that a row shows which slot it came from.
            s.Gust.Set(k, 30 + k);
            s.AirTemp.Set(k, -3.5);
            s.CurrentSpeed.Set(k, 0.1);  // in a wave record, which block type 1 does not hold
        }
        const QString path = dir.filePath("24120306.vhn");
        EXPECT_TRUE(WriteFileBytes(path, EncodeStationBlock(s, blockType, 3, 1, steps)));
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(DumpCommand, PrintsOneRowPerStationAndFilledSlot)
{
    const DumpRun run = Dump({WriteForecast(2, 1)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.isEmpty());
    ASSERT_EQ(run.lines.size(), 3);
    EXPECT_EQ(run.lines[0], kHeader);
    // Slot 2 has the gust 30 + 2 = 32. Columns without a value print -99, and so does CurrentSpeed
    // in spite of its 0.1.
    EXPECT_EQ(
        run.lines[2],
        "D123,\"Kiel, Leucht\",54.5,10.25,2,2024-12-03T09:00,270,17.5,-99,-99,-99,-99,-99,-99,"
        "-99,1013.25,-99,-99,-3.5,-99,-99,-99,-99,32,-99,-99,-99,-99,-99,-99,-99,-99,-99,-99,"
        "-99,-99");
}

TEST_F(DumpCommand, ObservationReadFillsSlot48)
{
    // The values were set in slot 1; the observation read must show them in slot 48.
    const DumpRun run = Dump({WriteForecast(1, 0), "--observation"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 2);
    EXPECT_TRUE(
        run.lines[1].startsWith("D123,\"Kiel, Leucht\",54.5,10.25,48,2024-12-03T06:00,270,"
                                "17.5,-99,"));
}

TEST_F(DumpCommand, ReportsTruncatedAndMissingFilesWithExitStatus2)
{
    const QString path = WriteForecast(3, 2);
    QFile file(path);
    // Leaves 300 bytes. The error must name 44 + 156 + 48 = 248, a position inside the second
    // slot, and not the end of the file.
    ASSERT_TRUE(file.resize(44 + 156 + 100));
    DumpRun run = Dump({path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.lines.size(), 2);  // the slot read before the cut is still printed
    EXPECT_EQ(
        run.errors.trimmed(),
        QString("Error reading %1 at position: %2 of  %3").arg(path).arg(44 + 156 + 48).arg(300));

    // An empty file is one cut before its first station, not an empty forecast.
    ASSERT_TRUE(file.resize(0));
    run = Dump({path});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.trimmed(), QString("Error reading %1 at position: 0 of  0").arg(path));

    run = Dump({dir.filePath("missing.vhn")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.trimmed(), "No forecasts found");
    run = Dump({dir.filePath("missing.aon"), "--observation"});
    EXPECT_EQ(run.errors.trimmed(), "No actuals found");

    // Without a file the command prints its usage to the error channel.
    run = Dump({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.startsWith("Usage"));
}
