// Loading is two-phase. Every object of a file is built first, its components' fields read through the
// type registry, with object references only recorded (LoadContext::Defer); once the whole tree exists
// the references resolve against it, then the types' own data checks run. Bad data never stops a load:
// each problem is reported where it was found and the loader moves on to the next value, so one
// validation run lists them all.
#include "engine/core/ContentLoader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonPositions.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string ContentError::ToString() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    out += ": ";
    if (!objectPath.empty()) out += "object '" + objectPath + "'" + (field.empty() ? ": " : ", ");
    if (!field.empty()) out += "field '" + field + "': ";
    return out + message;
}

using detail::JoinPath;
using detail::ObjectBuilder;
using detail::Slot;

namespace {

// Builds the document from parser events, as nlohmann's own DOM builder does, adding the nesting limit
// and the marking of repeated keys. A repeated key is seen by looking it up in the object being
// filled, so a document without repeats costs no extra allocation (its callback parser, used before,
// made a json value and a set entry for every key).
class DocumentBuilder {
  public:
    DocumentBuilder(json& root, bool markDuplicateKeys) : root_(root), mark_(markDuplicateKeys) {}

    bool tooDeep() const { return tooDeep_; }
    const std::string& parseError() const { return parseError_; }

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    // try_emplace leaves an existing member in place, and element_ then points at it, so the next
    // value overwrites the old one: {"a": 1, "a": 2} ends with a = 2 and, when marking, "a" listed
    // once.
    bool key(json::string_t& name) {
        auto& object = open_.back()->get_ref<json::object_t&>();
        auto [at, added] = object.try_emplace(name);
        if (!added && mark_) {
            auto& repeated = repeated_.back();
            if (std::find(repeated.begin(), repeated.end(), name) == repeated.end()) repeated.push_back(name);
        }
        element_ = &at->second;
        return true;
    }
    bool end_object() {
        // The list becomes one more member of the finished object, so code that walks a marked
        // document has to skip this key, as the asset loop does.
        if (mark_ && !repeated_.back().empty()) (*open_.back())[kDuplicateKeysMarker] = repeated_.back();
        repeated_.pop_back();
        open_.pop_back();
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
        parseError_ = e.what();
        parseErrorAt_ = position;
        return false;
    }
    // Bytes read when the parser gave up, counting the one it stopped at.
    std::size_t parseErrorAt() const { return parseErrorAt_; }

  private:
    static constexpr const char* kDuplicateKeysMarker = ContentLoader::kDuplicateKeysMarker;

    // Puts a value where the parser stands: the root when nothing is open, the end of an open
    // array, else the member last named. The returned address stays valid while open_ needs it,
    // because an array gets no further element until its open child has closed.
    template <class V>
    json* Place(V&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            auto& array = top.get_ref<json::array_t&>();
            array.emplace_back(std::forward<V>(value));
            return &array.back();
        }
        *element_ = json(std::forward<V>(value));
        return element_;
    }
    template <class V>
    bool Put(V&& value) {
        Place(std::forward<V>(value));
        return true;
    }
    // Place receives only the kind here, from which json makes an empty array or object to be
    // filled. At the limit, returning false stops the parser without a parse_error call, so
    // tooDeep_ is the only trace of the reason.
    bool Open(json::value_t kind) {
        if (open_.size() >= static_cast<std::size_t>(ContentLoader::kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Place(kind));
        // Only objects push a list and only end_object pops one, so the top belongs to the
        // innermost open object even with arrays in between.
        if (kind == json::value_t::object) repeated_.emplace_back();
        return true;
    }

    json& root_;
    bool mark_;
    std::vector<json*> open_;                         // the arrays and objects being filled, innermost last
    std::vector<std::vector<std::string>> repeated_;  // per open object, its repeated keys in order
    json* element_ = nullptr;                         // the member the last key named
    bool tooDeep_ = false;
    std::string parseError_;
    std::size_t parseErrorAt_ = 0;
};

// Reads at most `limit` + 1 bytes, so an oversized file is refused without reading all of it.
bool ReadCapped(const fs::path& file, std::size_t limit, std::string& text, std::string& error) {
    std::error_code ec;
    // Some standard libraries open a folder as a stream without complaint and fail only on
    // reading, so it is told apart first.
    if (fs::is_directory(file, ec)) {
        error = "cannot open " + file.string() + ": it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    char buffer[64 * 1024];
    // The last read usually comes up short and sets the fail bit, yet gcount still tells how many
    // bytes arrived, so they are appended before the stream is tested again.
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            error = "the file is larger than the " + std::to_string(limit / (1024 * 1024)) +
                    " MiB a content file may be";
            return false;
        }
    }
    // End of file and a short read are the normal way out of the loop; only bad() means that
    // reading itself failed.
    if (in.bad()) {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

// The first object at `path` among `roots` (a path starts with a root's name).
GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    // "A/B" splits into head "A" and rest "B". Roots may share a name, so an A without a child B
    // is passed over and the next A is tried.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Prefab paths, as ContentLoader.h describes them.
GameObject* FindInPrefab(GameObject& root, const std::string& path) {
    if (path.empty() || path == root.name()) return &root;
    const std::string prefix = root.name() + "/";
    // Under a root named Gun, both "Gun/Barrel" and "Barrel" reach the child Barrel. When the
    // prefixed form finds nothing, the whole path is tried below the root, which covers a child
    // that bears the root's own name.
    if (path.starts_with(prefix)) {
        if (GameObject* found = root.FindChild(std::string_view(path).substr(prefix.size()))) return found;
    }
    return root.FindChild(path);
}

// A path naming a file inside the content folder; anything that could leave it is refused.
bool NormaliseContentPath(const std::string& path, std::string& normalised, std::string& why) {
    const fs::path p(path);
    // A backslash separates folders on Windows but is an ordinary character elsewhere, and a NUL
    // would cut the name short in a system call.
    bool ok = !path.empty() && p.is_relative() && path.find('\\') == std::string::npos &&
              path.find('\0') == std::string::npos;
    // Any ".." part is refused, even where the result would stay inside, as in "a/../b.json".
    for (const auto& part : p) ok = ok && part != "..";
    if (!ok) {
        why = "expected a path inside the content folder, found \"" + path + "\"";
        return false;
    }
    // The normal form serves as the cache key: "prefabs/./a.json" and "prefabs/a.json" share one
    // entry. It works on the text alone; links are followed in OutsideFolder.
    normalised = p.lexically_normal().generic_string();
    return true;
}

// Marks a file as being loaded for as long as it reads, so references back to it are caught.
class LoadingGuard {
  public:
    // The destructor pops the last entry, whichever it is, so guards must end in the reverse order
    // of their creation, as local variables do, on early returns and exceptions too.
    LoadingGuard(std::vector<std::string>& loading, const std::string& path) : loading_(loading) {
        loading_.push_back(path);
    }
    ~LoadingGuard() { loading_.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

  private:
    std::vector<std::string>& loading_;
};

}  // namespace

ContentLoader::ContentLoader(Runtime& runtime, std::filesystem::path contentDir)
    : runtime_(runtime), contentDir_(std::move(contentDir)) {}

// Returns an empty string when the path stays inside the folder, else the reason it does not.
// weakly_canonical follows links but accepts parts that do not exist, so a missing file passes
// here and is reported by the caller.
std::string ContentLoader::OutsideFolder(const fs::path& folder, const std::string& path) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    // The second call is skipped after a failure, since it would overwrite the error that the next
    // line reports.
    const fs::path real = ec ? fs::path() : fs::weakly_canonical(folder / path, ec);
    if (ec) return "cannot resolve \"" + path + "\": " + ec.message();
    // Compared part by part, not as text: for the root /data/content, the path
    // /data/content2/a.json differs at "content", though a plain string prefix would match.
    // Reaching the root's end means the path lies within it.
    if (std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end()) return {};
    return "\"" + path + "\" is a link to " + real.string() + ", outside the content folder";
}

std::string ContentLoader::OutsideContent(const std::string& path) const {
    return OutsideFolder(contentDir_, path);
}

ContentLoader::~ContentLoader() = default;

std::size_t ContentLoader::ObjectLimit() const {
    const auto text = runtime_.settings().Find(kObjectLimitSetting);
    std::size_t limit = 0;
    if (!text) return kDefaultObjectLimit;
    // The parse has to use up the whole text: "500x" stops early, "-5" and an empty value do not
    // parse, and a number too big for size_t gives an error code. Each of them, like 0, falls back
    // to the default.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), limit);
    if (ec != std::errc() || end != text->data() + text->size() || limit == 0) {
        Log::Warning("setting {} '{}' is not a positive whole number; keeping {}", kObjectLimitSetting, *text,
                     kDefaultObjectLimit);
        return kDefaultObjectLimit;
    }
    return limit;
}

TypeRegistry& ContentLoader::types() const {
    return runtime_.Types();
}

// Gives the document, or nullopt with `error` set. `positions` is filled on success and on a
// syntax error; an unreadable file, too much nesting or an exception leaves it as it was.
std::optional<json> ContentLoader::ParseFile(const fs::path& file, std::string& error, bool markDuplicateKeys,
                                             JsonPositions* positions) {
    std::string text;
    if (!ReadCapped(file, kMaxFileBytes, text, error)) return std::nullopt;
    json document;
    DocumentBuilder builder(document, markDuplicateKeys);
    try {
        if (json::sax_parse(text, &builder)) {
            // The text can be given away here because parsing is over and the document holds its
            // own strings.
            if (positions) *positions = JsonPositions(std::move(text));
            return document;
        }
    } catch (const std::exception& e) {
        error = std::string("cannot be parsed: ") + e.what();
        return std::nullopt;
    }
    // Tested first, because stopping at the nesting limit leaves parseError() empty.
    if (builder.tooDeep()) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels of arrays and objects";
    } else {
        // Drop nlohmann's "[json.exception.parse_error.101] " prefix, and its "parse error at line L,
        // column C: " when the position goes with the error.
        std::string what = builder.parseError();
        if (const auto close = what.find("] ");
            what.starts_with("[json.exception") && close != std::string::npos) {
            what.erase(0, close + 2);
        }
        // parseErrorAt counts the byte the parser stopped at, so one is taken off to get an
        // offset: 12 bytes read point at offset 11. A count of 0 stays 0, as subtracting would
        // wrap around.
        if (positions) {
            *positions = JsonPositions(text, builder.parseErrorAt() > 0 ? builder.parseErrorAt() - 1 : 0);
            if (const auto colon = what.find(": ");
                what.starts_with("parse error at line ") && colon != std::string::npos) {
                // The line and column leave the text only when `positions` carries them; without
                // it they are the caller's only hint of the place.
                what.erase(0, colon + 2);
            }
        }
        error = "not valid JSON: " + what;
    }
    return std::nullopt;
}

void ContentLoader::Report(ContentError error) {
    // Logged before the move below empties the error. In quiet mode it is only collected, for
    // ValidateAll to return.
    if (!quiet_) Log::Error("{}", error.ToString());
    errors_.push_back(std::move(error));
}

// For a file that did not parse: it has no object path or field to name, only the place that
// ParseFile left in `positions`.
void ContentLoader::ReportFileError(const std::string& file, std::string message,
                                    const JsonPositions& positions) {
    const TextPosition at = positions.Root();
    Report({file, "", "", std::move(message), at.line, at.column});
}

// With a referrer the problem goes to the context of the file that holds the reference; without
// one, the requested path itself stands as the file, with no line.
void ContentLoader::ReportAt(LoadContext* referrer, const std::string& path, std::string message) {
    if (referrer) {
        referrer->Error(std::move(message));
    } else {
        Report({path, "", "", std::move(message)});
    }
}

// loading_ lists the files being read, outermost first. With x, a and b in it and a requested
// again, the search starts the chain at a, so the message reads "a -> b -> a" and leaves x out.
bool ContentLoader::InCycle(const std::string& path, LoadContext* referrer) {
    const auto it = std::find(loading_.begin(), loading_.end(), path);
    if (it == loading_.end()) return false;
    std::string chain;
    for (auto at = it; at != loading_.end(); ++at) chain += *at + " -> ";
    ReportAt(referrer, path, "reference cycle " + chain + path + "; the reference is left empty");
    return true;
}

// False means there was no usable "objects" array, and the scene is then untouched. Repeated or
// unknown keys, a wrong "scene" value and bad entries are reported and still give true.
bool ContentLoader::BuildScene(Scene& scene, const json& document, const std::string& file,
                               const JsonPositions* positions) {
    LoadContext ctx(*this, file);
    ctx.SetPositions(positions, &document);
    ctx.SetObjectPath("", &document);
    if (!document.is_object()) {
        ctx.Error(std::string("expected a scene {\"scene\": NAME, \"objects\": [...]}, found ") +
                  JsonKindName(document));
        return false;
    }
    ReportDuplicateKeys(document, ctx);
    ReportUnknownKeys(document, {"scene", "objects"}, "a scene", ctx);
    // Only the kind of value is checked; the name is not compared with that of `scene`. The field
    // is cleared afterwards so that later errors are not pinned on it.
    if (const auto it = document.find("scene"); it != document.end() && !it->is_string()) {
        ctx.SetField("scene");
        ctx.Error(std::string("expected the scene's name, found ") + JsonKindName(*it));
        ctx.SetField("");
    }
    const auto objects = document.find("objects");
    if (objects == document.end()) {
        ctx.Error("missing the \"objects\" array");
        return false;
    }
    if (!objects->is_array()) {
        ctx.SetField("objects");
        ctx.Error(std::string("expected an array of objects, found ") + JsonKindName(*objects));
        return false;
    }

    ObjectBuilder builder(types(), ctx, ObjectLimit());
    std::vector<std::unique_ptr<GameObject>> roots;
    // Lives across the loop, so that each root is checked against the names of the roots before
    // it.
    std::set<std::string> names;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const json& entry = (*objects)[i];
        if (!entry.is_object()) {
            ctx.SetObjectPath("");
            ctx.SetField(Slot("objects", i), &entry);
            ctx.Error(std::string("expected an object, found ") + JsonKindName(entry));
            // The index keeps counting over a skipped entry, so messages name the place in the
            // file even though `roots` ends up shorter.
            continue;
        }
        auto root = builder.Build(entry, "", Slot("objects", i));
        builder.CheckUnique(entry, *root, "", names);
        roots.push_back(std::move(root));
    }
    // The new objects first; objects the scene already holds can be named too.
    ctx.SetObjectLookup([&roots, &scene](const std::string& path) -> GameObject* {
        if (GameObject* found = FindInRoots(roots, path)) return found;
        return scene.FindPath(path);
    });
    // Has to run while `roots` still owns the objects: the lookup reads that vector by reference,
    // and the last loop moves its pointers out.
    ctx.RunDeferred();
    std::vector<GameObject*> sceneRoots;
    // The new roots have not joined the scene yet, so the checks get a combined list, existing
    // roots first.
    for (const auto& root : scene.rootObjects()) sceneRoots.push_back(root.get());
    for (const auto& root : roots) sceneRoots.push_back(root.get());
    ctx.SetSceneRoots(std::move(sceneRoots));
    builder.RunChecks();
    // Only complete objects join: in a live scene they wake with every reference in place.
    for (auto& root : roots) scene.AddRoot(std::move(root));
    return true;
}

PrefabRef ContentLoader::LoadPrefab(const std::string& path) {
    return LoadPrefabImpl(path, nullptr);
}
PrefabRef ContentLoader::LoadPrefab(const std::string& path, LoadContext& referrer) {
    return LoadPrefabImpl(path, &referrer);
}

// Shared gate of prefab and asset loading. A returned path means the caller must read that file;
// nullopt means the request is settled, with `cached` holding the loaded value or null. Cheap
// tests come first: the path's text, the cache, known failures and cycles, then the disk.
template <class Value>
std::optional<std::string> ContentLoader::StartLoad(const std::string& requested, LoadContext* referrer,
                                                    std::string_view kind,
                                                    const std::unordered_map<std::string, Value>& cache,
                                                    std::unordered_map<std::string, std::string>& failures,
                                                    Value& cached) {
    cached = nullptr;
    std::string path, why;
    if (!NormaliseContentPath(requested, path, why)) {
        ReportAt(referrer, requested, why);
        return std::nullopt;
    }
    if (const auto it = cache.find(path); it != cache.end()) {
        cached = it->second;
        return std::nullopt;
    }
    // A stored message describes a bad reference, so each further referrer hears it too. An empty
    // one means the file's own problems were already reported, and the request quietly gets null.
    if (const auto it = failures.find(path); it != failures.end()) {
        if (referrer && !it->second.empty()) referrer->Error(it->second);
        return std::nullopt;
    }
    // Not recorded as a failure: the file is still loading and can enter the cache once its own
    // load ends.
    if (InCycle(path, referrer)) return std::nullopt;
    if (std::string outside = OutsideContent(path); !outside.empty()) {
        // Copied into the map first, because the next line moves the text away.
        failures[path] = outside;
        ReportAt(referrer, path, std::move(outside));
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(contentDir_ / path, ec)) {
        std::string message = "no " + std::string(kind) + " file \"" + path + "\"";
        failures[path] = message;
        ReportAt(referrer, path, std::move(message));
        return std::nullopt;
    }
    return path;
}

// Errors in single fields still give a prefab, which is cached; null comes from a refused request,
// an unusable document or too many objects.
PrefabRef ContentLoader::LoadPrefabImpl(const std::string& requested, LoadContext* referrer) {
    PrefabRef cached;
    const auto started = StartLoad(requested, referrer, "prefab", prefabs_, prefabFailures_, cached);
    if (!started) return cached;
    const std::string& path = *started;
    const fs::path file = contentDir_ / path;
    // Problems inside the file are reported against it, once; its referrers just get no prefab.
    LoadContext ctx(*this, path);
    std::string error;
    JsonPositions positions;
    auto document = ParseFile(file, error, true, &positions);
    // The context holds pointers to these two locals from here on, so both have to outlive the
    // deferred references and the checks.
    ctx.SetPositions(&positions, document ? &*document : nullptr);
    if (!document || !document->is_object()) {
        ctx.Error(document ? std::string("expected one object {\"name\": NAME, ...}, found ") +
                                 JsonKindName(*document)
                           : error);
        // The empty message tells StartLoad that this file has been reported, so later requests
        // get null without a second error.
        prefabFailures_[path] = "";
        return nullptr;
    }

    // Held until the function returns, so loads started while fields are read, references resolved
    // or checks run find this path in InCycle.
    LoadingGuard guard(loading_, path);
    ObjectBuilder builder(types(), ctx, ObjectLimit());
    std::unique_ptr<GameObject> root = builder.Build(*document, "", "");
    if (builder.overLimit()) {
        // Reported where it went over; no scene could hold it, so it is no prefab at all.
        prefabFailures_[path] = "";
        return nullptr;
    }
    GameObject* rootObject = root.get();
    // Unlike in a scene, references resolve within this tree only. The raw pointer stays good
    // after `root` is moved into the prefab, since moving a unique_ptr leaves the object where it
    // is.
    ctx.SetObjectLookup([rootObject](const std::string& ref) { return FindInPrefab(*rootObject, ref); });
    ctx.RunDeferred();
    builder.RunChecks();

    auto prefab = std::make_shared<Prefab>();
    prefab->path_ = path;
    prefab->root_ = std::move(root);
    prefab->objectCount_ = builder.objectCount();
    prefab->heaviestChain_ = builder.heaviestChain();
    // Entered only when complete, so no reference can pick up a half-built prefab from the cache.
    prefabs_[path] = prefab;
    return prefab;
}

std::shared_ptr<Asset> ContentLoader::LoadAssetAny(const std::string& path) {
    return LoadAssetImpl(path, nullptr);
}
std::shared_ptr<Asset> ContentLoader::LoadAssetAny(const std::string& path, LoadContext& referrer) {
    return LoadAssetImpl(path, &referrer);
}

// Once the type is known and an instance exists, the load no longer fails: a bad or unknown field
// costs only itself, and the asset is cached with whatever its other fields received.
std::shared_ptr<Asset> ContentLoader::LoadAssetImpl(const std::string& requested, LoadContext* referrer) {
    std::shared_ptr<Asset> cached;
    const auto started = StartLoad(requested, referrer, "asset", assets_, assetFailures_, cached);
    if (!started) return cached;
    const std::string& path = *started;
    const fs::path file = contentDir_ / path;
    LoadContext ctx(*this, path);
    // Reports at the context's current field, so SetField has to come before the test that may
    // fail. The empty entry keeps later requests for this path silent.
    auto fail = [&](std::string message) -> std::shared_ptr<Asset> {
        ctx.Error(std::move(message));
        assetFailures_[path] = "";
        return nullptr;
    };
    std::string error;
    JsonPositions positions;
    auto document = ParseFile(file, error, true, &positions);
    ctx.SetPositions(&positions, document ? &*document : nullptr);
    if (!document) return fail(error);
    ctx.SetObjectPath("", &*document);
    if (!document->is_object()) {
        return fail(std::string("expected an asset {\"type\": NAME, fields...}, found ") +
                    JsonKindName(*document));
    }
    const auto typeIt = document->find("type");
    ctx.SetField("type");
    if (typeIt == document->end()) return fail("missing \"type\" (an asset is {\"type\": NAME, fields...})");
    if (!typeIt->is_string()) {
        return fail(std::string("expected an asset type name, found ") + JsonKindName(*typeIt));
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* info = types().Find(typeName);
    if (!info) return fail("unknown asset type \"" + typeName + "\"");
    if (info->kind != TypeKind::Asset) {
        return fail("\"" + typeName + "\" is " +
                    (info->kind == TypeKind::Component ? "a component" : "a record") +
                    " type, not an asset type");
    }
    // The shared pointer owns the asset through its base, while field readers and checks take a
    // void pointer to the concrete type. The two addresses can differ under multiple inheritance,
    // so castAsset has to supply `self`.
    std::shared_ptr<Asset> asset = info->createAsset ? info->createAsset() : nullptr;
    void* self = asset && info->castAsset ? info->castAsset(*asset) : nullptr;
    if (!self) return fail("asset type \"" + typeName + "\" cannot be created from content");
    // Set before any reader or check runs, so assetPath() already answers if one asks.
    asset->assetPath_ = path;

    // Prefabs and assets share this list, so a cycle that passes through both kinds is caught as
    // well.
    LoadingGuard guard(loading_, path);
    ctx.SetField("");
    ReportDuplicateKeys(*document, ctx);
    for (const auto& [key, value] : document->items()) {
        if (key == "type" || key == kDuplicateKeysMarker) continue;
        ctx.SetField(key, &value);
        const FieldInfo* field = info->FindField(key);
        if (!field) {
            ctx.Error(detail::UnknownFieldMessage(key, *info, typeName));
            continue;
        }
        // An exception from one reader becomes an error on that field, and the loop goes on with
        // the next key.
        try {
            field->read(self, value, ctx);
        } catch (const std::exception& e) {
            ctx.Error(std::string("cannot be read: ") + e.what());
        }
    }
    ctx.RunDeferred();
    for (const auto& check : info->checks) {
        // Reset for each check, so that a path or field set during the previous one does not carry
        // over into this one's errors.
        ctx.SetObjectPath("", &*document);
        ctx.SetField("");
        try {
            check(self, ctx);
        } catch (const std::exception& e) {
            ctx.Error("the " + typeName + " check failed: " + e.what());
        }
    }
    assets_[path] = asset;
    return asset;
}

// Values are kept without their type, so the key carries it: one path requested as two types makes
// two entries, and neither can be returned as the other. A newline parts the type name from the
// path.
std::shared_ptr<void> ContentLoader::LoadResourceErased(std::type_index type, const std::string& requested,
                                                        LoadContext* referrer) {
    std::string path, why;
    if (!NormaliseContentPath(requested, path, why)) {
        ReportAt(referrer, requested, why);
        return nullptr;
    }
    const std::string key = std::string(type.name()) + '\n' + path;
    // A null value is a remembered failure: the referrer gets the stored message again and the
    // disk is left alone.
    if (const auto it = resources_.find(key); it != resources_.end()) {
        if (!it->second.value && referrer) referrer->Error(it->second.failure);
        return it->second.value;
    }
    const auto loader = resourceLoaders_.find(type);
    // This outcome is not stored, so the same path can succeed once a loader for the type is
    // there.
    if (loader == resourceLoaders_.end()) {
        ReportAt(referrer, path, "no loader is installed for this kind of resource (\"" + path + "\")");
        return nullptr;
    }
    std::error_code ec;
    const fs::path file = contentDir_ / path;
    std::string error;
    std::shared_ptr<void> resource;
    // The first branch has nothing left to do: `error` already holds the reason and `resource`
    // stays null. Only the last branch calls the loader, whose own text, or that of its exception,
    // ends up behind "cannot load".
    if (error = OutsideContent(path); !error.empty()) {
    } else if (!fs::is_regular_file(file, ec)) {
        error = "no file \"" + path + "\"";
    } else {
        try {
            resource = loader->second(file, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!resource) error = "cannot load \"" + path + "\"" + (error.empty() ? "" : ": " + error);
    }
    // Success and failure are both kept, so a loader runs once per type and path until ValidateAll
    // clears the map.
    resources_[key] = {resource, error};
    if (!resource) ReportAt(referrer, path, error);
    return resource;
}

// The caches are emptied so that each file is read and reported afresh; a remembered failure would
// otherwise stay silent. Shared pointers held elsewhere keep their old assets and prefabs alive.
std::vector<ContentError> ContentLoader::ValidateAll() {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    errors_.clear();
    prefabs_.clear();
    prefabFailures_.clear();
    assets_.clear();
    assetFailures_.clear();
    resources_.clear();
    // Scenes go first and load the prefabs and assets they name. The second pass then finds those
    // in the caches, so their problems are not listed twice.
    ValidateScenes();
    ValidateFiles();
    quiet_ = wasQuiet;
    return errors_;
}

void ContentLoader::ValidateScenes() {
    const fs::path scenesDir = contentDir_ / "scenes";
    const std::string listFile = "scenes/build.json";
    std::error_code ec;
    if (!fs::is_regular_file(scenesDir / "build.json", ec)) {
        Report({listFile, "", "",
                "missing: the build list {\"scenes\": [names]} says which scenes the game has"});
        return;
    }
    std::string error;
    JsonPositions listPositions;
    // Parsed here for syntax errors and positions only; the names come from LoadBuildList, which
    // is given the folder and fills the runtime's own build list.
    const auto list = ParseFile(scenesDir / "build.json", error, true, &listPositions);
    if (!list) {
        ReportFileError(listFile, error, listPositions);
        return;
    }
    LoadContext listCtx(*this, listFile);
    listCtx.SetPositions(&listPositions, &*list);
    listCtx.SetObjectPath("", &*list);
    if (!runtime_.Scenes().LoadBuildList(scenesDir)) {
        listCtx.Error("expected {\"scenes\": [scene names]}");
        return;
    }
    const std::vector<std::string> names = runtime_.Scenes().buildList();
    if (names.empty()) {
        listCtx.SetField("scenes");
        listCtx.Error("the build list names no scenes; the game has none to boot");
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = "scenes/" + names[i] + ".json";
        std::string why, normalised;
        listCtx.SetField(Slot("scenes", i));
        // Names from the list pass the same path test as other references: "../x" becomes
        // "scenes/../x.json" and is refused. Problems with a name are reported against the list,
        // those inside a scene against the scene's file.
        if (!NormaliseContentPath(file, normalised, why) ||
            !fs::is_regular_file(contentDir_ / normalised, ec)) {
            listCtx.Error("no scene file \"" + file + "\"");
            continue;
        }
        if (std::string outside = OutsideContent(normalised); !outside.empty()) {
            listCtx.Error(std::move(outside));
            continue;
        }
        JsonPositions positions;
        const auto document = ParseFile(contentDir_ / normalised, error, true, &positions);
        if (!document) {
            ReportFileError(file, error, positions);
            continue;
        }
        // Never loaded: nothing in it wakes, and it goes when this iteration ends.
        Scene scene(names[i], static_cast<int>(i));
        BuildScene(scene, *document, file, &positions);
    }
}

// Covers content that no scene names: prefabs are loaded outright, while other files are loaded
// only if they turn out to be assets.
void ContentLoader::ValidateFiles() {
    std::vector<std::string> prefabs, others;
    std::error_code ec;
    // The error_code forms end the walk on a failure instead of throwing, which also leaves a
    // missing folder with nothing to visit.
    for (fs::recursive_directory_iterator it(contentDir_, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        const fs::path relative = it->path().lexically_relative(contentDir_);
        // The first part decides the group: "prefabs/guns/a.json" gives "prefabs". A file directly
        // in the content folder gives its own name and so counts among the others.
        const std::string top = relative.begin()->string();
        if (top == "prefabs") {
            prefabs.push_back(relative.generic_string());
        } else if (top != "scenes" && top != "server" && relative != "settings.json") {
            others.push_back(relative.generic_string());
        }
    }
    // Directory order is unspecified, so sorting keeps the order of the reports the same from run
    // to run.
    std::sort(prefabs.begin(), prefabs.end());
    std::sort(others.begin(), others.end());
    for (const std::string& path : prefabs) LoadPrefab(path);
    for (const std::string& path : others) {
        std::string error;
        JsonPositions positions;
        // Parsed first to find out what the file is. With a "type" it goes through the asset
        // loader; without one, being valid JSON is all that is asked of it.
        const auto document = ParseFile(contentDir_ / path, error, true, &positions);
        if (!document) {
            ReportFileError(path, error, positions);
        } else if (document->is_object() && document->contains("type")) {
            LoadAssetAny(path);
        }
    }
}

}  // namespace engine
