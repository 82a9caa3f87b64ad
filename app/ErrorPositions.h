#pragma once
// Part of `cellblock validate`: the line and column of errors that the checks reading built scenes and
// loaded assets can name only by file, object path and field.
#include <filesystem>
#include <vector>

#include "engine/core/ContentLoader.h"

namespace app {

// Gives each error without a line the place its file writes the object and field: the field's value
// ("Type.field[2].name" inside the object's component of that type, or a plain field path in an asset),
// else the nearest entry on the way (an object inside a prefab instance is written in the prefab).
void LocateErrors(std::vector<engine::ContentError>& errors, const std::filesystem::path& contentDir);

}  // namespace app
