#pragma once
// A reference to an interface that reads null once its implementation is destroyed, when that
// implementation is a scene object or component (a score display); plain objects are held as given.
#include "engine/core/Object.h"

namespace Quellmar::MissionSystem {

template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(I* target) : target_(target), life_(dynamic_cast<engine::Object*>(target)) {
        tracked_ = life_.GetEvenIfDestroyed() != nullptr;
    }

    I* Get() const {
        if (tracked_ && !life_) return nullptr;
        return target_;
    }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    I* target_ = nullptr;
    engine::Ref<engine::Object> life_;
    bool tracked_ = false;
};

}  // namespace Quellmar::MissionSystem
