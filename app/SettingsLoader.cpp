/*
 * Builds the settings in layers: the JSON file first, then prefixed environment variables, then
 * KEY=VALUE assignments, with later layers overriding earlier ones. Values are held as text
 * whatever their JSON type. ResolveSettings runs the layers on a separate object and hands it over
 * only when all of them succeed. CheckSettings judges the values themselves and gathers the
 * problems found by the modules that use them.
 */
#include "app/SettingsLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/ContentLoader.h"
#include "engine/core/JsonPositions.h"
#include "engine/core/PrintableText.h"
#include "engine/net/WebClient.h"
#include "game/hud/TouchControls.h"
#include "game/online/ContentServerUrl.h"

namespace app {

bool LoadSettingsFile(const std::filesystem::path& file, engine::Settings& settings, std::string& error,
                      const std::string& shownAs) {
    const std::string name = shownAs.empty() ? file.string() : shownAs;
    std::string parseError;
    engine::JsonPositions positions;
    auto doc = engine::ContentLoader::ParseFile(file, parseError, false, &positions);
    if (!doc) {
        const engine::TextPosition at = positions.Root();
        error = at.line > 0 ? fmt::format("{}:{}:{}: {}", name, at.line, at.column, parseError)
                            : fmt::format("{}: {}", name, parseError);
        return false;
    }
    if (!doc->is_object()) {
        error = fmt::format("{}:{}:{}: expected an object of settings, found {}", name, positions.Root().line,
                            positions.Root().column, doc->type_name());
        return false;
    }
    // Collect first so a bad value leaves `settings` untouched.
    engine::Settings read;
    for (const auto& [key, value] : doc->items()) {
        if (value.is_string()) {
            read.Set(key, value.get<std::string>());
        } else if (value.is_number() || value.is_boolean()) {
            // dump gives the JSON spelling, so true becomes "true" and 0.5 becomes "0.5". Null,
            // arrays and nested objects are refused below.
            read.Set(key, value.dump());
        } else {
            // The position is looked up by address, so `value` has to be the element inside *doc
            // and not a copy.
            const engine::TextPosition at = positions.Of(*doc, &value);
            error = fmt::format("{}:{}:{}: setting '{}': expected a string or a number, found {}", name,
                                at.line, at.column, key, value.type_name());
            return false;
        }
    }
    // Merges into `settings`: keys the file does not mention keep their values.
    for (const auto& [key, value] : read.All()) settings.Set(key, value);
    return true;
}

void ApplyEnvironment(engine::Settings& settings, const char* const* environment) {
    // The array ends with a null pointer, as environ does; a null array means no environment.
    if (!environment) return;
    for (const char* const* entry = environment; *entry; ++entry) {
        std::string_view text(*entry);
        if (!text.starts_with(kSettingsEnvPrefix)) continue;
        text.remove_prefix(kSettingsEnvPrefix.size());
        const auto eq = text.find('=');
        // Entries without a name or '=' are skipped silently, whereas ApplyAssignment reports
        // them.
        if (eq == std::string_view::npos || eq == 0) continue;
        settings.Set(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
    }
}

bool ApplyAssignment(engine::Settings& settings, std::string_view assignment, std::string& error) {
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = fmt::format("expected KEY=VALUE, found '{}'", assignment);
        return false;
    }
    // Splits at the first '=', so "url=a=b" sets url to "a=b", and "url=" sets it to an empty
    // string.
    settings.Set(std::string(assignment.substr(0, eq)), std::string(assignment.substr(eq + 1)));
    return true;
}

bool ResolveSettings(const std::filesystem::path& file, const char* const* environment,
                     const std::vector<std::string>& assignments, engine::Settings& settings,
                     std::string& error) {
    engine::Settings resolved;
    if (!LoadSettingsFile(file, resolved, error)) return false;
    std::set<std::string, std::less<>> known(std::begin(kOptionalSettings), std::end(kOptionalSettings));
    // Collected before the environment is applied, so a misspelt variable cannot make the same
    // misspelling pass in an assignment.
    for (const auto& [key, value] : resolved.All()) known.insert(key);
    ApplyEnvironment(resolved, environment);
    for (const std::string& assignment : assignments) {
        if (!ApplyAssignment(resolved, assignment, error)) return false;
        // The '=' is certain to be there, since ApplyAssignment has just succeeded. The value is
        // already set by now, but on failure `resolved` is dropped.
        const std::string key = assignment.substr(0, assignment.find('='));
        if (!known.contains(key)) {
            error =
                fmt::format("--set {}: unknown setting '{}' (the settings are {})",
                            engine::Printable(assignment), engine::Printable(key), fmt::join(known, ", "));
            return false;
        }
    }
    // Replaces whatever `settings` held before instead of merging into it.
    settings = std::move(resolved);
    return true;
}

std::vector<engine::SettingProblem> CheckSettings(const engine::Settings& settings) {
    // Problems are gathered from all three checks without stopping at the first, so they can be
    // reported together.
    std::vector<engine::SettingProblem> problems = CheckOnlineSettings(settings);
    for (engine::SettingProblem& p : engine::WebClientConfig::Check(settings))
        problems.push_back(std::move(p));
    if (auto p = TouchControls::CheckSetting(settings)) problems.push_back(std::move(*p));
    return problems;
}

}  // namespace app
