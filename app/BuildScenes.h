#pragma once
// Part of `cellblock validate`: the scenes of the build list, each built into a throwaway scene that
// never goes live, for the checks that look across a whole scene.
#include <functional>
#include <string>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace app {

struct BuiltScene {
    const engine::Scene& scene;
    // "scenes/Level.json"
    const std::string& file;
};

// Calls `check` with each scene of the build list that parses, in build order; the content check
// reports those that do not.
void ForEachBuildScene(engine::Runtime& runtime, const std::function<void(const BuiltScene& built)>& check);

}  // namespace app
