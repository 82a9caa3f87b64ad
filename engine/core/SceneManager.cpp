/*
 * Keeps the build list and the loaded scenes, and turns load requests into live scenes. Requests
 * are only queued: direct ones are parsed and activated in the next ProcessLoads, while
 * asynchronous ones are parsed on another thread and activated from a later ProcessLoads. Both
 * kinds end in Activate, which builds the new scene before it unloads any other. Unloading marks a
 * scene and queues its roots for destruction, and RemoveUnloaded drops the scene once the runtime
 * has detached them. A separate surviving scene, held outside the list, keeps objects that must
 * outlast scene loads.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/ContentLoader.h"
#include "engine/core/JsonPositions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace engine {

// What a parse hands back: a document, or no document and the error that says why. The positions
// let later errors point to a line and column.
struct ParsedScene {
    std::optional<nlohmann::json> document;
    JsonPositions positions;
    std::string error;
};

// The future is filled by the parsing thread; ProcessLoads moves its result into scene, which
// holds it until activation is allowed.
struct SceneLoadOperation::Document {
    std::future<ParsedScene> parsed;
    ParsedScene scene;
};

SceneLoadOperation::SceneLoadOperation() : document_(std::make_unique<Document>()) {}
// Defined here, where Document is complete, because destroying the unique_ptr needs the full type.
SceneLoadOperation::~SceneLoadOperation() = default;

namespace {
const char* ModeName(LoadSceneMode mode) {
    return mode == LoadSceneMode::Single ? "single" : "additive";
}
}  // namespace

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), surviving_(std::make_unique<Scene>(kSurvivingSceneName, -1)) {
    // Loaded from the start, so objects added to it go live at once. It is not in scenes_, so a
    // Single load does not unload it.
    surviving_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::filesystem::path scenesDir, std::vector<std::string> names) {
    scenesDir_ = std::move(scenesDir);
    buildList_ = std::move(names);
}

bool SceneManager::LoadBuildList(const std::filesystem::path& scenesDir) {
    std::string error;
    auto doc = ContentLoader::ParseFile(scenesDir / "build.json", error);
    if (!doc) {
        Log::Error("scene build list: {}", error);
        return false;
    }
    const auto it = doc->find("scenes");
    if (it == doc->end() || !it->is_array()) {
        Log::Error("scene build list {}: expected {{\"scenes\": [names]}}",
                   (scenesDir / "build.json").string());
        return false;
    }
    // Names are gathered in a local list and installed only when all entries are valid, so a bad
    // file leaves the earlier build list in place.
    std::vector<std::string> names;
    for (const auto& n : *it) {
        if (!n.is_string()) {
            Log::Error("scene build list {}: every entry must be a scene name",
                       (scenesDir / "build.json").string());
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    SetBuildList(scenesDir, std::move(names));
    return true;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        // If a name is listed twice, the first index wins.
        if (buildList_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::filesystem::path SceneManager::SceneFile(int buildIndex) const {
    // The index must be in range; the load functions check it before they queue a request.
    return scenesDir_ / (buildList_[static_cast<std::size_t>(buildIndex)] + ".json");
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("scene '{}' is not in the build list", name);
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("scene build index {} is not in the build list", buildIndex);
        return;
    }
    // Nothing is loaded yet, so the caller can finish its work in the current scene before
    // ProcessLoads replaces it.
    directLoads_.push_back({buildIndex, mode});
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("scene '{}' is not in the build list", name);
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("scene build index {} is not in the build list", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = buildList_[static_cast<std::size_t>(buildIndex)];
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    op->requestFrame_ = runtime_.Time().frameCount;
    // The worker reads scenesDir_ and buildList_ through this manager, so neither may change while
    // a parse is running.
    op->document_->parsed = std::async(std::launch::async, [this, buildIndex] { return Parse(buildIndex); });
    asyncLoads_.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene || scene == surviving_.get()) {
        Log::Error("cannot unload scene '{}': it is not loaded", name);
        return false;
    }
    // True means the unload has begun; the objects stay in memory until the runtime's destruction
    // step.
    BeginUnload(*scene);
    return true;
}

void SceneManager::BeginUnload(Scene& scene) {
    // A scene may be unloaded by name and again by a Single load; the second call must not record
    // it twice.
    if (scene.unloading_) return;
    scene.unloading_ = true;
    for (const auto& root : scene.rootObjects()) runtime_.Destroy(root.get());
    if (active_ == &scene) active_ = nullptr;
    runtime_.GetTrace().Record("scene", {{"name", scene.name()}, {"mode", "unload"}});
}

void SceneManager::RemoveUnloaded() {
    // A scene whose roots still wait for destruction is kept, since detaching them goes through
    // the scene. It is dropped by a later call.
    std::erase_if(scenes_, [](const auto& s) { return s->unloading_ && !s->HasRoots(); });
    // The oldest scene that is not being unloaded takes over as active; if there is none, active_
    // stays null.
    if (!active_) {
        for (auto& s : scenes_) {
            if (!s->unloading_) {
                active_ = s.get();
                break;
            }
        }
    }
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene->unloading_ || scene == surviving_.get()) return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name && !s->unloading_) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    LoadedScenes(out);
    return out;
}

void SceneManager::LoadedScenes(std::vector<Scene*>& out) const {
    // Clearing first lets a caller reuse one vector. The surviving scene comes last, so Find looks
    // through the ordinary scenes before it.
    out.clear();
    for (const auto& s : scenes_) {
        if (s->loaded_ && !s->unloading_) out.push_back(s.get());
    }
    out.push_back(surviving_.get());
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // Scenes own only top-level objects, so the whole tree moves, including the ancestors and
    // siblings of the object given.
    Scene* from = root->scene();
    if (!from || from == surviving_.get()) return;
    std::unique_ptr<GameObject> owned = from->DetachRoot(root);
    if (!owned) return;
    owned->SetSceneRecursive(surviving_.get());
    // PushRoot only stores the root; AddRoot would also bring it live.
    surviving_->PushRoot(std::move(owned));
}

Scene& SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), BuildIndexOf(name));
    // Marked loaded at once because it is filled by code, so each object added goes live as it
    // joins.
    scene->loaded_ = true;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = &ref;
    return ref;
}

GameObject* SceneManager::Find(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    std::string_view path = nameOrPath;
    // A leading slash is optional: "/UGUI Root/Level_Screen" and "UGUI Root/Level_Screen" find the
    // same object.
    if (isPath && path.front() == '/') path.remove_prefix(1);
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> visit = [&](GameObject& o) {
        // An inactive or destroyed object ends the search of its whole subtree. The walk is depth
        // first, so a match deep under the first root wins over the second root itself.
        if (o.IsDestroyed() || !o.activeInHierarchy()) return false;
        if (o.name() == nameOrPath) {
            found = &o;
            return true;
        }
        for (const auto& c : o.children()) {
            if (visit(*c)) return true;
        }
        return false;
    };
    for (Scene* s : LoadedScenes()) {
        if (isPath) {
            GameObject* o = s->FindPath(path);
            // FindPath also returns inactive objects, so activity is checked here, and the search
            // moves on to the next scene if it fails.
            if (o && o->activeInHierarchy()) return o;
            continue;
        }
        for (const auto& root : s->rootObjects()) {
            if (visit(*root)) return found;
        }
    }
    return nullptr;
}

// Runs on the worker thread for asynchronous loads and on the calling thread for direct ones, so a
// failure travels back in the result and is reported later by Activate.
ParsedScene SceneManager::Parse(int buildIndex) const {
    ParsedScene parsed;
    // The build list's scenes belong to the folder that holds the scenes folder.
    const std::filesystem::path file = SceneFile(buildIndex);
    // With scenes in content/scenes, the scene Main is checked as scenes/Main.json against
    // content. A name that leads out of that folder yields an error, and the file is not opened.
    parsed.error = ContentLoader::OutsideFolder(scenesDir_.parent_path(),
                                                file.lexically_relative(scenesDir_.parent_path()).string());
    if (parsed.error.empty())
        parsed.document = ContentLoader::ParseFile(file, parsed.error, false, &parsed.positions);
    return parsed;
}

std::string SceneManager::Fail(int buildIndex, const ContentError& error) {
    const std::string& name = buildList_[static_cast<std::size_t>(buildIndex)];
    // Only the latest failure is kept; the message is also returned so an asynchronous operation
    // can carry it.
    lastFailure_ = {name, "scene '" + name + "' did not load: " + error.ToString()};
    return lastFailure_.message;
}

// Returns an empty string on success and the failure message otherwise.
std::string SceneManager::Activate(int buildIndex, LoadSceneMode mode, const ParsedScene& parsed) {
    const std::string& name = buildList_[static_cast<std::size_t>(buildIndex)];
    const std::string file = "scenes/" + name + ".json";
    if (!parsed.document) {
        const TextPosition at = parsed.positions.Root();
        ContentError error{file, "", "", parsed.error, at.line, at.column};
        runtime_.Content().Report(error);
        return Fail(buildIndex, error);
    }
    // Built before anything is unloaded, so a file that is no scene leaves the loaded scenes as they were.
    auto scene = std::make_unique<Scene>(name, buildIndex);
    scene->file_ = SceneFile(buildIndex);
    if (!runtime_.Content().BuildScene(*scene, *parsed.document, file, &parsed.positions)) {
        // Relies on a failed build having reported at least one error; the last one is given as
        // the reason.
        return Fail(buildIndex, runtime_.Content().Errors().back());
    }
    // A successful load clears the failure of the same scene only; one recorded for another scene
    // stays.
    if (lastFailure_.sceneName == name) lastFailure_ = {};
    if (mode == LoadSceneMode::Single) {
        // The new scene is not in scenes_ yet, so this loop unloads only the earlier ones.
        for (auto& s : scenes_) BeginUnload(*s);
    }
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !active_) active_ = &ref;
    runtime_.GetTrace().Record("scene", {{"name", name}, {"mode", ModeName(mode)}});
    // Set after building and before activation: the objects were put together without going live,
    // and from here on anything an Awake adds to the scene goes live at once.
    ref.loaded_ = true;
    // A root's Awake may move it to the survive-loads scene, shifting the roots after it: walk a copy.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : ref.rootObjects()) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots) {
        // An earlier root's Awake may have destroyed this one; the reference then gives null and
        // it is skipped.
        if (GameObject* object = root.Get()) object->RefreshActivation();
    }
    return {};
}

void SceneManager::ProcessLoads() {
    // Asynchronous loads become ready the frame after they were asked for, whatever the parse took,
    // so a seeded run sees the same frames every time. A file that cannot be read fails then; one that
    // is no scene fails when it would have been activated.
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        // Activation runs game code that may request another load and grow the list, so the walk
        // uses an index and holds its own pointer to the operation. A load requested in frame 10
        // becomes ready in frame 11.
        auto op = asyncLoads_[i];
        if (!op->ready_ && runtime_.Time().frameCount > op->requestFrame_) {
            // Waits if the parse is not finished, trading a stalled frame for a fixed load frame.
            op->document_->scene = op->document_->parsed.get();
            op->ready_ = true;
            if (!op->document_->scene.document) {
                // Without a document there is nothing to hold back, so the failure is delivered
                // even when allowSceneActivation is false.
                op->error_ = Activate(op->buildIndex_, op->mode_, op->document_->scene);
                op->done_ = true;
                continue;
            }
            op->progress_ = 0.9f;
        }
        // Until activation is allowed the operation stays in the list at progress 0.9 and is
        // looked at again on each call.
        if (op->ready_ && op->allowSceneActivation) {
            op->error_ = Activate(op->buildIndex_, op->mode_, op->document_->scene);
            // The caller may keep the operation for long, so the parsed document is released now.
            op->document_->scene = ParsedScene();
            if (!op->Failed()) op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });

    std::vector<DirectLoad> loads;
    // A LoadScene made from an Awake during these loads goes into the emptied queue and waits for
    // the next call.
    loads.swap(directLoads_);
    for (const DirectLoad& load : loads) Activate(load.buildIndex, load.mode, Parse(load.buildIndex));
    RemoveUnloaded();
}

void SceneManager::UnloadEverything() {
    for (auto& op : asyncLoads_) {
        // A caller may still share the operation, so clearing the list need not end its worker;
        // waiting makes sure no parse still uses this manager. The future is no longer valid once
        // its result was taken.
        if (op->document_->parsed.valid()) op->document_->parsed.wait();
    }
    asyncLoads_.clear();
    directLoads_.clear();
    for (auto& s : scenes_) BeginUnload(*s);
    // The surviving scene itself stays and only its roots are queued. The runtime must run its
    // destruction step and RemoveUnloaded afterwards to finish the job.
    for (const auto& root : surviving_->rootObjects()) runtime_.Destroy(root.get());
}

}  // namespace engine
