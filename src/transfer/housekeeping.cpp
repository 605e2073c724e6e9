/*
 * Keeps the data directory in order: deletes aged files, notices a changed operator info file, and
 * packs chosen data files into one backup archive or restores them from it. Backup and restore
 * meet only in BackupArchive, which gives both the same path. Outcomes are returned as counts,
 * flags or messages, and no function here shows anything itself.
 */
#include "transfer/housekeeping.h"

#include "settings/settings.h"
#include "transfer/safe_extract.h"
#include "transfer/unpack.h"
#include "transfer/zip_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

int DeleteExpiredDataFiles(const QString& directory, int days, const QDateTime& now)
{
    // Observations, forecasts of every edition, outlooks, pictures and documents.
    static const QStringList masks{"*.a??", "*.vh?", "*.ve?", "*.vw?",
                                   "*.jpg", "*.f??", "*.r??", "*.pdf"};
    // The limit is a midnight, not a span of hours: on the 10th at 15:00 with 3 days it is the 7th
    // at 00:00, and a file changed at that moment or later stays.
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

int DeleteOldPictures(const QString& dataDir, const QString& stem, bool autoDelete, int days,
                      const QDateTime& now)
{
    if (!autoDelete)
        return 0;
    int deleted = 0;
    for (const char* extension : {".bmp", ".jpg", ".pdf", ".png"}) {
        const QFileInfo file(QDir(dataDir).filePath(stem + QLatin1String(extension)));
        // A missing file counts as infinitely old: the attempt below does nothing then.
        if (!file.exists())
            continue;
        // Age counts in elapsed seconds here, not calendar days: with 2 days a file goes once it
        // is more than 172800 seconds old.
        if (file.lastModified().secsTo(now) > qint64(days) * 86400 &&
            QFile::remove(file.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}

QString OperatorInfoFile(const QString& dataDir, const QString& applicationTitle)
{
    // Only the first five characters of the title count: "Mareva32" gives "marev.asc".
    return QDir(dataDir).filePath(applicationTitle.toLower().left(5) + QStringLiteral(".asc"));
}

// Compares the file's size with the one the caller keeps in info, then stores the new size there.
// When it returns early, info stays as it was.
bool OperatorInfoChanged(const QString& dataDir, const QString& applicationTitle,
                         bool startedWithArgument, int& info)
{
    if (startedWithArgument)
        return false;
    QFile file(OperatorInfoFile(dataDir, applicationTitle));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Sizes beyond the range of int are capped, so the conversion cannot overflow.
    const int size = static_cast<int>(std::min<qint64>(file.size(), INT_MAX));
    const bool changed = size != info;
    info = size;
    return changed;
}

QString BackupArchive(const Settings& settings)
{
    return QDir(settings.BackupDir).filePath(QStringLiteral("Mareva32.bck"));
}

QStringList BackupMasks(const Settings& settings)
{
    QStringList masks;
    if (settings.BmpBk)
        masks << QStringLiteral("*.bmp");
    if (settings.SatBk)
        masks << QStringLiteral("*.jpg");
    if (settings.VhBk)
        masks << QStringLiteral("*.vh?");
    if (settings.AktBk)
        masks << QStringLiteral("*.ao?");
    if (settings.XXBk)
        masks << QStringLiteral("*.xx?");
    return masks;
}

BackupResult BackupData(const Settings& settings, const std::function<void(int)>& progress)
{
    BackupResult result;
    const QStringList masks = BackupMasks(settings);
    // With no kind of file selected, an existing archive is left alone and the result is unwritten
    // with an empty message.
    if (masks.isEmpty())
        return result;
    const QDir data(settings.DataDir);
    std::vector<ZipMember> members;
    QStringList seen;
    for (const QString& mask : masks) {
        for (const QFileInfo& file : data.entryInfoList({mask}, QDir::Files, QDir::Name)) {
            // A file that matches several masks is packed once.
            if (seen.contains(file.fileName()))
                continue;
            seen << file.fileName();
            ZipMember member;
            member.name = file.fileName();
            member.sourceFile = file.absoluteFilePath();
            members.push_back(member);
        }
    }
    if (progress)
        progress(0);
    QDir().mkpath(settings.BackupDir);
    QString error;
    // Nothing to pack is not checked separately: an empty member list still goes to WriteZip.
    if (!WriteZip(BackupArchive(settings), members, ZipCompression::Fastest, &error)) {
        result.message = error;
        return result;
    }
    if (progress)
        progress(100);
    result.written = true;
    result.files = static_cast<int>(members.size());
    return result;
}

RestoreResult RestoreBackup(const Settings& settings, const std::function<void(int)>& progress)
{
    RestoreResult result;
    const QString archive = BackupArchive(settings);
    if (!QFileInfo(archive).isFile()) {
        result.message = settings.Language == QLatin1String("49")
                             ? QStringLiteral("Keinen gültigen Backup-File gefunden")
                             : QStringLiteral("No valid backup file found");
        return result;
    }
    const ExtractResult extracted = ExtractZipSafely(archive, settings.DataDir, progress);
    // Whatever made the extraction fail, the user gets the corrupt-archive text with the file's
    // bare name.
    if (!extracted.Ok()) {
        result.message = CorruptArchiveText(QFileInfo(archive).fileName());
        return result;
    }
    result.restored = true;
    result.files = extracted.files;
    return result;
}
