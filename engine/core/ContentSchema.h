#pragma once
// The JSON Schema (draft 2020-12) of the content files (scenes, prefabs, assets and the scene build
// list), generated from the registered component and asset types so that a level designer's editor
// offers every type, field, enumerator and default, and flags what the loader would refuse.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class TypeRegistry;

nlohmann::json ContentSchema(const TypeRegistry& types);

}  // namespace engine
