/*
 * Feeds NMEA sentences to the chart window through a pseudo-terminal and checks the ship's marker,
 * the status bar, the forecast step and the sentence log. The fixture points the GPS device
 * setting at the terminal, and a test then calls StartGps before it feeds anything. Sentences
 * arrive while the event loop runs, so results of a feed are polled with the QTRY macros, whereas
 * the effects of StartGps and StopGps are checked at once.
 */
#include "chart_window_fixture.h"
#include "support/image_probes.h"
#include "support/pty_pair.h"

#include <QFile>
#include <QLabel>

namespace {

using namespace std::chrono_literals;

const QColor kLime(0, 255, 0);
const QColor kGrey(128, 128, 128);

// An RMC sentence at the time, off Kiel at the longitude, under way eastwards.
QByteArray RmcAt(const QDateTime& at, const char* longitude)
{
    // Both time fields of RMC are in UTC, so a caller may pass a time of whatever zone.
    const QDateTime time = at.toUTC();
    // The checksum covers what stands between "$" and "*", hence a body of its own. 5430.0000
    // means 54 degrees 30 minutes, that is 54.5 N.
    const QByteArray body = "GPRMC," + time.toString("HHmmss").toLatin1() + ",A,5430.0000,N," +
                            longitude + ",E,6.5,90.0," + time.toString("ddMMyy").toLatin1() + ",,";
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    // The sum goes out as two upper-case hex digits: 10 becomes "a", then "0a", then "0A".
    return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The chart of Kiel Bight with a receiver on a pseudo-terminal.
class ChartGpsTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body is not run, so no window is built
        // without socat.
        if (!PtyPair::SocatInstalled())
            GTEST_SKIP() << "socat is not installed";
        ChartWindowTest::SetUp();
        ASSERT_TRUE(pty.Ready());
        // Goes in after the base SetUp, which initialises the settings anew.
        started.settings.GpsDevice = pty.Device();
    }

    // The colour of the chart at a position: the marker's centre.
    QColor ColourAt(double latitude, double longitude)
    {
        // Projected coordinates serve directly as pixels. A position outside the picture gives an
        // invalid colour, equal to neither kLime nor kGrey.
        const QImage picture = chart->ChartPicture(false);
        return picture.pixelColor(chart->Projection().LonToX(longitude),
                                  chart->Projection().LatToY(latitude));
    }

    QString GpsStatus() { return chart->StatusPanel(2)->text(); }

    PtyPair pty;
};

TEST_F(ChartGpsTest, MarksTheShipAndKeepsItAsOldWhenTheReceiverIsUnplugged)
{
    chart->StartGps();
    ASSERT_TRUE(chart->GpsRunning());
    EXPECT_TRUE(started.settings.GpsOn);
    EXPECT_EQ(GpsStatus(), "waiting for GPS signal");
    pty.FeedInBackground(NmeaRecording(QStringLiteral("under_way_gn.nmea")));
    QTRY_COMPARE_WITH_TIMEOUT(GpsStatus(), QStringLiteral("GPS: signal ok"), 5000);
    // The three fixes lie within metres: the first one's marker stays.
    QTRY_VERIFY_WITH_TIMEOUT(chart->OwnShip().DrawnFix().has_value(), 5000);
    // The latitude is the recording's 5412.3456: 54 + 12.3456 / 60 = 54.20576.
    EXPECT_EQ(ColourAt(54.20576, 10.14609), kLime);

    pty.Unplug();
    // The window notices the loss by itself; nobody calls StopGps here. The marker then stays in
    // grey and GpsOn is cleared, without a warning box.
    QTRY_VERIFY_WITH_TIMEOUT(!chart->GpsRunning(), 5000);
    EXPECT_TRUE(GpsStatus().startsWith("GPS: device lost")) << GpsStatus().toStdString();
    EXPECT_EQ(ColourAt(54.20576, 10.14609), kGrey);
    EXPECT_FALSE(started.settings.GpsOn);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(ChartGpsTest, ShowsTheForecastStepOfTheFixOnceTheShipMoved)
{
    ASSERT_EQ(chart->Time().CurrentStep, 1);
    // Steps count from 1 and lie three hours apart, so an hour after the third is still two hours
    // before the fourth.
    const QDateTime third = chart->Time().StepTime(3);
    ASSERT_TRUE(third.isValid());
    chart->StartGps();
    // The first fix only marks the ship; the second, two kilometres on, takes the chart to the
    // step of its time, an hour after the third step's.
    pty.FeedInBackground(RmcAt(third.addSecs(3600), "01012.0000"));
    QTRY_VERIFY_WITH_TIMEOUT(chart->OwnShip().DrawnFix().has_value(), 5000);
    EXPECT_EQ(chart->Time().CurrentStep, 1);
    // Two minutes of longitude at 54.5 N are about 2 x 1.85 km x 0.58 = 2.15 km. This feed has to
    // wait for the first fix to be drawn, or the check of step 1 would prove nothing.
    pty.FeedInBackground(RmcAt(third.addSecs(3660), "01014.0000"));
    QTRY_COMPARE_WITH_TIMEOUT(chart->Time().CurrentStep, 3, 5000);
    EXPECT_EQ(chart->OwnShip().Marker()->colour, kFuchsia);
    EXPECT_TRUE(chart->StatusPanel(3)->text().startsWith("Forecast: "));
}

TEST_F(ChartGpsTest, TellsSilenceAndGarbageInTheStatusBar)
{
    // Shortens the wait for "No GPS signal". The recording fed next does not count as a signal
    // although its bytes arrive.
    chart->SetGpsSilenceLimit(150ms);
    chart->StartGps();
    pty.FeedInBackground(NmeaRecording(QStringLiteral("no_rmc.nmea")));
    QTRY_COMPARE_WITH_TIMEOUT(GpsStatus(), QStringLiteral("No GPS signal"), 5000);
    EXPECT_FALSE(chart->OwnShip().Marker());

    // Goes to the receiver still open: a signal after silence needs no second StartGps.
    pty.FeedInBackground(NmeaRecording(QStringLiteral("cold_start_gp.nmea")));
    // The recording ends in fixes off Chile, outside the chart: no marker, but a signal.
    QTRY_COMPARE_WITH_TIMEOUT(GpsStatus(), QStringLiteral("GPS: signal ok"), 5000);
    EXPECT_FALSE(chart->OwnShip().Marker());
    chart->StopGps();
    EXPECT_FALSE(started.settings.GpsOn);
    EXPECT_EQ(GpsStatus(), "  9 forecast points");
}

TEST_F(ChartGpsTest, LogsTheRmcSentencesWhenTheLogIsOn)
{
    chart->SetGpsLogSwitch([] { return true; });
    chart->StartGps();
    pty.FeedInBackground(NmeaRecording(QStringLiteral("under_way_gn.nmea")));
    const QString path = QDir(started.settings.ProgramDir).filePath("GPSLog.txt");
    // Opens the file afresh at each poll, since the log may not exist yet; until then the list is
    // empty.
    const auto lines = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QByteArrayList();
    };
    // Three sentences, each ended by a newline, split into four parts, the last one empty.
    QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 4, 5000);
    EXPECT_TRUE(lines()[0].startsWith("$GNRMC,101530.00,A,5412.34560,N,"));
    EXPECT_TRUE(lines()[2].startsWith("$GNRMC,101532.00,A,"));
}

TEST_F(ChartGpsTest, WarnsOfAPortThatCannotBeOpened)
{
    // Replaces the terminal set in SetUp by a path at which no device exists.
    started.settings.GpsDevice = dir.filePath("ttyNoReceiver");
    chart->StartGps();
    EXPECT_FALSE(chart->GpsRunning());
    EXPECT_FALSE(started.settings.GpsOn);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("Wrong or unknown port for GPS ( "));
    EXPECT_TRUE(messages.warnings[0].contains("ttyNoReceiver"));
}

}  // namespace
