#pragma once
// Heap allocations made by the calling thread, counted by the benchmark binary's replacement of the
// global operator new. Per thread, so a background thread (the store's checkpointer) does not show up
// in a frame's count.
#include <cstdint>

namespace bench {

// Allocations by this thread since it started.
std::uint64_t ThreadAllocations();

}  // namespace bench
