#include "app/ValidateRun.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AdSlotCheck.h"
#include "app/BuildScenes.h"
#include "app/ErrorPositions.h"
#include "app/SettingsLoader.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "game/GameSetup.h"
#include "game/missions/MissionChecks.h"

namespace app {

namespace {

struct FileCounts {
    std::size_t prefabs = 0;
    std::size_t assets = 0;
};

// Counts what the loader checks besides scenes: JSON files under prefabs/, and JSON objects with a
// "type" elsewhere (settings, scenes and the sample server's documents are not assets).
FileCounts CountContentFiles(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    FileCounts counts;
    std::error_code ec;
    // The error_code overloads keep the walk from throwing: an unreadable directory ends the loop
    // and the counts reached so far are returned.
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        const fs::path relative = it->path().lexically_relative(contentDir);
        // First part of the relative path: "prefabs" for prefabs/a/b.json, but the file's own name
        // for a file directly in contentDir.
        const std::string top = relative.begin()->string();
        if (top == "prefabs") {
            ++counts.prefabs;
        } else if (top != "scenes" && top != "server" && relative != "settings.json") {
            std::string error;
            auto doc = engine::ContentLoader::ParseFile(it->path(), error);
            // A file that does not parse is left out of the count; its message is dropped here.
            if (doc && doc->is_object() && doc->contains("type")) ++counts.assets;
        }
    }
    return counts;
}

}  // namespace

int RunValidate(const std::filesystem::path& contentDir, std::ostream& out) {
    // A folder without a build list is not content: scanning, say, a home folder would list thousands
    // of unrelated files.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentDir / "scenes" / "build.json", ec)) {
        out << contentDir.string()
            << ": not a content folder (it has no scenes/build.json, the build list)\n";
        return 1;
    }
    std::vector<std::string> errors;
    engine::Settings settings;
    std::string settingsError;
    if (!LoadSettingsFile(contentDir / "settings.json", settings, settingsError, "settings.json"))
        errors.push_back(settingsError);
    // The very checks the start-up applies, each at its key in the file.
    std::vector<engine::ContentError> settingErrors;
    for (const engine::SettingProblem& p : CheckSettings(settings))
        settingErrors.push_back({"settings.json", "", p.key, p.message});
    LocateErrors(settingErrors, contentDir);
    for (const engine::ContentError& e : settingErrors) errors.push_back(e.ToString());

    engine::RuntimeOptions options;
    options.contentDir = contentDir;
    options.seed = 0;
    engine::Runtime runtime(std::move(options));
    SetupRuntime(runtime);
    for (const engine::ContentError& e : runtime.Content().ValidateAll()) errors.push_back(e.ToString());
    // The checks that read built scenes name the object and field; the files say where they are.
    // Each scene of the build list is built once for all of them.
    std::vector<engine::ContentError> sceneErrors;
    ForEachBuildScene(runtime, [&](const BuiltScene& built) {
        for (auto check : {&CheckAdSlots, &CheckMissions})
            for (engine::ContentError& e : check(built.scene, built.file))
                sceneErrors.push_back(std::move(e));
    });
    LocateErrors(sceneErrors, contentDir);
    for (const engine::ContentError& e : sceneErrors) errors.push_back(e.ToString());

    for (const std::string& e : errors) out << e << '\n';
    if (!errors.empty()) {
        out << fmt::format("{} error{}\n", errors.size(), errors.size() == 1 ? "" : "s");
        return 1;
    }
    const FileCounts counts = CountContentFiles(contentDir);
    out << fmt::format("content OK: {} scenes, {} prefabs, {} assets\n", runtime.Scenes().buildList().size(),
                       counts.prefabs, counts.assets);
    return 0;
}

}  // namespace app
