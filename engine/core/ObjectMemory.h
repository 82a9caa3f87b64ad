#pragma once
// The memory of scene objects and components. Each size has its own pool, so objects made one after
// another (a prefab's instances, a scene's components of one type) lie side by side, and the frame's
// walks over the components of one type read memory in order instead of all over the heap. A freed
// block goes back to its pool for the next object of that size; the pools are kept for the run.
// Under AddressSanitizer the heap is used as is, so a use after free is still caught.
#include <cstddef>

namespace engine::object_memory {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

// The allocator for the blocks the objects' weak references share.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

}  // namespace engine::object_memory
