/*
 * Picks the store's folder by first match, from the option and then the environment; it only
 * composes a path and does not touch the disk.
 */
#include "app/DataDirectory.h"

namespace app {

std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& option,
                                                    const EnvLookup& env, std::string& error) {
    // Taken as given, even when relative; only XDG_DATA_HOME has to be absolute.
    if (option) return *option;
    const char* xdg = env("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "cellblock";
    const char* home = env("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "cellblock";
    error = "no data directory: pass --data-dir, or set XDG_DATA_HOME or HOME";
    return std::nullopt;
}

}  // namespace app
