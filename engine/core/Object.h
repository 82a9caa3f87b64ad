#pragma once
// Base of everything a scene holds (objects and components), and `Ref<T>`, a reference that reads
// as null once its target has been destroyed, so game code can test "is it still there" safely.
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/core/ObjectMemory.h"

namespace engine {

class Object {
  public:
    Object() : life_(std::allocate_shared<Object*>(object_memory::Allocator<Object*>{}, this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = nullptr; }

    static void* operator new(std::size_t size) { return object_memory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { object_memory::Free(block, size); }
    // Over-aligned objects keep the heap's aligned forms: the pools align to 16 bytes.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    // True from the moment Destroy was asked for; the memory goes at the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

  private:
    template <class T>
    friend class Ref;
    friend class GameObject;
    friend class Component;
    friend class Runtime;

    std::shared_ptr<Object*> life_;
    bool destroyed_ = false;
};

// A weak, copyable reference to an Object. Null when empty or when the target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->life_ : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_) {}

    // The target, or nullptr once it is destroyed (also while its destruction is pending).
    T* Get() const {
        if (!life_ || !*life_) return nullptr;
        T* t = static_cast<T*>(*life_);
        return t->IsDestroyed() ? nullptr : t;
    }
    // The target while its memory still exists, even if destruction was asked for this frame.
    T* GetEvenIfDestroyed() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { life_.reset(); }

  private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Object*> life_;
};

}  // namespace engine
