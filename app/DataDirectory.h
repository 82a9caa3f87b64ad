#pragma once
// Where a run keeps its store: --data-dir, else $XDG_DATA_HOME/cellblock, else ~/.local/share/cellblock.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

// Reads an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char* name)>;

// The data directory for a run. An empty or relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules ask. nullopt with `error` when neither the option, XDG_DATA_HOME nor HOME gives one.
std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& option,
                                                    const EnvLookup& env, std::string& error);

}  // namespace app
