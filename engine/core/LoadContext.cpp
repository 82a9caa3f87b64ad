/*
 * Keeps track of which object and field a loader is reading, and turns a problem there into a
 * ContentError with a line and column. Readers move the position with SetObjectPath and then
 * SetField; Error takes the names and JSON nodes from location_ and asks the JsonPositions where
 * they are written. Work that needs other objects goes through Defer with a copy of the position,
 * which RunDeferred puts back before running it.
 */
#include "engine/core/LoadContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/JsonPositions.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Call this before SetField: it drops the field's node but leaves the field's text as it was.
void LoadContext::SetObjectPath(std::string path, const nlohmann::json* node) {
    if (node) {
        entries_.try_emplace(path, node);
    } else if (path != location_.objectPath) {
        const auto it = entries_.find(path);
        node = it == entries_.end() ? nullptr : it->second;
    } else {
        node = location_.objectNode;
    }
    location_.objectNode = node;
    location_.objectPath = std::move(path);
    location_.fieldNode = nullptr;
}

namespace {

// The value a field names inside `object`, as deep as the text goes: "speed", "doors[1].level", or
// "Mover.speed" as component checks name them (a first part that is no key is skipped).
const nlohmann::json* ValueNamed(const nlohmann::json& object, const std::string& field) {
    // For "doors[1].level", "doors" is looked up first, "[1]" steps to its second element and
    // "level" is looked up in that. If "level" is missing the loop stops, and the result is
    // doors[1], the deepest value reached.
    const nlohmann::json* at = &object;
    const nlohmann::json* found = nullptr;
    std::size_t i = 0;
    for (bool first = true; i < field.size(); first = false) {
        if (field[i] == '.') ++i;
        const nlohmann::json* next = nullptr;
        if (field[i] == '[') {
            const std::size_t index = std::strtoul(field.c_str() + i + 1, nullptr, 10);
            i = std::min(field.find(']', i), field.size()) + 1;
            if (at->is_array() && index < at->size()) next = &(*at)[index];
        } else {
            const std::size_t end = std::min(field.find_first_of(".[", i), field.size());
            const auto it = at->find(field.substr(i, end - i));
            i = end;
            if (it != at->end()) {
                next = &*it;
            } else if (first) {
                continue;
            }
        }
        if (!next) break;
        at = found = next;
    }
    return found;
}

}  // namespace

void LoadContext::SetField(std::string field, const nlohmann::json* node) {
    if (!node && location_.objectNode && location_.objectNode->is_object() && !field.empty())
        node = ValueNamed(*location_.objectNode, field);
    const std::string& current = location_.field;
    // The next character decides: after "item", the field "item[2]" lies within it but "items"
    // does not.
    const bool within =
        !current.empty() && field.starts_with(current) &&
        (field.size() == current.size() || field[current.size()] == '.' || field[current.size()] == '[');
    if (node || !within) location_.fieldNode = node;
    location_.field = std::move(field);
}

void LoadContext::Error(std::string message) {
    ContentError error{file_, location_.objectPath, location_.field, std::move(message)};
    if (positions_) {
        TextPosition where;
        // The most exact place wins: the field's value, then the object's entry, then the
        // document's start.
        if (document_) {
            where = positions_->Of(*document_, location_.fieldNode);
            if (where.line == 0) where = positions_->Of(*document_, location_.objectNode);
        }
        if (where.line == 0) where = positions_->Root();
        error.line = where.line;
        error.column = where.column;
    }
    content_->Report(std::move(error));
}

void LoadContext::CheckBuildIndex(std::string field, int buildIndex) {
    const std::vector<std::string>& list = content_->runtime().Scenes().buildList();
    // With three scenes, 0 to 2 pass. Returning on an empty list also keeps list.size() - 1 below
    // from wrapping round.
    if (list.empty() || (buildIndex >= 0 && buildIndex < static_cast<int>(list.size()))) return;
    SetField(std::move(field));
    Error(fmt::format("build index {} is not in the build list: scenes/build.json names {} scene{} (0 to {})",
                      buildIndex, list.size(), list.size() == 1 ? "" : "s", list.size() - 1));
}

void LoadContext::CheckSceneName(std::string field, std::string_view name) {
    const std::vector<std::string>& list = content_->runtime().Scenes().buildList();
    if (list.empty() || std::find(list.begin(), list.end(), name) != list.end()) return;
    SetField(std::move(field));
    Error(fmt::format("loads the scene \"{}\", which is not in the build list (scenes/build.json)", name));
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    // The copied location holds plain pointers into the document, so the document must still be
    // alive when RunDeferred runs.
    deferred_.push_back({location_, std::move(resolve)});
}

GameObject* LoadContext::FindObject(const std::string& path) const {
    return lookup_ ? lookup_(path) : nullptr;
}

void LoadContext::RunDeferred() {
    while (!deferred_.empty()) {
        std::vector<Deferred> work;
        // A resolve may call Defer itself. Swapping the list out first means that such a call does
        // not grow the vector being looped over; the outer loop picks the new work up in its next
        // round.
        work.swap(deferred_);
        for (auto& d : work) {
            location_ = d.location;
            d.resolve(*this);
        }
    }
    location_ = {};
}

}  // namespace engine
