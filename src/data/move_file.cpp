#include "data/move_file.h"

#include <QFile>
#include <QFileInfo>

bool MoveFileReplacing(const QString& source, const QString& destination)
{
    if (!QFileInfo::exists(source))
        return false;
    // Copied under another name first, so that a failed copy never leaves half a destination.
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
