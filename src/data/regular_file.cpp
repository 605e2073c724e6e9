/*
 * The type test runs first, so a path that fails it is never opened.
 */
#include "data/regular_file.h"

#include <QFileInfo>

bool IsRegularFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool OpenRegularFile(QFile& file)
{
    return IsRegularFile(file.fileName()) && file.open(QIODevice::ReadOnly);
}
