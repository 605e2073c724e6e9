/*
 * Turns the bytes of a serial port or a gpsd connection into RMC readings and passes them on as
 * signals. Start opens one source and puts either kind behind the same QIODevice pointer, so
 * ReadAvailable, the line reader and TakeLine work alike for both. A timer runs beside them and is
 * restarted by each accepted sentence. Stop clears the three device pointers together, and a null
 * device_ means that nothing is running.
 */
#include "gps/gps_receiver.h"

#include <QSerialPort>
#include <QTcpSocket>

namespace {

constexpr qint32 kBaudRate = 4800;
// Read in slices, so that a burst of garbage is never held whole in memory.
constexpr qint64 kReadSlice = 4096;
// gpsd sends its own JSON lines too; it adds the receiver's NMEA after this request.
constexpr char kGpsdWatch[] = "?WATCH={\"enable\":true,\"nmea\":true}\n";

}  // namespace

QString GpsTroubleText(GpsTrouble trouble, const QString& detail, Language language)
{
    const bool german = language == Language::German;
    QString text;
    switch (trouble) {
        case GpsTrouble::BadChecksum:
            return german ? QStringLiteral("GPS: Satz mit falscher Prüfsumme verworfen")
                          : QStringLiteral("GPS: sentence with a wrong checksum ignored");
        case GpsTrouble::BadFields:
            return german ? QStringLiteral("GPS: Satz mit falschen Feldern verworfen")
                          : QStringLiteral("GPS: sentence with wrong fields ignored");
        case GpsTrouble::OverlongLine:
            return german ? QStringLiteral("GPS: überlange Zeile ohne Zeilenende verworfen")
                          : QStringLiteral("GPS: overlong line without line end ignored");
        case GpsTrouble::DeviceLost:
            text =
                german ? QStringLiteral("GPS: Gerät verloren") : QStringLiteral("GPS: device lost");
            break;
        case GpsTrouble::GpsdUnreachable:
            text = german ? QStringLiteral("GPS: gpsd nicht erreichbar")
                          : QStringLiteral("GPS: gpsd not reachable");
            break;
    }
    // Only the last two troubles get here; the others have returned without their detail.
    return detail.isEmpty() ? text : text + QStringLiteral(" (") + detail + u')';
}

GpsReceiver::GpsReceiver(std::chrono::milliseconds silenceLimit, QObject* parent) : QObject(parent)
{
    // Single shot, so one silence is reported once; another report needs an accepted sentence or a
    // new Start first.
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(silenceLimit);
    connect(&watchdog_, &QTimer::timeout, this, &GpsReceiver::Silent);
}

GpsReceiver::~GpsReceiver()
{
    Stop();
}

bool GpsReceiver::Start(const GpsSource& source)
{
    Stop();
    error_.clear();
    if (source.kind == GpsSource::Kind::Serial) {
        serial_ = new QSerialPort(source.device, this);
        serial_->setBaudRate(kBaudRate);
        serial_->setDataBits(QSerialPort::Data8);
        serial_->setParity(QSerialPort::NoParity);
        serial_->setStopBits(QSerialPort::OneStop);
        serial_->setFlowControl(QSerialPort::NoFlowControl);
        // The port is opened before errorOccurred is connected, so a failed open is told by the
        // return value and not by Trouble as well.
        if (source.device.isEmpty() || !serial_->open(QIODevice::ReadOnly)) {
            // The message has to be read before Stop, which sets serial_ to null.
            error_ = source.device.isEmpty() ? QStringLiteral("no device") : serial_->errorString();
            Stop();
            return false;
        }
        // A receiver unplugged while open shows as a resource error.
        connect(serial_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                Lost(GpsTrouble::DeviceLost, serial_->errorString());
        });
        device_ = serial_;
    } else {
        socket_ = new QTcpSocket(this);
        connect(socket_, &QTcpSocket::connected, this, [this] { socket_->write(kGpsdWatch); });
        // gpsd closing the connection later is a socket error too and takes the same way.
        connect(socket_, &QTcpSocket::errorOccurred, this,
                [this] { Lost(GpsTrouble::GpsdUnreachable, socket_->errorString()); });
        socket_->connectToHost(source.host, source.port);
        device_ = socket_;
    }
    connect(device_, &QIODevice::readyRead, this, &GpsReceiver::ReadAvailable);
    // Half a line left from the former source must not be joined to the first bytes of this one.
    reader_.Clear();
    // Runs from the start, so a source that never delivers a sentence also ends in Silent.
    watchdog_.start();
    return true;
}

void GpsReceiver::Stop()
{
    watchdog_.stop();
    if (device_) {
        // Disconnected first, so that closing sends no signal back here. The device is deleted
        // later because Stop can run inside one of its own signals, by way of Lost.
        device_->disconnect(this);
        device_->close();
        device_->deleteLater();
    }
    device_ = nullptr;
    serial_ = nullptr;
    socket_ = nullptr;
}

bool GpsReceiver::IsRunning() const
{
    return device_ != nullptr;
}

void GpsReceiver::ReadAvailable()
{
    // device_ is tested again on each round, since a slot connected to the signals below may call
    // Stop, which sets it to null.
    while (device_ && device_->bytesAvailable() > 0) {
        const QByteArray data = device_->read(kReadSlice);
        if (data.isEmpty())
            break;
        for (const QByteArray& line : reader_.Feed(data))
            TakeLine(line);
        // One Trouble for each slice read, however many overlong lines were counted in it.
        if (reader_.TakeOverlongCount() > 0)
            Q_EMIT Trouble(GpsTrouble::OverlongLine, {});
    }
}

void GpsReceiver::TakeLine(const QByteArray& line)
{
    const RmcReading reading = ParseRmc(line);
    if (reading.outcome == RmcOutcome::NotRmc)
        return;
    if (reading.outcome == RmcOutcome::BadChecksum || reading.outcome == RmcOutcome::BadFields) {
        Q_EMIT Trouble(reading.outcome == RmcOutcome::BadChecksum ? GpsTrouble::BadChecksum
                                                                  : GpsTrouble::BadFields,
                       {});
        return;
    }
    // Refused sentences and other kinds of line have returned above without touching the timer, so
    // a stream of nothing else still ends in Silent.
    watchdog_.start();
    Q_EMIT SentenceReceived(line);
    Q_EMIT FixReceived(reading);
}

void GpsReceiver::Lost(GpsTrouble trouble, const QString& detail)
{
    // Stopping comes first, so a slot of Trouble finds the receiver closed and may call Start
    // again. error_ is set before the signal, so ErrorText already has the message there.
    Stop();
    error_ = detail;
    Q_EMIT Trouble(trouble, detail);
}
