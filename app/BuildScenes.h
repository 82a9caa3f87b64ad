#pragma once
// Part of `cellblock validate`: the scenes of the build list, each built into a throwaway scene that
// never goes live, for the checks that look across a whole scene.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class JsonPositions;
class Runtime;
class Scene;
}  // namespace engine

namespace app {

struct BuiltScene {
    const engine::Scene& scene;
    // "scenes/Level.json"
    const std::string& file;
    // The parsed file, and where each of its values sits in the text.
    const nlohmann::json& document;
    const engine::JsonPositions& positions;
};

// Calls `check` with each scene of the build list that parses, in build order; the content check
// reports those that do not.
void ForEachBuildScene(engine::Runtime& runtime, const std::function<void(const BuiltScene& built)>& check);

}  // namespace app
