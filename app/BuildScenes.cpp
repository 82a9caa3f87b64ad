/*
 * Builds the scenes of the build list one at a time and lends each to a callback before going on
 * to the next.
 */
#include "app/BuildScenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {

void ForEachBuildScene(engine::Runtime& runtime, const std::function<void(const BuiltScene& built)>& check) {
    engine::ContentLoader& content = runtime.Content();
    const std::vector<std::string> names = runtime.Scenes().buildList();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = "scenes/" + names[i] + ".json";
        std::string error;
        const auto document = engine::ContentLoader::ParseFile(content.contentDir() / file, error);
        // A skipped scene still uses up its index: if the second of three does not parse, the
        // third is built with 2.
        if (!document) continue;
        // Never loaded: nothing in it wakes, and it goes when this iteration ends.
        engine::Scene scene(names[i], static_cast<int>(i));
        content.BuildScene(scene, *document, file);
        // Both members refer to locals of this iteration, so the callback must copy whatever it
        // keeps.
        check({scene, file});
    }
}

}  // namespace app
