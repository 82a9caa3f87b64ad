/*
 * Owns one engine runtime per test and drives it by hand. Restart builds the runtime, attaches the
 * observer that fills records_, runs the game set-up and loads the build list; the frame helpers
 * then advance it in steps of kDt, and the queries read back what the observer gathered. After
 * Shutdown runtime_ is null, so frames and scene calls need a Restart first.
 */
#include "game/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/GameSetup.h"

namespace gametest {

std::filesystem::path FixtureDir() {
    return std::filesystem::path(CELLBLOCK_SOURCE_DIR) / "tests/game/fixtures";
}

GameFixture::GameFixture() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    Restart();
}

GameFixture::~GameFixture() {
    Shutdown();
}

void GameFixture::Shutdown() {
    // Shutting down still writes trace records (scenes unloading); they must not reach a dead list.
    if (runtime_) runtime_->GetTrace().SetObserver(nullptr);
    runtime_.reset();
}

void GameFixture::Restart(const std::filesystem::path& dataDir, std::uint64_t seed) {
    Shutdown();
    records_.clear();
    engine::RuntimeOptions options;
    options.contentDir = FixtureDir();
    options.dataDir = dataDir;
    options.seed = seed;
    runtime_ = std::make_unique<engine::Runtime>(std::move(options));
    // The observer is attached before SetupRuntime, so records written during the set-up are
    // collected too.
    runtime_->GetTrace().SetObserver(
        [this](const nlohmann::ordered_json& record) { records_.push_back(record); });
    SetupRuntime(*runtime_);
    runtime_->Scenes().LoadBuildList(FixtureDir() / "scenes");
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame(kDt);
}

void GameFixture::Seconds(double seconds) {
    // The 1e-9 absorbs rounding in the frame times: 30 frames of 1/60 s may add up to a hair under
    // 0.5 and must not cost a 31st.
    const double end = runtime_->Time().unscaledTime + seconds - 1e-9;
    while (runtime_->Time().unscaledTime < end) runtime_->RunFrame(kDt);
}

void GameFixture::UntilGameTime(double time) {
    // A failed ASSERT returns from this helper only: it skips a loop that could not end, but the
    // test body carries on.
    ASSERT_GT(runtime_->Time().timeScale, 0) << "game time stands still";
    while (runtime_->Time().time + 1e-9 < time) runtime_->RunFrame(kDt);
}

void GameFixture::LoadScene(const std::string& name) {
    runtime_->Scenes().LoadScene(name, engine::LoadSceneMode::Single);
    runtime_->Scenes().ProcessLoads();
}

std::vector<nlohmann::ordered_json> GameFixture::Records(const std::string& type) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : records_) {
        if (r.value("type", "") == type) out.push_back(r);
    }
    return out;
}

std::vector<std::string> GameFixture::Values(const std::string& type, const std::string& field) const {
    std::vector<std::string> out;
    for (const auto& r : Records(type)) {
        const auto it = r.find(field);
        if (it == r.end()) continue;
        // Strings come out bare and other values as JSON text, so 3 gives "3"; records lacking the
        // field are skipped, so the result can be shorter than Records(type).
        out.push_back(it->is_string() ? it->get<std::string>() : it->dump());
    }
    return out;
}

std::vector<std::string> GameFixture::AdsManagerCalls() const {
    std::vector<std::string> out;
    for (const auto& r : Records("ads")) {
        std::string call = r.value("call", "");
        if (!r.contains("format") && !call.starts_with("On")) out.push_back(std::move(call));
    }
    return out;
}

}  // namespace gametest
