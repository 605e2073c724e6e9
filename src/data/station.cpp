#include "data/station.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#define MAREVA_RECORD_POOL 1
#endif
// Sanitizers watch every allocation on its own: a pool would hide what they look for.
#if defined(__SANITIZE_ADDRESS__)
#undef MAREVA_RECORD_POOL
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#undef MAREVA_RECORD_POOL
#endif
#endif

namespace {

#ifdef MAREVA_RECORD_POOL

// Blocks of 2 MiB aligned to their size, which the kernel backs with one huge page each where
// it can: one fault per block instead of one per 4 KiB page of a record.
constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
constexpr std::size_t kSlotBytes = (sizeof(TStation) + 63) / 64 * 64;
constexpr std::size_t kSlotsPerBlock = kBlockBytes / kSlotBytes;

struct Block {
    std::byte* memory = nullptr;
    std::size_t unused = 0;  // the slots from this one on were never handed out
    std::size_t live = 0;
    void* freed = nullptr;  // slots given back, each holding the address of the next
};

std::byte* MapAlignedBlock()
{
    void* mapped = ::mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const std::uintptr_t tail = aligned + kBlockBytes;
    if (tail < start + 2 * kBlockBytes)
        ::munmap(reinterpret_cast<void*>(tail), start + 2 * kBlockBytes - tail);
    ::madvise(reinterpret_cast<void*>(aligned), kBlockBytes, MADV_HUGEPAGE);
    return reinterpret_cast<std::byte*>(aligned);
}

// Hands out record-sized slots of the blocks; a block goes back to the system as soon as
// none of its records is left.
class RecordPool {
public:
    // Nullptr when no block can be had.
    void* Allocate()
    {
        const std::lock_guard lock(mutex_);
        Block* block = BlockWithRoom();
        if (block == nullptr)
            return nullptr;
        void* slot = block->freed;
        if (slot != nullptr)
            block->freed = *static_cast<void**>(slot);
        else
            slot = block->memory + block->unused++ * kSlotBytes;
        ++block->live;
        return slot;
    }

    // False when the slot is not the pool's.
    bool Release(void* slot)
    {
        const std::lock_guard lock(mutex_);
        const auto found =
            blocks_.find(reinterpret_cast<std::uintptr_t>(slot) & ~(kBlockBytes - 1));
        if (found == blocks_.end())
            return false;
        Block& block = found->second;
        *static_cast<void**>(slot) = block.freed;
        block.freed = slot;
        if (--block.live == 0) {
            if (current_ == &block)
                current_ = nullptr;
            // A list read again takes as many blocks as it gave back: a few empty ones are
            // kept, so that it finds its memory ready instead of fresh pages to clear.
            if (empty_.size() < kEmptyBlocksKept)
                empty_.push_back(block.memory);
            else
                ::munmap(block.memory, kBlockBytes);
            blocks_.erase(found);
        }
        return true;
    }

private:
    static bool HasRoom(const Block& block)
    {
        return block.freed != nullptr || block.unused < kSlotsPerBlock;
    }

    Block* BlockWithRoom()
    {
        if (current_ != nullptr && HasRoom(*current_))
            return current_;
        for (auto& entry : blocks_)
            if (HasRoom(entry.second))
                return current_ = &entry.second;
        std::byte* memory = nullptr;
        if (!empty_.empty()) {
            memory = empty_.back();
            empty_.pop_back();
        } else {
            memory = MapAlignedBlock();
        }
        if (memory == nullptr)
            return nullptr;
        Block& block = blocks_[reinterpret_cast<std::uintptr_t>(memory)];
        block.memory = memory;
        return current_ = &block;
    }

    std::mutex mutex_;
    // 16 MiB: the records of the largest forecast files.
    static constexpr std::size_t kEmptyBlocksKept = 8;

    std::unordered_map<std::uintptr_t, Block> blocks_;  // by the block's address
    std::vector<std::byte*> empty_;
    Block* current_ = nullptr;
};

// Never destroyed: records of static lists may be given back after the end of main.
RecordPool& Pool()
{
    static RecordPool* pool = new RecordPool;
    return *pool;
}

#endif

}  // namespace

void* TStation::operator new(std::size_t size)
{
#ifdef MAREVA_RECORD_POOL
    if (size == sizeof(TStation))
        if (void* slot = Pool().Allocate())
            return slot;
#endif
    return ::operator new(size);
}

void TStation::operator delete(void* record, std::size_t size) noexcept
{
    if (record == nullptr)
        return;
#ifdef MAREVA_RECORD_POOL
    if (size == sizeof(TStation) && Pool().Release(record))
        return;
#else
    (void)size;
#endif
    // The unsized form: clang offers the sized one only with -fsized-deallocation.
    ::operator delete(record);
}

bool TStation::IsMarinePoint() const
{
    const char first = Id.First();
    return first == 'D' || first == 'E' || first == 'S' || first == 'W';
}

TStation* TobsList::Add(std::unique_ptr<TStation> record)
{
    records_.push_back(std::move(record));
    return records_.back().get();
}

TStation* FindBest(const TobsList& list, const StationScore& score)
{
    TStation* best = nullptr;
    double bestScore = 0.0;
    for (int i = 0; i < list.Count(); ++i) {
        TStation* record = list.Get(i);
        const double s = score(*record);
        if (s >= 0.0 && (best == nullptr || s < bestScore)) {
            best = record;
            bestScore = s;
        }
    }
    return best;
}

TStation* FindFirstMatch(const TobsList& list, const StationTest& test)
{
    int position = 0;
    return FindNextMatch(list, test, position);
}

TStation* FindNextMatch(const TobsList& list, const StationTest& test, int& position)
{
    if (position < 0)
        position = 0;
    while (position < list.Count()) {
        TStation* record = list.Get(position);
        ++position;
        if (test(*record))
            return record;
    }
    return nullptr;
}
