#pragma once
// `cellblock validate`: loads every scene, prefab and asset and reports every problem at once.
#include <filesystem>
#include <ostream>

namespace app {

// Prints each error on its own line, then a one-line summary; returns 0 when there was none, else 1.
int RunValidate(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace app
