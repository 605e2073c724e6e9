#pragma once

#include <QByteArray>
#include <QString>

// Qt carries file names as UTF-8 text. A name that is not UTF-8 (a directory made on a Latin-1
// system, a memory stick written elsewhere) would lose bytes on the way and then name another
// file, or none. Such a path is reached through a descriptor the process holds open on its
// directory: "/proc/self/fd/N/name", which Qt carries unharmed and the kernel resolves to the
// real bytes. Relative paths are taken from the current directory as it is on disk.
// Paths that Qt carries as they are come back unchanged.
QString PathFromFileSystem(const QByteArray& raw);

// Whether a path goes through such a descriptor: it holds in this process only and is never
// taken from a stored setting.
bool IsProcessLocalPath(const QString& path);
