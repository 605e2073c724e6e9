/*
 * Runs the program's gps command on a pseudo terminal that plays recorded NMEA sentences and
 * checks the printed fixes and the exit status. The fixture provides the terminal through socat;
 * the test of the options needs neither and runs without the fixture.
 */
#include "support/program_run.h"
#include "support/pty_pair.h"

#include <gtest/gtest.h>

namespace {

class GpsCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so machines without socat
        // report a skip and no failure.
        if (!PtyPair::SocatInstalled())
            GTEST_SKIP() << "socat is not installed";
        ASSERT_TRUE(pty.Ready());
    }

    PtyPair pty;
};

TEST_F(GpsCommandTest, PrintsOneLinePerValidFix)
{
    // Sent again and again, so that the command finds fixes whenever it opens the device.
    pty.FeedInBackground(NmeaRecording(QStringLiteral("cold_start_gp.nmea")), true);
    const ProgramRun run = RunCli({"gps", "--device", pty.Device(), "--count", "4"}, 20000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The recording yields three different lines but four are asked for, so at least one comes
    // from a repeat. The command may start listening anywhere in the recording, which is why the
    // order is not checked.
    const QStringList valid = {
        "2026-12-31T23:59:59Z -54.205760 -10.146090 0.0 0.0",
        "2027-01-01T00:00:02Z -33.752000 -70.608333 12.4 359.9",
        "2027-01-01T00:00:03Z -33.752167 -70.608333 12.4 0.3",
    };
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(valid.contains(line)) << line.toStdString();
}

TEST_F(GpsCommandTest, FailsWhenNoValidFixComesInTime)
{
    pty.FeedInBackground(NmeaRecording(QStringLiteral("no_rmc.nmea")), true);
    const ProgramRun run = RunCli({"gps", "--device", pty.Device(), "--timeout", "0.3"}, 20000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.errors.contains("no valid fix within 0.3 s")) << run.errors.toStdString();
}

TEST(GpsCommand, RefusesAMissingDeviceAndUnclearOptions)
{
    const ProgramRun missing = RunCli({"gps", "--device", "/dev/ttyNoSuchReceiver"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.startsWith("gps: /dev/ttyNoSuchReceiver: "));
    // Status 2 shows that the options themselves were refused: a device that cannot be opened
    // gives 1, as above.
    const QStringList bad[] = {
        {"gps"},
        {"gps", "--device", "/dev/ttyUSB0", "--gpsd", "127.0.0.1:2947"},
        {"gps", "--gpsd", "127.0.0.1"},
        {"gps", "--device", "/dev/ttyUSB0", "--count", "0"},
        {"gps", "--device", "/dev/ttyUSB0", "--timeout", "-1"},
    };
    for (const QStringList& args : bad)
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.join(' ').toStdString();
}

}  // namespace
