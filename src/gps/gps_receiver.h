#pragma once

#include "base/text_table.h"
#include "gps/gps_source.h"
#include "gps/nmea_line_reader.h"
#include "gps/rmc_sentence.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class QIODevice;
class QSerialPort;
class QTcpSocket;

// What went wrong with the input. The first three leave the receiver running; the source is
// closed after the last two.
enum class GpsTrouble { BadChecksum, BadFields, OverlongLine, DeviceLost, GpsdUnreachable };

// The status bar's words for a trouble; detail is the system's own message, if any.
QString GpsTroubleText(GpsTrouble trouble, const QString& detail, Language language);

// Reads RMC sentences from a serial receiver at 4800 baud or from gpsd, and watches for
// silence. Everything happens on the thread that owns it, driven by its event loop.
class GpsReceiver : public QObject {
    Q_OBJECT
public:
    // About 30 seconds without an RMC sentence mean the receiver is silent.
    static constexpr std::chrono::milliseconds kSilenceLimit{30000};

    explicit GpsReceiver(std::chrono::milliseconds silenceLimit = kSilenceLimit,
                         QObject* parent = nullptr);
    ~GpsReceiver() override;

    // Taken at the next start or sentence.
    void SetSilenceLimit(std::chrono::milliseconds limit) { watchdog_.setInterval(limit); }

    // Opens the source. A serial port opens at once and false tells that it failed
    // (ErrorText says why); gpsd is reached in the background and a failure comes as
    // Trouble.
    bool Start(const GpsSource& source);
    void Stop();
    bool IsRunning() const;
    QString ErrorText() const { return error_; }

Q_SIGNALS:
    // Every RMC sentence with a good checksum, as received (for the log).
    void SentenceReceived(const QByteArray& sentence);
    // A well-formed RMC: a valid fix, or a receiver that reports having none.
    void FixReceived(const RmcReading& reading);
    // No usable RMC sentence for the silence limit.
    void Silent();
    // Input refused, or the source lost; detail is the system's message.
    void Trouble(GpsTrouble trouble, const QString& detail);

private:
    void ReadAvailable();
    void TakeLine(const QByteArray& line);
    void Lost(GpsTrouble trouble, const QString& detail);

    QTimer watchdog_;
    NmeaLineReader reader_;
    QSerialPort* serial_ = nullptr;
    QTcpSocket* socket_ = nullptr;
    QIODevice* device_ = nullptr;
    QString error_;
};
