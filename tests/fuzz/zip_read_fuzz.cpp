#include "transfer/safe_extract.h"
#include "transfer/zip_directory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The regular files below `root`, by their names relative to it.
QSet<QString> FilesBelow(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isDir() || info.isSymLink())
            files.insert(QDir(root).relativeFilePath(info.filePath()));
    }
    return files;
}

}  // namespace

// Reads arbitrary bytes as a fetched package: its central directory, then unpacked into an
// empty folder, as the unpacking of packages does. An archive whose directory is refused is
// not unpacked, and one unpacked holds no more files than its directory lists. A refused
// archive must leave the folder empty and nothing beside it; an accepted one must have
// written exactly the regular files it reports, and no link. Every input overwrites the one
// archive of this process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir dir;
    static const QString archive = dir.filePath(QStringLiteral("package.zip"));
    static const QString target = dir.filePath(QStringLiteral("Daten"));
    QFile file(archive);
    if (!QDir(target).removeRecursively() || !QDir().mkpath(target) ||
        !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();  // the temporary directory is gone or full: no run is of use then
    file.close();

    const ZipDirectory directory = ReadZipDirectory(archive, kMaxArchiveMembers);
    const ExtractResult result = ExtractZipSafely(archive, target);
    if (result.Ok() && (!directory.Ok() || result.files.size() > directory.entries.size()))
        std::abort();
    if (QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
        QStringList({QStringLiteral("Daten"), QStringLiteral("package.zip")}))
        std::abort();  // a staging folder or a member left beside the target
    const QSet<QString> files = FilesBelow(target);
    const QSet<QString> reported(result.files.begin(), result.files.end());
    if (result.Ok() ? files != reported || reported.size() != result.files.size()
                    : !files.isEmpty())
        std::abort();
    return 0;
}
