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

// The settings the game reads besides those of settings.json: the simulated ad network's and analytics'
// knobs for tests, the URL opener's, and whether the touch controls show with the mouse.
inline constexpr std::string_view kOptionalSettings[] = {"ADS_CLOCK",
                                                         "ADS_FAIL",
                                                         "ADS_REWARD_TYPE",
                                                         "ADS_SEED",
                                                         "ANALYTICS_CHECK_LATENCY_S",
                                                         "ANALYTICS_CLOCK",
                                                         "ANALYTICS_DEPENDENCY_STATUS",
                                                         "CONTENT_SERVER_URL",
                                                         "TOUCH_CONTROLS",
                                                         "URL_OPENER_EXTRA_SCHEMES",
                                                         "URL_OPENER_PROGRAM"};

// The settings of a run: the file, then the environment, then each command-line assignment in order.
// False with `error` when the file or an assignment is bad, or an assignment names a setting that is
// neither in the file nor among kOptionalSettings (a typo would otherwise change nothing, silently).
// Environment variables are not checked: the environment carries CELLBLOCK_ variables of other tools.
bool ResolveSettings(const std::filesystem::path& file, const char* const* environment,
                     const std::vector<std::string>& assignments, engine::Settings& settings,
                     std::string& error);

// Every value the game refuses at start (CONTENT_SERVER_URL that is no http or https base, GAME_ID
// that is no whole number, a web time-out or limit that is no non-negative number, TOUCH_CONTROLS
// neither auto nor always): the start-up
// stops on any, and validate reports those of settings.json.
std::vector<engine::SettingProblem> CheckSettings(const engine::Settings& settings);

}  // namespace app
