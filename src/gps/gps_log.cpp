/*
 * Writes received sentences to a text file that is opened and closed again for each call, so no
 * handle is held between them.
 */
#include "gps/gps_log.h"

#include <QDir>
#include <QFile>

void GpsLog::Begin()
{
    QFile file(path_);
    (void)file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void GpsLog::Append(const QByteArray& sentence)
{
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(sentence + "\r\n");
}

QString GpsLogPath(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("GPSLog.txt"));
}
