#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Guards against archives that unpack to far more than any package holds ("zip bombs").
// The largest data file is 256 MB and a whole package a few tens of MB, so an archive that
// unpacks to more than 1 GiB in total is refused ...
constexpr qint64 kMaxUnpackedBytes = qint64(1) << 30;
// ... and so is one that unpacks to more than 200 times its own size once it has produced
// 16 MiB (forecast files, texts and pictures compress far less; zeros compress 1000-fold).
constexpr qint64 kMaxCompressionRatio = 200;
constexpr qint64 kRatioCheckedFromBytes = qint64(16) << 20;
// No package holds more than a few hundred members.
constexpr int kMaxArchiveMembers = 100000;

struct ExtractResult {
    enum class Status {
        Ok,
        CannotOpen,   // missing or unreadable
        Unsafe,       // a member would land outside the target, is no plain file or folder,
                      // or its name holds control characters
        TooLarge,     // beyond the limits above
        Damaged,      // no zip archive, or a directory, read or checksum error
        CannotWrite,  // the target or its temporary folder cannot be written
    };
    Status status = Status::Ok;
    QString detail;     // what was wrong, with the member's name, for logs and tests
    QStringList files;  // relative names of the files moved into the target, in archive order
    bool Ok() const { return status == Status::Ok; }
};

// Unpacks the zip archive into `targetDir`, replacing files of the same name. Members are
// written into a temporary folder beside the target and moved in only after the whole archive
// was read without fault, so a refused or damaged archive leaves the target as it was.
// Refused: archives whose central directory is missing, cut or disagrees with the members'
// local headers (see ReadZipDirectory), absolute names, names with ".." components or
// control characters, links of any kind and special files (the packages hold none),
// encrypted members, and archives beyond the size limits. File
// modes are not taken from the archive (files become 0644 less the umask); last-write times
// are. `progress` receives percents of the archive read.
ExtractResult ExtractZipSafely(const QString& archivePath, const QString& targetDir,
                               const std::function<void(int)>& progress = {});

// True when the archive opens as a zip archive and every member reads to its end with a good
// checksum, none encrypted: a copy worth keeping as the fallback of a later unpacking.
bool ZipArchiveReadable(const QString& archivePath);
