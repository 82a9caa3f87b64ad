#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/ObjectMemory.h"

namespace {

namespace memory = engine::object_memory;

// What the pools are for: objects made one after another lie side by side, and a freed block serves
// the next object of its size. (Sizes no scene object has, so other tests leave no freed blocks.)
TEST(ObjectMemory, OneSizeLiesSideBySideAndFreedBlocksServeAgain) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer objects live on the heap, so use after free is caught";
#endif
    void* blocks[4];
    for (void*& block : blocks) block = memory::Allocate(1900);  // rounded up to 1904
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(static_cast<char*>(blocks[i]) - static_cast<char*>(blocks[i - 1]), 1904);
    }
    for (void* block : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);

    memory::Free(blocks[2], 1900);
    void* other = memory::Allocate(1800);
    EXPECT_NE(other, blocks[2]) << "another size keeps its own pool";
    EXPECT_EQ(memory::Allocate(1890), blocks[2]) << "the same rounded size takes the freed block";
    memory::Free(other, 1800);
    for (void* block : blocks) memory::Free(block, 1900);

    void* large = memory::Allocate(1 << 20);  // beyond the pools: the heap's
    static_cast<char*>(large)[(1 << 20) - 1] = 1;
    memory::Free(large, 1 << 20);
}

}  // namespace
