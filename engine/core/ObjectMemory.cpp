#include "engine/core/ObjectMemory.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine::object_memory {

namespace {

// GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CELLBLOCK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CELLBLOCK_ASAN 1
#endif
#endif
#ifdef CELLBLOCK_ASAN
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;            // sizes round up to this; the heap's chunks align to it
constexpr std::size_t kLargest = 2048;        // larger objects are rare: the heap takes them
constexpr std::size_t kChunkBytes = 1 << 16;  // what a pool takes from the heap at a time

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused end of the newest chunk
    char* end = nullptr;
};

class Pools {
  public:
    void* Take(std::size_t size) {
        const std::size_t grains = (size + kGrain - 1) / kGrain;
        const std::lock_guard lock(mutex_);
        Pool& pool = pools_[grains];
        if (FreeBlock* block = pool.free) {
            pool.free = block->next;
            return block;
        }
        const std::size_t bytes = grains * kGrain;
        if (pool.next + bytes > pool.end) {
            chunks_.push_back(static_cast<char*>(::operator new(kChunkBytes)));
            pool.next = chunks_.back();
            pool.end = pool.next + kChunkBytes - kChunkBytes % bytes;
        }
        void* block = pool.next;
        pool.next += bytes;
        return block;
    }
    void Give(void* block, std::size_t size) {
        Pool& pool = pools_[(size + kGrain - 1) / kGrain];
        const std::lock_guard lock(mutex_);
        pool.free = new (block) FreeBlock{pool.free};
    }

  private:
    std::mutex mutex_;
    std::array<Pool, kLargest / kGrain + 1> pools_{};
    std::vector<char*> chunks_;  // never returned: objects may be freed as late as static destruction
};

Pools& ThePools() {
    static Pools* pools = new Pools;  // outlives every object, whatever the order of static destruction
    return *pools;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    return ThePools().Take(size);
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    ThePools().Give(block, size);
}

}  // namespace engine::object_memory
