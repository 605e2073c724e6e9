#include "data/data_file_bytes.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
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

// Memory for `size` bytes in blocks of 2 MiB that the kernel may back with one huge page
// each, or nullptr. A file of several MB read into ordinary memory costs a page fault for
// every 4 KiB, which on virtual machines takes tens of microseconds: 8 MB took 40 ms, as
// long as the rest of opening the chart.
unsigned char* HugePageMemory(std::size_t size)
{
    constexpr std::size_t kBlock = std::size_t(2) << 20;
    const std::size_t rounded = (size + kBlock - 1) / kBlock * kBlock;
    void* memory = nullptr;
    if (::posix_memalign(&memory, kBlock, rounded) != 0)
        return nullptr;
    ::madvise(memory, rounded, MADV_HUGEPAGE);  // only advice: refused, pages are small
    return static_cast<unsigned char*>(memory);
}

// Reads the file's `size` bytes into `bytes` with plain reads; false when a read fails or the
// file ends sooner (it was cut short meanwhile).
bool ReadAll(int fd, unsigned char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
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
    if (status.st_size > maxBytes) {
        failure = Failure::TooLarge;
        return nullptr;
    }
    std::shared_ptr<DataFileBytes> bytes(new DataFileBytes);
    bytes->size_ = std::size_t(status.st_size);
    if (bytes->size_ > 0) {
        bytes->read_.reset(HugePageMemory(bytes->size_));
        bytes->data_ = bytes->read_.get();
        if (bytes->data_ == nullptr || !ReadAll(file.fd, bytes->read_.get(), bytes->size_)) {
            failure = Failure::Unreadable;
            return nullptr;
        }
    }
    failure = Failure::None;
    return bytes;
}

std::shared_ptr<DataFileBytes> DataFileBytes::Hold(const QByteArray& bytes)
{
    std::shared_ptr<DataFileBytes> held(new DataFileBytes);
    held->held_ = bytes;
    held->data_ = reinterpret_cast<const unsigned char*>(held->held_.constData());
    held->size_ = std::size_t(held->held_.size());
    return held;
}
