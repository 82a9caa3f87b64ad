#pragma once
// Builds a run's settings in three layers: content/settings.json, then CELLBLOCK_<KEY> environment
// variables, then command-line assignments; a later layer overrides an earlier one key by key.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Settings.h"

namespace app {

// Prefix of the environment variables that override a setting: CELLBLOCK_GAME_ID sets GAME_ID.
inline constexpr std::string_view kSettingsEnvPrefix = "CELLBLOCK_";

// Reads a flat JSON object whose values are strings, numbers or booleans (kept as their text) into
// `settings`. False with `error` naming the file (as `shownAs`, else its path) and the key when the
// file is missing or malformed; a failed read changes nothing.
bool LoadSettingsFile(const std::filesystem::path& file, engine::Settings& settings, std::string& error,
                      const std::string& shownAs = {});

// Applies every CELLBLOCK_<KEY>=VALUE entry of a null-terminated environment block.
void ApplyEnvironment(engine::Settings& settings, const char* const* environment);

// Applies one KEY=VALUE assignment (the value may be empty or hold '='); false with `error` when
// there is no '=' or the key is empty.
bool ApplyAssignment(engine::Settings& settings, std::string_view assignment, std::string& error);

// The settings of a run: the file, then the environment, then each command-line assignment in order.
// False with `error` when the file or an assignment is bad.
bool ResolveSettings(const std::filesystem::path& file, const char* const* environment,
                     const std::vector<std::string>& assignments, engine::Settings& settings,
                     std::string& error);

}  // namespace app
