// Placeholder so the core links while the loader is written; replaced by the real loader.
#include "engine/core/ContentLoader.h"

#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"

namespace engine {

std::string ContentError::ToString() const { return file + ": " + objectPath + " " + field + ": " + message; }

ContentLoader::ContentLoader(Runtime& runtime, std::filesystem::path contentDir)
    : runtime_(runtime), contentDir_(std::move(contentDir)) {}
ContentLoader::~ContentLoader() = default;

std::optional<nlohmann::json> ContentLoader::ParseFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return doc;
}

void ContentLoader::BuildScene(Scene&, const nlohmann::json&, const std::string&) {}
PrefabRef ContentLoader::LoadPrefab(const std::string&) { return nullptr; }
std::shared_ptr<Asset> ContentLoader::LoadAssetAny(const std::string&) { return nullptr; }
void ContentLoader::Report(ContentError error) { errors_.push_back(std::move(error)); }
std::vector<ContentError> ContentLoader::ValidateAll() { return errors_; }
std::shared_ptr<void> ContentLoader::LoadResourceErased(std::type_index, const std::string&) { return nullptr; }

}  // namespace engine
