/*
 * Finds archives whatever the case of their names and carries a fetched one from its hidden
 * incoming name to its final one. The arrival check, the take-in and the discard all build the
 * hidden path through the same function, so they agree on the file. After a successful take-in the
 * hidden name is gone, and a later discard finds nothing to delete.
 */
#include "transfer/archive_files.h"

#include "data/move_file.h"
#include "transfer/safe_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

QString FindArchive(const QString& dir, const QString& name)
{
    const QDir folder(dir);
    if (name.isEmpty())
        return {};
    if (QFileInfo(folder.filePath(name)).isFile())
        return folder.filePath(name);
    // If several spellings exist and none is exact, the first in the listing's order wins.
    for (const QString& entry : folder.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

QString IncomingArchivePath(const QString& dataDir, const QString& name)
{
    return QDir(dataDir).filePath(u'.' + name.toLower() + QStringLiteral(".incoming"));
}

bool AllArchivesArrived(const QString& dataDir, const QStringList& names)
{
    // An empty list counts as arrived, since no name can fail the test.
    for (const QString& name : names) {
        if (!QFileInfo(IncomingArchivePath(dataDir, name)).isFile())
            return false;
    }
    return true;
}

void DiscardIncomingArchives(const QString& dataDir, const QStringList& names)
{
    for (const QString& name : names)
        QFile::remove(IncomingArchivePath(dataDir, name));
}

bool TakeInArchive(const QString& name, const QString& dataDir, const QString& backupDir)
{
    const QString incoming = IncomingArchivePath(dataDir, name);
    const QString target = QDir(dataDir).filePath(name.toLower());
    const QString previous = FindArchive(dataDir, name);
    if (!previous.isEmpty()) {
        if (ZipArchiveReadable(previous)) {
            QDir().mkpath(backupDir);
            // A copy already in the backup keeps its spelling and is the one replaced, so two
            // spellings of one archive do not pile up there.
            const QString kept = FindArchive(backupDir, name);
            MoveFileReplacing(previous,
                              kept.isEmpty() ? QDir(backupDir).filePath(name.toLower()) : kept);
        }
        // Spelled otherwise, an unreadable copy would stay beside the new one.
        if (previous != target)
            QFile::remove(previous);
    }
    // rename() replaces the target in one step: there is always an archive under the name.
    return std::rename(QFile::encodeName(incoming).constData(),
                       QFile::encodeName(target).constData()) == 0;
}
