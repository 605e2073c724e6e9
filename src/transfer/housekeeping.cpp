#include "transfer/housekeeping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool MoveFileReplacing(const QString& source, const QString& destination)
{
    if (!QFileInfo::exists(source))
        return false;
    const QString partial = destination + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return false;
    QFile::remove(destination);
    if (!QFile::rename(partial, destination)) {
        QFile::remove(partial);
        return false;
    }
    return QFile::remove(source);
}

int DeleteExpiredDataFiles(const QString& directory, int days, const QDateTime& now)
{
    // Observations, forecasts of every edition, outlooks, pictures and documents.
    static const QStringList masks{"*.a??", "*.vh?", "*.ve?", "*.vw?",
                                   "*.jpg", "*.f??", "*.r??", "*.pdf"};
    const QDateTime limit(now.date().addDays(-days), QTime(0, 0), now.timeSpec());
    const QDir dir(directory);
    int deleted = 0;
    for (const QString& mask : masks) {
        for (const QFileInfo& file : dir.entryInfoList({mask}, QDir::Files)) {
            if (file.lastModified() < limit && QFile::remove(file.absoluteFilePath()))
                ++deleted;
        }
    }
    return deleted;
}
