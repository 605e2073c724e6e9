#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// The log of received RMC sentences, one a line ("GPSLog.txt" in the program directory).
// Failures to write are ignored: the log must never stop the reception.
class GpsLog {
public:
    explicit GpsLog(QString path) : path_(std::move(path)) {}

    // Starts an empty log.
    void Begin();
    void Append(const QByteArray& sentence);

    const QString& Path() const { return path_; }

private:
    QString path_;
};

// The log file in a program directory.
QString GpsLogPath(const QString& programDir);
