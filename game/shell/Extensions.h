#pragma once
// Random helpers over the runtime's one random source. Draws go through engine::GetRandom() rather than
// a generator of their own seeded from the clock, so `--seed` fixes every draw of a run.
#include <concepts>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Runtime.h"

namespace Extensions {

// A uniformly chosen index in [0, count) of an array, or -1 when it is empty.
template <class T>
int GetRandomArrayPosition(std::span<const T> array) {
    if (array.empty()) return -1;
    return engine::GetRandom().Range(0, static_cast<int>(array.size()));
}

// A uniformly chosen index in [0, count) of a list, or -1 when it is empty.
template <class T>
int GetRandomListPosition(const std::vector<T>& list) {
    if (list.empty()) return -1;
    return engine::GetRandom().Range(0, static_cast<int>(list.size()));
}

// A uniformly chosen element of an array, or the type's default (null) when it is empty.
template <class T>
T GetRandomElement(std::span<const T> array) {
    const int i = GetRandomArrayPosition(array);
    return i < 0 ? T{} : array[static_cast<std::size_t>(i)];
}

// A uniformly chosen element of a list, or the type's default (null) when it is empty.
template <class T>
T GetRandomElement(const std::vector<T>& list) {
    const int i = GetRandomListPosition(list);
    return i < 0 ? T{} : list[static_cast<std::size_t>(i)];
}

// Anything that steps through a sequence: MoveNext() is false once past the end; Reset() goes back to
// before the first element.
template <class E>
concept Enumerator = requires(E e) {
    { e.MoveNext() } -> std::convertible_to<bool>;
    e.Reset();
};

// Advances the enumerator, wrapping around to the first element when it was on the last.
template <Enumerator E>
void MoveNextCycle(E& enumerator) {
    if (!enumerator.MoveNext()) {
        enumerator.Reset();
        enumerator.MoveNext();
    }
}

// An enumerator over a list, for MoveNextCycle.
template <class T>
class ListEnumerator {
  public:
    explicit ListEnumerator(const std::vector<T>& list) : list_(&list) {}
    bool MoveNext() {
        if (position_ + 1 >= static_cast<long>(list_->size())) {
            position_ = static_cast<long>(list_->size());
            return false;
        }
        ++position_;
        return true;
    }
    void Reset() { position_ = -1; }
    // The element it stands on; only valid after a MoveNext that returned true.
    const T& Current() const { return (*list_)[static_cast<std::size_t>(position_)]; }
    long Position() const { return position_; }

  private:
    const std::vector<T>* list_;
    long position_ = -1;
};

}  // namespace Extensions
