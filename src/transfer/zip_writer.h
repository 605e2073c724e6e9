#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One member of a zip archive to be written. Regular files take their bytes from `bytes`,
// from the file `sourceFile`, or are `zeroBytes` zeros streamed in pieces (large members
// without holding them in memory). The other kinds exist so that tests can build the
// archives a hostile server might send.
struct ZipMember {
    enum class Kind { File, Directory, Symlink, Fifo };
    QString name;  // stored as given, "/" separating directories
    QByteArray bytes;
    QString sourceFile;    // read from here when not empty
    qint64 zeroBytes = 0;  // when > 0: this many zeros instead of `bytes`
    Kind kind = Kind::File;
    QString linkTarget;  // Symlink
};

// How hard to compress: Fastest is what backups use, Store keeps bytes as they are.
enum class ZipCompression { Store, Fastest, Default };

// Writes the members, in order, as a zip archive at `path` (replaced when it exists). The
// archive is written under a temporary name and renamed when complete, so a failure leaves
// no partial archive. On failure returns false and sets `error` when given.
bool WriteZip(const QString& path, const std::vector<ZipMember>& members,
              ZipCompression compression = ZipCompression::Default, QString* error = nullptr);
