#pragma once
// The run-once rule of the online managers: the first instance of a run registers and survives scene
// loads; any later one (its scene loaded again, say) destroys itself before it fetches anything.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

// Makes `self` the run's instance of its manager and keeps its object across scene loads. False, with
// `self`'s object destroyed, when an earlier instance of the run has registered already.
template <class Manager>
bool RegisterFirstInstance(Manager& self, bool& instanceFound, engine::Ref<Manager>& instance) {
    if (instanceFound) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    instanceFound = true;
    engine::DontDestroyOnLoad(self.gameObject());
    if (!instance) instance = &self;
    return true;
}
