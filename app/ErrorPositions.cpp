/*
 * Fills in the line and column of content errors that name just a file, object path and field.
 * LocateErrors parses a file when the first error needs it, and Where walks the parsed JSON from
 * the object through its component to the field, keeping a pointer to the node it reached. That
 * pointer is then looked up in the positions taken during the parse, so it must point into that
 * same document and not into a copy.
 */
#include "app/ErrorPositions.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonPositions.h"

namespace app {

namespace {

struct ParsedFile {
    // Empty when the file gave no document; the entry stays in the map all the same, so later
    // errors in that file do not parse it again.
    std::optional<nlohmann::json> document;
    engine::JsonPositions positions;
};

const nlohmann::json* Named(const nlohmann::json& entry, const char* list, const std::string& name) {
    const auto children = entry.find(list);
    if (children == entry.end() || !children->is_array()) return nullptr;
    for (const auto& child : *children) {
        // A child may be any JSON value, hence the object test; of two children with the same name
        // the first wins.
        const auto n = child.is_object() ? child.find("name") : child.end();
        if (child.is_object() && n != child.end() && n->is_string() && *n == name) return &child;
    }
    return nullptr;
}

// The entry of the object at "A/B/C" in a scene document, or the deepest one found on the way.
const nlohmann::json* Object(const nlohmann::json& scene, const std::string& path) {
    const nlohmann::json* entry = &scene;
    const char* list = "objects";
    for (std::size_t start = 0; start <= path.size();) {
        // For "A/B" the last find gives npos, which min turns into the size 3; start then becomes
        // 4 and the loop ends.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const nlohmann::json* next = Named(*entry, list, path.substr(start, end - start));
        if (!next) break;
        entry = next;
        list = "children";
        start = end + 1;
    }
    return entry;
}

const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const auto& c : *components)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// The value at "a[1].b" below `node`, or the deepest part of the way found.
const nlohmann::json* Field(const nlohmann::json& node, const std::string& path) {
    const nlohmann::json* at = &node;
    // For "a[1].b" the steps are member a, element 1, a skipped dot, member b; a step that fails
    // leaves `at` on the last node reached.
    for (std::size_t i = 0; i < path.size();) {
        if (path[i] == '.') {
            ++i;
        } else if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string::npos) break;
            const std::size_t index = std::stoul(path.substr(i + 1, close - i - 1));
            if (!at->is_array() || index >= at->size()) break;
            at = &(*at)[index];
            i = close + 1;
        } else {
            const std::size_t end = std::min(path.find_first_of(".[", i), path.size());
            if (!at->is_object()) break;
            const auto member = at->find(path.substr(i, end - i));
            if (member == at->end()) break;
            at = &*member;
            i = end;
        }
    }
    return at;
}

engine::TextPosition Where(const ParsedFile& file, const engine::ContentError& error) {
    const nlohmann::json* node = &*file.document;
    std::string field = error.field;
    if (!error.objectPath.empty()) {
        node = Object(*node, error.objectPath);
        // Under an object, the text before the first dot is tried as a component type:
        // "Door.panels[2]" becomes panels[2] inside the Door component. Without such a component
        // the whole field is tried on the object itself.
        if (const auto dot = field.find('.'); dot != std::string::npos) {
            if (const nlohmann::json* component = Component(*node, field.substr(0, dot))) {
                node = component;
                field = field.substr(dot + 1);
            }
        }
    }
    node = Field(*node, field);
    const engine::TextPosition at = file.positions.Of(*file.document, node);
    // A node without a known position has no line above 0, so the root's position stands in.
    return at.line > 0 ? at : file.positions.Root();
}

}  // namespace

void LocateErrors(std::vector<engine::ContentError>& errors, const std::filesystem::path& contentDir) {
    std::map<std::string, ParsedFile> files;
    for (engine::ContentError& error : errors) {
        if (error.line > 0 || error.file.empty()) continue;
        auto [it, added] = files.try_emplace(error.file);
        if (added) {
            std::string ignored;
            it->second.document = engine::ContentLoader::ParseFile(contentDir / error.file, ignored, false,
                                                                   &it->second.positions);
        }
        if (!it->second.document) continue;
        const engine::TextPosition at = Where(it->second, error);
        error.line = at.line;
        error.column = at.column;
    }
}

}  // namespace app
