/*
 * Tests GpsReceiver from its input to its signals: recorded or made-up bytes go into a
 * pseudo-terminal, and QSignalSpy objects collect the fixes, sentences and troubles told. Signals
 * come only while the event loop runs, so the tests wait with the QTRY macros before they look. A
 * spy misses what was emitted before it existed, so it is made before the bytes are fed. Two tests
 * need no pseudo-terminal, and the last one puts a real gpsd between it and the receiver.
 */
#include "gps/gps_receiver.h"
#include "support/pty_pair.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QDateTime Utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Every test gets a new pair, as GoogleTest makes a new fixture object for each. A skip or a
// failed assertion in SetUp keeps the test body from running.
class GpsReceiverOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PtyPair::SocatInstalled())
            GTEST_SKIP() << "socat is not installed";
        ASSERT_TRUE(pty_.Ready());
    }

    PtyPair pty_;
};

TEST_F(GpsReceiverOnPty, ReadsTheFixesOfAMultiGnssReceiver)
{
    GpsReceiver receiver;
    QSignalSpy sentences(&receiver, &GpsReceiver::SentenceReceived);
    ASSERT_TRUE(receiver.Start(SerialGps(pty_.Device()))) << receiver.ErrorText().toStdString();
    QSignalSpy spy(&receiver, &GpsReceiver::FixReceived);
    pty_.FeedInBackground(NmeaRecording(QStringLiteral("under_way_gn.nmea")));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 5000);
    const QDateTime times[] = {Utc(2026, 12, 14, 10, 15, 30), Utc(2026, 12, 14, 10, 15, 31),
                               Utc(2026, 12, 14, 10, 15, 32)};
    for (int i = 0; i < 3; ++i) {
        const auto reading = spy.at(i).at(0).value<RmcReading>();
        EXPECT_EQ(reading.outcome, RmcOutcome::Valid);
        EXPECT_EQ(reading.fix.time, times[i]);
        // One position serves for all three fixes, taken a second apart under way; the tolerances,
        // about 11 m in latitude and 65 m in longitude, leave room for the movement.
        EXPECT_NEAR(reading.fix.latitude, 54.20576, 1e-4);
        EXPECT_NEAR(reading.fix.longitude, 10.1461, 1e-3);
    }
    // Only RMC sentences are handed on to the log.
    ASSERT_EQ(sentences.count(), 3);
    EXPECT_TRUE(sentences.at(0).at(0).toByteArray().startsWith("$GNRMC,101530.00,A,"));
}

TEST_F(GpsReceiverOnPty, PassesOverWhatAColdStartAndABadCableSend)
{
    GpsReceiver receiver;
    QSignalSpy troubles(&receiver, &GpsReceiver::Trouble);
    QSignalSpy spy(&receiver, &GpsReceiver::FixReceived);
    ASSERT_TRUE(receiver.Start(SerialGps(pty_.Device())));
    pty_.FeedInBackground(NmeaRecording(QStringLiteral("cold_start_gp.nmea")));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 4, 5000);
    // A sentence without a fix is told through FixReceived as well, here with latitude 0, so the
    // outcome has to be looked at before the position is used.
    const RmcOutcome outcomes[] = {RmcOutcome::NoFix, RmcOutcome::Valid, RmcOutcome::Valid,
                                   RmcOutcome::Valid};
    // The last two differ by 0.000167 degrees, a hundredth of a minute, which the tolerance of
    // 1e-6 tells apart.
    const double latitudes[] = {0, -54.20576, -33.752, -33.752167};
    for (int i = 0; i < 4; ++i) {
        const auto reading = spy.at(i).at(0).value<RmcReading>();
        EXPECT_EQ(reading.outcome, outcomes[i]) << i;
        EXPECT_NEAR(reading.fix.latitude, latitudes[i], 1e-6) << i;
    }
    // Two broken checksums (one changed, one cut short) and minutes beyond 59.
    QTRY_COMPARE_WITH_TIMEOUT(troubles.count(), 3, 2000);
    const GpsTrouble told[] = {GpsTrouble::BadChecksum, GpsTrouble::BadChecksum,
                               GpsTrouble::BadFields};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(troubles.at(i).at(0).value<GpsTrouble>(), told[i]) << i;
    // Broken sentences are reported but do not end the reception.
    EXPECT_TRUE(receiver.IsRunning());
}

TEST_F(GpsReceiverOnPty, TellsSilenceWhenNoRmcComes)
{
    // A short limit, so that silence is told well within the 5 seconds waited below. Silence is
    // only a report: the receiver must still be running afterwards.
    GpsReceiver receiver(150ms);
    QSignalSpy silent(&receiver, &GpsReceiver::Silent);
    QSignalSpy spy(&receiver, &GpsReceiver::FixReceived);
    ASSERT_TRUE(receiver.Start(SerialGps(pty_.Device())));
    pty_.FeedInBackground(NmeaRecording(QStringLiteral("no_rmc.nmea")));
    QTRY_VERIFY_WITH_TIMEOUT(silent.count() >= 1, 5000);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(receiver.IsRunning());
}

TEST_F(GpsReceiverOnPty, OutlastsAFloodOfGarbageAndALineWithoutEnd)
{
    GpsReceiver receiver;
    QSignalSpy troubles(&receiver, &GpsReceiver::Trouble);
    QSignalSpy spy(&receiver, &GpsReceiver::FixReceived);
    ASSERT_TRUE(receiver.Start(SerialGps(pty_.Device())));
    QByteArray flood(1 << 20, '\0');
    // The fixed seed gives the same bytes in every run.
    QRandomGenerator random(4800);
    for (char& c : flood) {
        c = char(random.bounded(256));
        // Without line ends the whole mebibyte is a single line. The "\r\n" sent after it ends
        // that line, so the recording's first sentence is whole again and all three fixes must
        // arrive.
        if (c == '\r' || c == '\n')
            c = 'x';
    }
    pty_.FeedInBackground(flood + "\r\n" + NmeaRecording(QStringLiteral("under_way_gn.nmea")));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 10000);
    EXPECT_EQ(spy.at(2).at(0).value<RmcReading>().fix.time, Utc(2026, 12, 14, 10, 15, 32));
    // The number of troubles is left open; one overlong line among them is enough.
    bool toldOverlong = false;
    for (const QList<QVariant>& arguments : troubles)
        toldOverlong |= arguments.at(0).value<GpsTrouble>() == GpsTrouble::OverlongLine;
    EXPECT_TRUE(toldOverlong);
}

TEST_F(GpsReceiverOnPty, StopsAndTellsWhenTheDeviceGoes)
{
    GpsReceiver receiver;
    QSignalSpy troubles(&receiver, &GpsReceiver::Trouble);
    ASSERT_TRUE(receiver.Start(SerialGps(pty_.Device())));
    pty_.Unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!receiver.IsRunning(), 5000);
    // Guards last() against an empty list. Other troubles may come before the loss of the device,
    // so only the last one is checked.
    ASSERT_GE(troubles.count(), 1);
    EXPECT_EQ(troubles.last().at(0).value<GpsTrouble>(), GpsTrouble::DeviceLost);
    EXPECT_FALSE(troubles.last().at(1).toString().isEmpty());
}

TEST(GpsReceiver, RefusesADeviceThatIsNotThere)
{
    GpsReceiver receiver;
    EXPECT_FALSE(receiver.Start(SerialGps(QStringLiteral("/dev/ttyNoSuchReceiver"))));
    EXPECT_FALSE(receiver.IsRunning());
    EXPECT_FALSE(receiver.ErrorText().isEmpty());
    // An empty device name is refused as well.
    EXPECT_FALSE(receiver.Start(SerialGps(QString())));
}

TEST(GpsReceiver, TellsWhenGpsdIsNotThere)
{
    quint16 closedPort = 0;
    {
        // Listening without a port number lets the system choose a free one. The probe closes at
        // the end of the block, which leaves a port where nobody listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    GpsReceiver receiver;
    QSignalSpy troubles(&receiver, &GpsReceiver::Trouble);
    // Start succeeds although nobody listens, because the connection is made later; the failure
    // comes as a trouble and stops the receiver.
    ASSERT_TRUE(receiver.Start(*GpsdAddress(QStringLiteral("127.0.0.1:%1").arg(closedPort))));
    QTRY_VERIFY_WITH_TIMEOUT(!receiver.IsRunning(), 5000);
    ASSERT_EQ(troubles.count(), 1);
    EXPECT_EQ(troubles.at(0).at(0).value<GpsTrouble>(), GpsTrouble::GpsdUnreachable);
}

// gpsd reading the pseudo-terminal as its device, on a port of the test's own.
TEST_F(GpsReceiverOnPty, ReadsTheNmeaStreamOfGpsd)
{
    const QString gpsd = QStandardPaths::findExecutable(
        QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (gpsd.isEmpty())
        GTEST_SKIP() << "gpsd is not installed";
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QProcess daemon;
    // -N keeps gpsd in the foreground, so that terminate() below reaches it. -n lets it read the
    // device without waiting for a client, and -b keeps it from writing to the device.
    daemon.start(gpsd, {QStringLiteral("-N"), QStringLiteral("-n"), QStringLiteral("-b"),
                        QStringLiteral("-S"), QString::number(port), pty_.Device()});
    ASSERT_TRUE(daemon.waitForStarted(5000));
    pty_.FeedInBackground(NmeaRecording(QStringLiteral("under_way_gn.nmea")), true);

    GpsReceiver receiver;
    QSignalSpy spy(&receiver, &GpsReceiver::FixReceived);
    // gpsd takes a moment to listen.
    for (int attempt = 0; attempt < 50 && spy.isEmpty(); ++attempt) {
        // Started anew in each attempt, since a refused connection stops the receiver. wait()
        // returns early when a fix comes, so 50 attempts take about 25 seconds at most.
        ASSERT_TRUE(receiver.Start(*GpsdAddress(QStringLiteral("127.0.0.1:%1").arg(port))));
        spy.wait(500);
    }
    ASSERT_FALSE(spy.isEmpty()) << daemon.readAllStandardError().toStdString();
    const auto reading = spy.at(0).at(0).value<RmcReading>();
    EXPECT_EQ(reading.outcome, RmcOutcome::Valid);
    EXPECT_NEAR(reading.fix.latitude, 54.20576, 1e-4);
    // Only the date is compared, as the receiver may join the stream at a later sentence than the
    // first.
    EXPECT_EQ(reading.fix.time.date(), QDate(2026, 12, 14));
    // The receiver stops first, so that it does not see its source go. The wait lets gpsd end
    // before the QProcess is destroyed, which would otherwise kill it.
    receiver.Stop();
    pty_.Unplug();
    daemon.terminate();
    daemon.waitForFinished(5000);
}

}  // namespace
