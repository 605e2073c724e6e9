#include "data/data_file_bytes.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mappings the SIGBUS handler may repair, kept where a signal handler can read them
// without locks. Lists of records in use at once are few; when all entries are taken, a file
// is read into memory instead.
constexpr int kGuardedMappings = 64;

struct GuardedRange {
    std::atomic<std::uintptr_t> start{0};  // 0: the entry is free
    std::atomic<std::uintptr_t> end{0};
};

GuardedRange g_ranges[kGuardedMappings];
struct sigaction g_previous {};
std::atomic<bool> g_installed{false};

void RepairMapping(int, siginfo_t* info, void*)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    for (GuardedRange& range : g_ranges) {
        const std::uintptr_t start = range.start.load(std::memory_order_acquire);
        const std::uintptr_t end = range.end.load(std::memory_order_acquire);
        if (start == 0 || address < start || address >= end)
            continue;
        // Everything from the faulting page on: the file lost its tail.
        const std::uintptr_t from = address & ~(pageSize - 1);
        void* patch = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (patch == MAP_FAILED)
            break;
        std::memset(patch, 0xFF, end - from);
        ::mprotect(patch, end - from, PROT_READ);
        return;  // the access is made again, now to the patch
    }
    // Not one of ours: whatever handled SIGBUS before handles it (the access faults again).
    ::sigaction(SIGBUS, &g_previous, nullptr);
}

void InstallHandler()
{
    bool expected = false;
    if (!g_installed.compare_exchange_strong(expected, true))
        return;
    struct sigaction action {};
    action.sa_sigaction = RepairMapping;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

// The entry now guarding [start, start + size), or -1 when the table is full.
int Guard(const void* start, std::size_t size)
{
    InstallHandler();
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    for (int i = 0; i < kGuardedMappings; ++i) {
        std::uintptr_t free = 0;
        if (g_ranges[i].start.compare_exchange_strong(free, begin, std::memory_order_acq_rel)) {
            g_ranges[i].end.store(begin + size, std::memory_order_release);
            return i;
        }
    }
    return -1;
}

void Unguard(int entry)
{
    g_ranges[entry].end.store(0, std::memory_order_release);
    g_ranges[entry].start.store(0, std::memory_order_release);
}

// The file's bytes read with plain reads, or an empty array when a read fails.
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

// Maps every page of the file at once rather than on a fault for every few. Huge pages where
// the kernel has them: a file read from the disk now comes in 2 MiB pieces, and every later
// look at a record crosses far fewer pages; on virtual machines each 4 KiB page a program
// touches first costs microseconds.
void MapAllPages(void* mapped, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    ::madvise(mapped, size, MADV_HUGEPAGE);
#endif
#ifndef MADV_POPULATE_READ
    constexpr int MADV_POPULATE_READ = 22;  // Linux 5.14; older kernels refuse it harmlessly
#endif
    ::madvise(mapped, size, MADV_POPULATE_READ);
}

// Closes the descriptor when it leaves scope: a mapping needs it no longer.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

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
    failure = Failure::None;
    std::shared_ptr<DataFileBytes> bytes(new DataFileBytes);
    if (size == 0)
        return bytes;
    void* mapped = ::mmap(nullptr, std::size_t(size), PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (mapped != MAP_FAILED) {
        MapAllPages(mapped, std::size_t(size));
        bytes->guard_ = Guard(mapped, std::size_t(size));
        if (bytes->guard_ >= 0) {
            bytes->data_ = static_cast<const unsigned char*>(mapped);
            bytes->size_ = std::size_t(size);
            bytes->mapped_ = true;
            return bytes;
        }
        ::munmap(mapped, std::size_t(size));
    }
    const QByteArray read = ReadAll(file.fd, size);
    if (read.size() != size) {
        failure = Failure::Unreadable;
        return nullptr;
    }
    bytes->Keep(read);
    return bytes;
}

std::shared_ptr<DataFileBytes> DataFileBytes::Hold(const QByteArray& bytes)
{
    std::shared_ptr<DataFileBytes> held(new DataFileBytes);
    held->Keep(bytes);
    return held;
}

void DataFileBytes::Keep(const QByteArray& bytes)
{
    held_ = bytes;
    data_ = reinterpret_cast<const unsigned char*>(held_.constData());
    size_ = std::size_t(held_.size());
}

DataFileBytes::~DataFileBytes()
{
    if (!mapped_)
        return;
    // Unguarded first: the range may be handed out again as soon as it is unmapped.
    Unguard(guard_);
    ::munmap(const_cast<unsigned char*>(data_), size_);
}
