// Feeds arbitrary bytes to the content loader as a scene file of the real content folder, with every
// engine, package and game type registered: parsing and building must never crash, whatever the
// document, and bad data only ever becomes content errors. One runtime serves every input (building
// is what is under test, not runtime start-up), its error list cleared each time.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ContentLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/GameSetup.h"

namespace {

engine::Runtime& FuzzRuntime() {
    static std::unique_ptr<engine::Runtime> runtime = [] {
        engine::RuntimeOptions options;
        options.contentDir = CELLBLOCK_CONTENT_DIR;
        options.seed = 1;
        auto r = std::make_unique<engine::Runtime>(options);
        SetupRuntime(*r);
        return r;
    }();
    return *runtime;
}

const std::filesystem::path& InputFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("cellblock_scene_fuzz_" + std::to_string(getpid()) + ".json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Runtime& runtime = FuzzRuntime();
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    auto document = engine::ContentLoader::ParseFile(InputFile(), error, true);
    if (!document) return 0;
    engine::Scene scene("Fuzz", -1);
    runtime.Content().BuildScene(scene, *document, "scenes/Fuzz.json");
    runtime.Content().ClearErrors();
    return 0;
}
