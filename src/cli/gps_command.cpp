/*
 * Prints position fixes from a serial receiver or from gpsd, one line each, until the wanted
 * number is reached. The options are checked and turned into a source before the receiver is
 * started. A local event loop then waits for three signals, whose handlers share the counter, the
 * exit status and the loop: a valid fix prints and restarts the wait, while the timer and a
 * stopped receiver set status 1 and end the loop.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "gps/gps_receiver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

// Writes UTF-8 whatever the locale and flushes at once, so a program reading through a pipe gets
// each fix when it arrives and not when a buffer fills.
void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The numbers have fixed decimals and a point whatever the locale: latitude 54.5, longitude 10.25,
// 6.04 knots and course 271 end the line as 54.500000 10.250000 6.0 271.0. The Z is only a letter
// of the format; the time is not converted here.
QString FixLine(const GpsFix& fix)
{
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(fix.time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")))
        .arg(fix.latitude, 0, 'f', 6)
        .arg(fix.longitude, 0, 'f', 6)
        .arg(fix.speedKnots, 0, 'f', 1)
        .arg(fix.courseDegrees, 0, 'f', 1);
}

}  // namespace

// Prints the valid fixes of a receiver or of gpsd as they arrive, until enough have come or
// the wait for the next one runs out.
int RunGpsCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("gps"),
        .usage = QStringLiteral("Usage: mareva-cli gps (--device PATH | --gpsd HOST:PORT) "
                                "[--count N] [--timeout S]\n"),
        .about = QStringLiteral(
            "Prints one line per valid RMC fix: YYYY-MM-DDTHH:MM:SSZ LAT LON SOG COG (decimal\n"
            "degrees, north and east positive; knots; degrees). The serial device is read at\n"
            "4800 baud; gpsd is asked for its NMEA stream.\n"
            "Exit status: 0 N fixes printed, 1 the source failed or no valid fix came within\n"
            "S seconds (default 30), 2 bad options.\n"),
        .options = {{QStringLiteral("device"), QStringLiteral("PATH"),
                     QStringLiteral("the receiver's serial device"), true},
                    {QStringLiteral("gpsd"), QStringLiteral("HOST:PORT"),
                     QStringLiteral("gpsd's address, usually 127.0.0.1:2947")},
                    {QStringLiteral("count"), QStringLiteral("N"),
                     QStringLiteral("the fixes to print (default 1)")},
                    {QStringLiteral("timeout"), QStringLiteral("S"),
                     QStringLiteral("seconds to wait for each fix (default 30)")}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    // Equal answers mean both were given or neither, so this one test refuses both cases.
    if (line.IsSet(QStringLiteral("device")) == line.IsSet(QStringLiteral("gpsd")))
        return line.Refuse(QStringLiteral("one of --device and --gpsd is needed"));
    GpsSource source;
    if (line.IsSet(QStringLiteral("device"))) {
        source = SerialGps(line.Value(QStringLiteral("device")));
    } else {
        const std::optional<GpsSource> gpsd = GpsdAddress(line.Value(QStringLiteral("gpsd")));
        if (!gpsd)
            return line.Refuse(QStringLiteral("--gpsd takes HOST:PORT"));
        source = *gpsd;
    }
    bool ok = false;
    const int count = line.Value(QStringLiteral("count"), QStringLiteral("1")).toInt(&ok);
    if (!ok || count < 1)
        return line.Refuse(QStringLiteral("--count takes a whole number of 1 or more"));
    const double seconds =
        line.Value(QStringLiteral("timeout"), QStringLiteral("30")).toDouble(&ok);
    if (!ok || seconds <= 0)
        return line.Refuse(QStringLiteral("--timeout takes a number of seconds above 0"));

    GpsReceiver receiver;
    // Only a valid fix restarts the wait; a receiver that reports having no fix does not.
    QTimer wait;
    wait.setSingleShot(true);
    // 2.5 seconds become 2500 ms; what is below a millisecond is cut off.
    wait.setInterval(std::chrono::milliseconds(qint64(seconds * 1000)));
    // Declared after the receiver and the timer, the loop is destroyed before them; as the context
    // of the connections it then takes the handlers away.
    QEventLoop loop;
    int printed = 0;
    int status = 0;
    QObject::connect(&receiver, &GpsReceiver::FixReceived, &loop, [&](const RmcReading& r) {
        // One read may bring more fixes than are still wanted.
        if (r.outcome != RmcOutcome::Valid || printed == count)
            return;
        Print(stdout, FixLine(r.fix));
        wait.start();
        // quit() only asks the loop to end, so further fixes of the same read still reach this
        // handler: with a count of 2 and three fixes, the third is stopped by the test above.
        if (++printed == count)
            loop.quit();
    });
    QObject::connect(&wait, &QTimer::timeout, &loop, [&] {
        Print(stderr, QStringLiteral("gps: no valid fix within %1 s\n").arg(seconds));
        status = 1;
        loop.quit();
    });
    QObject::connect(&receiver, &GpsReceiver::Trouble, &loop,
                     [&](GpsTrouble trouble, const QString& detail) {
                         // Trouble that leaves the receiver running is passed over without a word;
                         // the wait still limits how long that may go on.
                         if (receiver.IsRunning())
                             return;
                         Print(stderr, GpsTroubleText(trouble, detail, Language::English) + u'\n');
                         status = 1;
                         loop.quit();
                     });
    if (!receiver.Start(source)) {
        Print(stderr, QStringLiteral("gps: %1: %2\n").arg(source.device, receiver.ErrorText()));
        return 1;
    }
    wait.start();
    loop.exec();
    receiver.Stop();
    return status;
}
