#include "transfer/safe_extract.h"

#include "transfer/zip_directory.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct ReaderCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

ExtractResult Failed(ExtractResult::Status status, const QString& detail)
{
    ExtractResult result;
    result.status = status;
    result.detail = detail;
    return result;
}

// The member's name as a relative path of plain components, or empty when it is unsafe.
// `skip` is set for names that name nothing (".", "./"). The name is the one libarchive
// gives, which may come from a field for names in Unicode instead of the checked headers, so
// control characters are looked for here too.
QString SafeRelativeName(QString name, bool& skip)
{
    skip = false;
    name.replace(u'\\', u'/');  // archives made on Windows may separate with backslashes
    if (name.isEmpty() || name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':') ||
        std::any_of(name.cbegin(), name.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return {};
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return {};
        if (part != QLatin1String("."))
            parts.append(part);
    }
    if (parts.isEmpty())
        skip = true;
    return parts.join(u'/');
}

// libarchive's zip reader turns members of other Unix types into plain files; a package
// holding a pipe or a device was not made by the weather service, so the Unix types kept in
// the central directory are checked first. The name of the first special member, else empty.
QString SpecialMember(const std::vector<ZipDirectoryEntry>& entries)
{
    for (const ZipDirectoryEntry& entry : entries) {
        const quint32 type = entry.unixType;
        if (entry.madeOnUnix && type != 0 && type != 0100000 && type != 0040000 && type != 0120000)
            return QString::fromUtf8(entry.name);
    }
    return {};
}

bool SameDevice(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// A temporary folder on the target's file system, so that members move in by renaming:
// beside the target, or inside it when its parent cannot be written to.
std::unique_ptr<QTemporaryDir> MakeStaging(const QString& target)
{
    const QFileInfo info(target);
    const QString parent = info.absolutePath();
    if (SameDevice(parent, target)) {
        auto beside = std::make_unique<QTemporaryDir>(
            parent + QStringLiteral("/.") + info.fileName() + QStringLiteral(".unpack-XXXXXX"));
        if (beside->isValid())
            return beside;
    }
    auto inside = std::make_unique<QTemporaryDir>(target + QStringLiteral("/.unpack-XXXXXX"));
    if (inside->isValid())
        return inside;
    return nullptr;
}

// Collects the archive's small blocks into writes of up to 2 MiB: far fewer calls into the
// kernel, which then also keeps the file in large pages of its cache, and a data file read
// later is copied from those in fewer pieces.
class ChunkedWriter {
public:
    explicit ChunkedWriter(int fd) : fd_(fd) {}

    // False with errno set when a write fails.
    bool Add(const char* bytes, size_t size, la_int64_t offset)
    {
        if (offset != start_ + la_int64_t(pending_.size())) {
            if (!Flush())
                return false;
            start_ = offset;
        }
        while (size > 0) {
            const size_t taken = std::min(size, kChunkBytes - pending_.size());
            pending_.insert(pending_.end(), bytes, bytes + taken);
            bytes += taken;
            size -= taken;
            if (pending_.size() == kChunkBytes && !Flush())
                return false;
        }
        return true;
    }

    bool Flush()
    {
        const char* bytes = pending_.data();
        size_t size = pending_.size();
        while (size > 0) {
            const ssize_t written = ::pwrite(fd_, bytes, size, start_);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            bytes += written;
            start_ += written;
            size -= static_cast<size_t>(written);
        }
        pending_.clear();
        return true;
    }

private:
    static constexpr size_t kChunkBytes = size_t(2) << 20;

    int fd_;
    la_int64_t start_ = 0;  // where the pending bytes go in the file
    std::vector<char> pending_;
};

// Writes the current member's data to `path`, counting every byte against the limits.
ExtractResult::Status WriteMember(archive* a, archive_entry* entry, const QString& path,
                                  qint64& total, qint64 archiveSize, QString& detail)
{
    // The path and the system's word for why the last call on it failed.
    const auto systemError = [&path] {
        return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    };
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        detail = systemError();
        return ExtractResult::Status::CannotWrite;
    }
    ExtractResult::Status status = ExtractResult::Status::Ok;
    ChunkedWriter out(fd);
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int r = archive_read_data_block(a, &block, &size, &offset);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK) {
            detail = QString::fromUtf8(archive_error_string(a));
            status = ExtractResult::Status::Damaged;
            break;
        }
        total += static_cast<qint64>(size);
        if (total > kMaxUnpackedBytes ||
            (total > kRatioCheckedFromBytes && total / kMaxCompressionRatio > archiveSize)) {
            detail = QStringLiteral("unpacks to more than allowed");
            status = ExtractResult::Status::TooLarge;
            break;
        }
        if (!out.Add(static_cast<const char*>(block), size, offset)) {
            detail = systemError();
            status = ExtractResult::Status::CannotWrite;
            break;
        }
    }
    if (status == ExtractResult::Status::Ok && !out.Flush()) {
        detail = systemError();
        status = ExtractResult::Status::CannotWrite;
    }
    if (status == ExtractResult::Status::Ok && archive_entry_mtime_is_set(entry)) {
        const struct timespec times[2] = {
            {0, UTIME_OMIT}, {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
        ::futimens(fd, times);
    }
    if (::close(fd) != 0 && status == ExtractResult::Status::Ok) {
        detail = systemError();
        status = ExtractResult::Status::CannotWrite;
    }
    return status;
}

// True when every folder on the way from the target to `relative` that exists already is a
// real folder, not a link that would lead the move elsewhere, and the file itself is no folder.
bool MovesInside(const QString& target, const QString& relative)
{
    const QStringList parts = relative.split(u'/');
    QString path = target;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        path += u'/' + parts[i];
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return false;
    }
    const QFileInfo file(target + u'/' + relative);
    return !(file.isDir() && !file.isSymLink());
}

}  // namespace

ExtractResult ExtractZipSafely(const QString& archivePath, const QString& targetDir,
                               const std::function<void(int)>& progress)
{
    const QFileInfo archiveInfo(archivePath);
    if (!archiveInfo.isFile())
        return Failed(ExtractResult::Status::CannotOpen, archivePath + QStringLiteral(": missing"));
    const qint64 archiveSize = std::max<qint64>(archiveInfo.size(), 1);
    const QString target = QDir(targetDir).absolutePath();
    if (!QDir().mkpath(target))
        return Failed(ExtractResult::Status::CannotWrite, target);

    const ZipDirectory directory = ReadZipDirectory(archivePath, kMaxArchiveMembers);
    switch (directory.fault) {
        case ZipDirectory::Fault::None:
            break;
        case ZipDirectory::Fault::Damaged:
            return Failed(ExtractResult::Status::Damaged, directory.detail);
        case ZipDirectory::Fault::UnsafeName:
            return Failed(ExtractResult::Status::Unsafe, directory.detail);
        case ZipDirectory::Fault::TooManyMembers:
            return Failed(ExtractResult::Status::TooLarge, directory.detail);
    }
    const QString special = SpecialMember(directory.entries);
    if (!special.isEmpty())
        return Failed(ExtractResult::Status::Unsafe,
                      special + QStringLiteral(": not a plain file or folder"));

    // libarchive does not take an archive without members for a zip; it unpacks to nothing.
    if (directory.entries.empty()) {
        if (progress)
            progress(100);
        return {};
    }

    // Only the reader that follows the central directory: the one that walks the local
    // headers would unpack what the directory does not list.
    std::unique_ptr<archive, ReaderCloser> a(archive_read_new());
    archive_read_support_format_zip_seekable(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(), 1 << 16) !=
        ARCHIVE_OK)
        return Failed(ExtractResult::Status::CannotOpen,
                      QString::fromUtf8(archive_error_string(a.get())));

    const std::unique_ptr<QTemporaryDir> staging = MakeStaging(target);
    if (!staging)
        return Failed(ExtractResult::Status::CannotWrite, target);
    const QString stage = staging->path();

    QStringList files;
    QSet<QString> written;  // the names in `files`, found without searching the list
    qint64 total = 0;
    int lastPercent = -1;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        // Warnings here are about the character set of names; the name is checked below.
        if (r < ARCHIVE_WARN)
            return Failed(ExtractResult::Status::Damaged,
                          QString::fromUtf8(archive_error_string(a.get())));

        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        const QString stored = utf8 ? QString::fromUtf8(utf8) : QFile::decodeName(raw ? raw : "");
        bool skip = false;
        const QString relative = SafeRelativeName(stored, skip);
        if (skip)
            continue;
        if (relative.isEmpty())
            return Failed(ExtractResult::Status::Unsafe, stored + QStringLiteral(": unsafe name"));
        const mode_t type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
            (type != AE_IFREG && type != AE_IFDIR))
            return Failed(ExtractResult::Status::Unsafe,
                          stored + QStringLiteral(": not a plain file or folder"));
        if (archive_entry_is_encrypted(entry))
            return Failed(ExtractResult::Status::Damaged, stored + QStringLiteral(": encrypted"));
        if (archive_entry_size_is_set(entry) &&
            total + archive_entry_size(entry) > kMaxUnpackedBytes)
            return Failed(ExtractResult::Status::TooLarge,
                          stored + QStringLiteral(": unpacks to more than allowed"));

        const QString path = stage + u'/' + relative;
        if (type == AE_IFDIR) {
            if (!QDir().mkpath(path))
                return Failed(ExtractResult::Status::CannotWrite, path);
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return Failed(ExtractResult::Status::CannotWrite, path);
        QString detail;
        const ExtractResult::Status status =
            WriteMember(a.get(), entry, path, total, archiveSize, detail);
        if (status != ExtractResult::Status::Ok)
            return Failed(status, stored + QStringLiteral(": ") + detail);
        if (!written.contains(relative)) {
            written.insert(relative);
            files.append(relative);
        }
        if (progress) {
            const int percent = static_cast<int>(
                std::min<qint64>(100, archive_filter_bytes(a.get(), -1) * 100 / archiveSize));
            if (percent != lastPercent)
                progress(lastPercent = percent);
        }
    }
    if (archive_read_close(a.get()) != ARCHIVE_OK)
        return Failed(ExtractResult::Status::Damaged,
                      QString::fromUtf8(archive_error_string(a.get())));

    // Everything read cleanly: check every destination first, then move the files in.
    for (const QString& relative : files) {
        if (!MovesInside(target, relative))
            return Failed(ExtractResult::Status::Unsafe,
                          relative + QStringLiteral(": would leave the target"));
    }
    for (const QString& relative : files) {
        const QString destination = target + u'/' + relative;
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()) ||
            ::rename(QFile::encodeName(stage + u'/' + relative).constData(),
                     QFile::encodeName(destination).constData()) != 0)
            return Failed(ExtractResult::Status::CannotWrite, destination);
    }
    if (progress && lastPercent != 100)
        progress(100);
    ExtractResult result;
    result.files = files;
    return result;
}

bool ZipArchiveReadable(const QString& archivePath)
{
    std::unique_ptr<archive, ReaderCloser> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(), 1 << 16) !=
        ARCHIVE_OK)
        return false;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r < ARCHIVE_WARN || archive_entry_is_encrypted(entry))
            return false;
        // Reading the data is what checks each member's checksum.
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int read = ARCHIVE_OK;
        while ((read = archive_read_data_block(a.get(), &block, &size, &offset)) == ARCHIVE_OK) {
        }
        if (read != ARCHIVE_EOF)
            return false;
    }
    return archive_read_close(a.get()) == ARCHIVE_OK;
}
