/*
 * Builds and drives the game runtime the online tests run against, and records what it logs.
 * MakeRuntime has to come before Frames, RunUntil or LoadScene, since these dereference the
 * runtime it creates. A listener installed for the fixture's lifetime appends log lines to one
 * list under a mutex, and the log queries read that same list, so it spans several runtimes within
 * a test until ClearLog empties it.
 */
#include "game/online/support/OnlineFixture.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "game/GameSetup.h"

namespace onlinetest {

std::filesystem::path FixtureDir() {
    return std::filesystem::path(CELLBLOCK_SOURCE_DIR) / "tests/game/online/fixtures";
}

std::filesystem::path ContentDir() {
    return CELLBLOCK_CONTENT_DIR;
}

OnlineFixture::OnlineFixture() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetListener([this](engine::LogLevel level, std::string_view message) {
        std::lock_guard lock(logMutex_);
        log_.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(message));
    });
}

OnlineFixture::~OnlineFixture() {
    // The runtime goes first, while the listener is still in place, so lines logged during its
    // teardown are still collected. The listener captures this, so it has to be removed before the
    // members it writes to are destroyed.
    Shutdown();
    engine::Log::SetListener(nullptr);
}

void OnlineFixture::Shutdown() {
    runtime_.reset();
}

engine::Settings OnlineFixture::SettingsFor(const std::string& base) {
    engine::Settings settings;
    settings.Set("CONTENT_SERVER_URL", base);
    settings.Set("GAME_ID", "86");
    // Both time-outs stay well under the 10 s of RunUntil, so a stalled request can fail and be
    // logged before the wait gives up.
    settings.Set("WEB_CONNECT_TIMEOUT_S", "2");
    settings.Set("WEB_TIMEOUT_S", "3");
    return settings;
}

void OnlineFixture::MakeRuntime(engine::Settings settings, bool reachable,
                                const std::filesystem::path& contentDir) {
    // Dropping the old runtime first keeps two from existing at once: the assignment below would
    // otherwise build the new one before destroying the old.
    Shutdown();
    engine::RuntimeOptions options;
    options.contentDir = contentDir;
    options.seed = 1;
    options.settings = std::move(settings);
    runtime_ = std::make_unique<engine::Runtime>(std::move(options));
    SetupRuntime(*runtime_);
    runtime_->Get<engine::Reachability>().SetReachable(reachable);
    ASSERT_TRUE(runtime_->Scenes().LoadBuildList(contentDir / "scenes"));
}

void OnlineFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame(kDt);
}

bool OnlineFixture::RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runtime_->RunFrame(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void OnlineFixture::LoadScene(const std::string& name) {
    runtime_->Scenes().LoadScene(name, engine::LoadSceneMode::Single);
    runtime_->Scenes().ProcessLoads();
}

std::vector<std::string> OnlineFixture::Logged() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

std::string OnlineFixture::LoggedLine(const std::string& part) const {
    std::lock_guard lock(logMutex_);
    for (const auto& line : log_) {
        if (line.find(part) != std::string::npos) return line;
    }
    return {};
}

void OnlineFixture::ClearLog() {
    std::lock_guard lock(logMutex_);
    log_.clear();
}

}  // namespace onlinetest
