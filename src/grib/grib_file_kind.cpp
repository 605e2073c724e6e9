/*
 * Decides whether a directory entry is listed as GRIB, trying the name first and opening the file
 * only when the name does not settle it.
 */
#include "grib/grib_file_kind.h"

#include <QFile>

bool StartsAsGrib(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "GRIB";
}

bool HasGribExtension(const QString& fileName)
{
    // Without a dot section() returns the whole name, so a file called just "grib" would match;
    // the test for a dot rules it out.
    const QString suffix = fileName.section(u'.', -1).toLower();
    return fileName.contains(u'.') &&
           QStringList{QStringLiteral("grb"),   QStringLiteral("grb2"),  QStringLiteral("grib"),
                       QStringLiteral("grib1"), QStringLiteral("grib2"), QStringLiteral("gb2")}
               .contains(suffix);
}

bool ListedAsGrib(const QFileInfo& file)
{
    // Only regular files are read: a named pipe would hold the dialog.
    return file.isDir() || HasGribExtension(file.fileName()) ||
           (file.isFile() && StartsAsGrib(file.filePath()));
}
