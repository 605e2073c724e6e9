#include "data/data_file_bytes.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when it leaves scope.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file's `size` bytes read with plain reads, or an empty array when a read fails or the
// file ends sooner (it was cut short meanwhile).
QByteArray ReadAll(int fd, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, std::size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done == size ? bytes : QByteArray();
}

}  // namespace

std::shared_ptr<DataFileBytes> DataFileBytes::Load(const QString& path, qint64 maxBytes,
                                                   Failure& failure)
{
    // Opened without waiting, so that a named pipe is found out by its type rather than
    // waited on.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        failure = file.fd < 0 && errno == ENOENT ? Failure::Missing : Failure::Unreadable;
        return nullptr;
    }
    const qint64 size = status.st_size;
    if (size > maxBytes) {
        failure = Failure::TooLarge;
        return nullptr;
    }
    const QByteArray bytes = ReadAll(file.fd, size);
    if (bytes.size() != size) {
        failure = Failure::Unreadable;
        return nullptr;
    }
    failure = Failure::None;
    return Hold(bytes);
}

std::shared_ptr<DataFileBytes> DataFileBytes::Hold(const QByteArray& bytes)
{
    return std::shared_ptr<DataFileBytes>(new DataFileBytes(bytes));
}
