#pragma once
// Helpers for the data checks that look across a whole level scene while it loads.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"

// Whether the scene being loaded holds a component of type T on any object, inactive ones included.
// Outside a scene (a prefab being read) there is no level to look at, and the answer is true.
template <class T>
bool LevelHas(const engine::LoadContext& ctx) {
    const auto& roots = ctx.sceneRoots();
    if (roots.empty()) return true;
    return std::any_of(roots.begin(), roots.end(), [](engine::GameObject* root) {
        return root->GetComponentInChildren<T>(true) != nullptr;
    });
}
