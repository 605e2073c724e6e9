#include "data/mapped_file.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>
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

void RepairMapping(int signal, siginfo_t* info, void* context)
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
    (void)signal;
    (void)context;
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

}  // namespace

std::shared_ptr<DataFileBytes> DataFileBytes::Load(QFile& file)
{
    const qint64 size = file.size();
    std::shared_ptr<DataFileBytes> bytes(new DataFileBytes);
    if (size > 0 && file.handle() >= 0) {
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        flags |= MAP_POPULATE;  // all pages at once rather than a fault for every few
#endif
        void* mapped = ::mmap(nullptr, std::size_t(size), PROT_READ, flags, file.handle(), 0);
        if (mapped != MAP_FAILED) {
            bytes->guard_ = Guard(mapped, std::size_t(size));
            if (bytes->guard_ >= 0) {
                bytes->data_ = static_cast<const unsigned char*>(mapped);
                bytes->size_ = std::size_t(size);
                bytes->mapped_ = true;
                return bytes;
            }
            ::munmap(mapped, std::size_t(size));
        }
    }
    const QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return nullptr;
    return Hold(read);
}

std::shared_ptr<DataFileBytes> DataFileBytes::Hold(const QByteArray& bytes)
{
    std::shared_ptr<DataFileBytes> held(new DataFileBytes);
    held->held_ = bytes;
    held->data_ = reinterpret_cast<const unsigned char*>(held->held_.constData());
    held->size_ = std::size_t(held->held_.size());
    return held;
}

DataFileBytes::~DataFileBytes()
{
    if (!mapped_)
        return;
    // Unguarded first: the range may be handed out again as soon as it is unmapped.
    Unguard(guard_);
    ::munmap(const_cast<unsigned char*>(data_), size_);
}
