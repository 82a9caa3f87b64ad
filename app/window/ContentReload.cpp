/*
 * Polls the content folder for changes and restarts the active scene once validation finds no
 * errors. Update lets a request through at once, while a watching instance compares the newest
 * write time with the remembered one at intervals. Reload validates first and touches the scene
 * last, so a failure leaves the running scene alone.
 */
#include "app/window/ContentReload.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "packages/dialogs/NativeDialogs.h"

namespace app::window {

namespace {

constexpr double kWatchPeriodSeconds = 0.5;
constexpr const char* kErrorCaption = "Content error: nothing reloaded";

// Closes the error box of an earlier reload, and only that one: a dialog of the game's stays.
void CloseEarlierError(pkg::dialogs::NativeDialogs* dialogs) {
    if (dialogs && dialogs->Open() && dialogs->Open()->caption == kErrorCaption) dialogs->Dismiss();
}

}  // namespace

ContentReload::ContentReload(std::filesystem::path contentDir, bool watch)
    : contentDir_(std::move(contentDir)), watch_(watch) {
    // Takes the baseline. Without it the empty optional would differ from any time, and the first
    // check would reload unchanged content.
    if (watch_) seen_ = LatestChange();
}

std::filesystem::file_time_type ContentReload::LatestChange() const {
    namespace fs = std::filesystem;
    // The file clock's epoch may lie after today (its times are then negative): start from its minimum.
    auto latest = fs::file_time_type::min();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir_, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        // A file whose time cannot be read yields the minimum time, which leaves the maximum
        // unchanged; increment then sets ec afresh.
        if (it->is_regular_file(ec)) latest = std::max(latest, it->last_write_time(ec));
    }
    return latest;
}

void ContentReload::Update(GameHost& host, bool requested, double dt) {
    if (watch_ && !requested) {
        sinceCheck_ += dt;
        if (sinceCheck_ < kWatchPeriodSeconds) return;
        sinceCheck_ = 0;
        const auto latest = LatestChange();
        if (latest == seen_) return;
        // Stored before the reload and whatever its outcome, so broken content is reported once
        // per change, not at each check.
        seen_ = latest;
    } else if (!requested) {
        return;
    }
    Reload(host);
}

bool ContentReload::Reload(GameHost& host) {
    engine::Runtime& runtime = host.runtime();
    auto* dialogs = runtime.TryGet<pkg::dialogs::NativeDialogs>();
    CloseEarlierError(dialogs);
    const std::vector<engine::ContentError> errors = runtime.Content().ValidateAll();
    if (!errors.empty()) {
        for (const engine::ContentError& e : errors) engine::Log::Error("reload: {}", e.ToString());
        std::string message = errors.front().ToString();
        // With three errors the box shows the first and "(and 2 more in the log)".
        if (errors.size() > 1) message += fmt::format("\n(and {} more in the log)", errors.size() - 1);
        if (dialogs) dialogs->ShowMessageBox(kErrorCaption, std::move(message), {"OK"}, true, {});
        return false;
    }
    const engine::Scene* active = runtime.Scenes().GetActiveScene();
    if (!active) return false;
    // A copy, since the log line below still needs the name after LoadScene.
    const std::string name = active->name();
    runtime.Scenes().LoadScene(name);
    engine::Log::Info("reload: content read again from {}; scene {} restarted", contentDir_.string(), name);
    return true;
}

}  // namespace app::window
