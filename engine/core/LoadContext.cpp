/*
 * Gives error reports their location and postpones reference lookups until the objects exist,
 * restoring the saved path and field before each one runs.
 */
#include "engine/core/LoadContext.h"

#include "engine/core/ContentLoader.h"

namespace engine {

void LoadContext::Error(std::string message) {
    content_->Report({file_, objectPath_, field_, std::move(message)});
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    deferred_.push_back({objectPath_, field_, std::move(resolve)});
}

GameObject* LoadContext::FindObject(const std::string& path) const {
    return lookup_ ? lookup_(path) : nullptr;
}

void LoadContext::RunDeferred() {
    while (!deferred_.empty()) {
        std::vector<Deferred> work;
        // Swapping first lets a resolver call Defer without disturbing this loop; its new entry
        // runs in the next round.
        work.swap(deferred_);
        for (auto& d : work) {
            objectPath_ = d.objectPath;
            field_ = d.field;
            d.resolve(*this);
        }
    }
    objectPath_.clear();
    field_.clear();
}

}  // namespace engine
